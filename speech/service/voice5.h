#pragma once
// The system's speech service (speech-dispatcher) with the user's own voice and
// settings. It connects at its first Speak, so that a machine without the
// service starts without complaint; a missing service is reported (SpeechError)
// when this engine is used. The address is the service's default, or
// SPEECHD_ADDRESS when set. A service that stops answering would hold its
// caller for ever: every call runs on a thread of its own and the caller
// waits for it only so long.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "runtime/messagepump.h"

namespace sedma {

enum SpeechVoiceSpeakFlags : std::uint32_t {
  SVSFDefault = 0,
  SVSFlagsAsync = 1,         // return at once
  SVSFPurgeBeforeSpeak = 2,  // drop what is being spoken and what is queued
};

class Voice5 {
 public:
  // How long a caller waits for the service to take each kind of call: a
  // service that answers does so within milliseconds, but a busy machine
  // must not pass for a lost service.
  static constexpr std::chrono::milliseconds kConnectLimit{3000};
  static constexpr std::chrono::milliseconds kSayLimit{1000};
  static constexpr std::chrono::milliseconds kPurgeLimit{500};

  // StartStream when a text starts, EndStream when it ends or is purged; both
  // run on the main thread.
  Voice5(MessagePump& pump, std::function<void()> startStream, std::function<void()> endStream);
  ~Voice5();
  Voice5(const Voice5&) = delete;
  Voice5& operator=(const Voice5&) = delete;

  // Speaks a UTF-8 text and returns at once (the service queues it; the
  // program waits for EndStream, so SVSFlagsAsync is how it always calls).
  // With SVSFPurgeBeforeSpeak, what is spoken and queued is dropped first; an
  // empty text then only purges (nothing at all before the first text).
  // Throws SpeechError when the service refuses, or does not answer within
  // the call's limit: then it stays Stuck until that call returns, after
  // which what the call left queued is dropped and the next Speak connects
  // anew.
  void Speak(const std::string& utf8, std::uint32_t flags);

  bool Connected() const;
  // A call given up on still waits for the service; Speak throws at once.
  bool Stuck() const;

  struct Line;
  struct Handlers;

 private:
  // Hands a call to the service's thread and waits for it at most limit.
  void Run(std::function<std::string()> call, std::chrono::milliseconds limit);

  std::shared_ptr<Handlers> handlers_;
  std::shared_ptr<Line> line_;
  std::thread thread_;
};

}  // namespace sedma
