// The speech service behind the engine interface: the text in UTF-8 to voice5,
// a purge to stop, and voice5's events as the engine's notices.
#include "speech/service/servicevoice.h"

#include "runtime/cp1250.h"
#include "speech/service/voice5.h"
#include "speech/speecherror.h"

namespace sedma {

ServiceVoice::ServiceVoice(MessagePump& pump)
    : voice5_(std::make_unique<Voice5>(
          pump,
          [this] {
            if (notices_.started) notices_.started();
          },
          [this] {
            if (notices_.ended) notices_.ended();
          })) {}

ServiceVoice::~ServiceVoice() = default;

bool ServiceVoice::Connected() const { return voice5_->Connected(); }

bool ServiceVoice::Stuck() const { return voice5_->Stuck(); }

void ServiceVoice::Speak(const std::string& cp1250) { voice5_->Speak(Cp1250ToUtf8(cp1250), SVSFlagsAsync); }

void ServiceVoice::Stop() {
  if (voice5_->Connected()) voice5_->Speak("", SVSFPurgeBeforeSpeak);
}

std::unique_ptr<SpeechEngine> MakeSystemVoice(MessagePump& pump) { return std::make_unique<ServiceVoice>(pump); }

void ServiceVoice::Select(std::string_view modeId) {
  throw SpeechError("the speech service speaks with the voice set in it, not " + std::string(modeId));
}

}  // namespace sedma
