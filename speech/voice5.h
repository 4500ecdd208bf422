#pragma once
// The system's speech service (speech-dispatcher) with the user's own voice and
// settings. It connects at its first Speak, so that a machine without the
// service starts without complaint; a missing service is reported (SpeechError)
// when this engine is used. The address is the service's default, or
// SPEECHD_ADDRESS when set.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/messagepump.h"

namespace sedma {

enum SpeechVoiceSpeakFlags : std::uint32_t {
  SVSFDefault = 0,
  SVSFlagsAsync = 1,         // return at once
  SVSFPurgeBeforeSpeak = 2,  // drop what is being spoken and what is queued
};

class Voice5 {
 public:
  // StartStream when a text starts, EndStream when it ends or is purged; both
  // run on the main thread.
  Voice5(MessagePump& pump, std::function<void()> startStream, std::function<void()> endStream);
  ~Voice5();
  Voice5(const Voice5&) = delete;
  Voice5& operator=(const Voice5&) = delete;

  // Speaks a UTF-8 text and returns at once (the service queues it; the
  // program waits for EndStream, so SVSFlagsAsync is how it always calls).
  // With SVSFPurgeBeforeSpeak, what is spoken and queued is dropped first; an
  // empty text then only purges.
  void Speak(const std::string& utf8, std::uint32_t flags);

  bool Connected() const { return connection_ != nullptr; }

 private:
  void Connect();

  MessagePump& pump_;
  // Shared with the posted events, which find it gone after destruction.
  struct Handlers {
    std::function<void()> startStream;
    std::function<void()> endStream;
  };
  std::shared_ptr<Handlers> handlers_;
  void* connection_ = nullptr;  // SPDConnection, an unnamed struct in libspeechd
  std::size_t clientId_ = 0;
};

}  // namespace sedma
