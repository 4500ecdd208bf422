/*
 * Imitates speech with pump messages and one alarm: Speak posts the started notice and sets the
 * alarm, and the alarm or Stop then brings the ended notice.
 */
#include "fakeengine.h"

#include "speech/speecherror.h"

namespace sedma::test {

FakeEngine::~FakeEngine() {
  if (ending_) pump_.CancelAlarm(*ending_);
}

void FakeEngine::Speak(const std::string& cp1250) {
  if (fault_ == Fault::RefusesTexts) throw SpeechError("the fake voice refuses the text");
  texts.push_back(cp1250);
  voicesUsed.push_back(selected_);
  if (fault_ == Fault::NeverAnswers) return;
  // The notices come through the pump, as an engine's thread posts them.
  pump_.Post([this] {
    if (notices_.started) notices_.started();
  });
  // One byte is one character in this code page, so 10 characters at the default 60 ms take 600
  // ms.
  ending_ = pump_.SetAlarm(perCharacter_ * static_cast<long>(cp1250.size()), [this] {
    // Cleared before the notice, so that a handler finds Speaking false and can start the next
    // text without losing its alarm.
    ending_.reset();
    End();
  });
}

void FakeEngine::Stop() {
  if (fault_ == Fault::StopUnanswered) throw SpeechError("the fake voice does not answer");
  if (!ending_) return;
  pump_.CancelAlarm(*ending_);
  ending_.reset();
  pump_.Post([this] { End(); });
}

void FakeEngine::End() {
  if (notices_.ended) notices_.ended();
}

std::vector<TtsModeInfo> FakeEngine::Voices() {
  return {{"fake/cs", "Fake Czech", "cs"}, {"fake/sk", "Fake Slovak", "sk"}};
}

void FakeEngine::Select(std::string_view modeId) {
  for (const TtsModeInfo& voice : Voices()) {
    if (voice.modeId == modeId) {
      selected_ = voice.modeId;
      return;
    }
  }
  throw SpeechError("the fake voice has no voice " + std::string(modeId));
}

}  // namespace sedma::test
