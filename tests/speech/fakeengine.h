#pragma once
// A voice for tests that keeps every promise of the engine interface without a
// sound: each text starts at once and ends after a time that grows with its
// length (as slow as a real voice), or at Stop. It keeps what it was given,
// and can be made to fail as a lost speech service does.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/messagepump.h"
#include "speech/speechengine.h"

namespace sedma::test {

class FakeEngine : public SpeechEngine {
 public:
  enum class Fault {
    None,
    // Speak throws, as a service that cannot be reached.
    RefusesTexts,
    // Takes a text and never starts or ends it, as a service without audio.
    NeverAnswers,
    // Stop throws and leaves the text unanswered, as a service that hangs.
    StopUnanswered,
  };

  explicit FakeEngine(MessagePump& pump, std::chrono::milliseconds perCharacter = std::chrono::milliseconds(60))
      : pump_(pump), perCharacter_(perCharacter) {}
  ~FakeEngine() override;

  void SetFault(Fault fault) { fault_ = fault; }
  // A time limit for each text, as the speech service has; none by default.
  void SetTimeLimit(std::optional<std::chrono::milliseconds> limit) { limit_ = limit; }

  // A text is being said: it has neither ended nor been stopped.
  bool Speaking() const { return ending_.has_value(); }

  // Every text handed over, in order, and the voice each was said with.
  std::vector<std::string> texts;
  std::vector<std::string> voicesUsed;

  void SetNotices(Notices notices) override { notices_ = std::move(notices); }
  void Speak(const std::string& cp1250) override;
  void Stop() override;
  std::vector<TtsModeInfo> Voices() override;
  void Select(std::string_view modeId) override;
  std::optional<std::chrono::milliseconds> TimeLimit(std::size_t /*characters*/) const override { return limit_; }
  std::string Name() const override { return "the fake voice"; }

 private:
  void End();

  MessagePump& pump_;
  std::chrono::milliseconds perCharacter_;
  Fault fault_ = Fault::None;
  std::optional<std::chrono::milliseconds> limit_;
  Notices notices_;
  std::string selected_ = "fake/cs";
  // The alarm that ends the text being said, while one is.
  std::optional<MessagePump::AlarmId> ending_;
};

}  // namespace sedma::test
