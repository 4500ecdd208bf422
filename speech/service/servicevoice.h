#pragma once
// The system's speech service as one engine among others: voice5 speaks the
// text with the user's own voice and settings, and its StartStream and
// EndStream are the engine's notices. A service may stop answering, so each
// text has a time limit.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/messagepump.h"
#include "speech/speechengine.h"
#include "speech/systemvoice.h"

namespace sedma {

class Voice5;

class ServiceVoice : public SpeechEngine {
 public:
  explicit ServiceVoice(MessagePump& pump);
  ~ServiceVoice() override;
  ServiceVoice(const ServiceVoice&) = delete;
  ServiceVoice& operator=(const ServiceVoice&) = delete;

  static std::chrono::milliseconds ServiceTimeLimit(std::size_t characters) { return SystemVoiceTimeLimit(characters); }

  // Connected at the first text; a call given up on makes it Stuck until
  // the service answers it.
  bool Connected() const;
  bool Stuck() const;

  void SetNotices(Notices notices) override { notices_ = std::move(notices); }
  void Speak(const std::string& cp1250) override;
  // Nothing before the first text: there is nothing to stop.
  void Stop() override;
  // The voice is the one the user set in the service: none to choose here.
  std::vector<TtsModeInfo> Voices() override { return {}; }
  void Select(std::string_view modeId) override;
  std::optional<std::chrono::milliseconds> TimeLimit(std::size_t characters) const override {
    return ServiceTimeLimit(characters);
  }
  std::string Name() const override { return "the speech service (speech-dispatcher)"; }

 private:
  Notices notices_;
  std::unique_ptr<Voice5> voice5_;
};

}  // namespace sedma
