#pragma once
// Windows' own speech, SAPI 5, as one engine among others: the user's default
// voice with the rate and volume set in the system, its start and end of
// each text as the engine's notices. SAPI runs on a thread of its own, in a
// COM apartment of that thread, and each call waits for it only so long: a
// voice that stops answering counts as a lost service.
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/messagepump.h"
#include "speech/speechengine.h"
#include "speech/systemvoice.h"

namespace sedma {

class Sapi5Voice : public SpeechEngine {
 public:
  // How long a caller waits for SAPI to take each kind of call: it answers
  // within milliseconds, but a busy machine must not pass for a lost voice.
  static constexpr std::chrono::milliseconds kStartLimit{3000};
  static constexpr std::chrono::milliseconds kCallLimit{1000};
  static constexpr std::chrono::milliseconds kStopLimit{500};

  // SAPI is started on the engine's thread at the first call, so that a
  // player who never asks for it does not wait for it; a failure to start
  // is reported by every call that needs it.
  explicit Sapi5Voice(MessagePump& pump);
  ~Sapi5Voice() override;
  Sapi5Voice(const Sapi5Voice&) = delete;
  Sapi5Voice& operator=(const Sapi5Voice&) = delete;

  void SetNotices(Notices notices) override;
  void Speak(const std::string& cp1250) override;
  // Nothing before the first text: there is nothing to stop.
  void Stop() override;
  // The installed SAPI 5 voices, by their token's id and description.
  std::vector<TtsModeInfo> Voices() override;
  void Select(std::string_view modeId) override;
  std::optional<std::chrono::milliseconds> TimeLimit(std::size_t characters) const override {
    return SystemVoiceTimeLimit(characters);
  }
  std::string Name() const override { return "the speech service (SAPI 5)"; }

  // The result code of the last call that failed (0 after none): what a
  // caller may tell apart that the message does not, such as a voice that
  // does not implement speaking at all.
  long LastFailure() const { return lastFailure_; }

  struct Thread;

 private:
  // The call's limit, the engine's thread started first when it is not yet
  // (and the start's own limit added).
  std::chrono::milliseconds Limit(std::chrono::milliseconds limit);

  std::shared_ptr<Thread> thread_;
  // Read by the notices the thread posts, which do nothing once it is gone.
  std::shared_ptr<Notices> notices_;
  bool spoken_ = false;
  long lastFailure_ = 0;
};

}  // namespace sedma
