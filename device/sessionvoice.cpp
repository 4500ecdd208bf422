// The session's voice: the espeak-ng voices and the engine switch, and the one
// policy for a speech service that stops speaking, the same in both front ends:
// the espeak-ng voice speaks for it and the loss is told once.
#include <optional>

#include "device/devicesession.h"
#include "speech/speecherror.h"
#include "speech/speechoutput.h"
#include "speech/voicelookup.h"

namespace sedma {

void DeviceSession::StartBuiltInVoices() { speech_->InitSpeech(); }

bool DeviceSession::BuiltInVoicesAvailable() const { return speech_->Sapi4Available(); }

BuiltInVoice DeviceSession::StartBuiltInVoice(const std::string& name) {
  speech_->SetUseSapi5(false);
  speech_->InitSpeech();
  if (!speech_->Sapi4Available()) {
    std::string failure = "the espeak-ng voices cannot be started";
    if (!speech_->Sapi4Failure().empty()) failure += " (" + speech_->Sapi4Failure() + ")";
    throw SpeechError(failure);
  }
  std::optional<TtsModeInfo> named;
  if (!name.empty()) named = FindVoice(speech_->Sapi4Modes(), name);
  if (named) {
    speech_->PickSapi4Mode(named->modeId);
  } else {
    speech_->PickSapi4Voice("");  // the first: Czech when installed
  }
  speech_->SelectSapi4Voice();
  if (!speech_->SelectedModeInfo()) throw SpeechError("no espeak-ng voice is installed");
  speech_->SetVoiceAllowed(true);
  return named || name.empty() ? BuiltInVoice::AsAsked : BuiltInVoice::DefaultForMissing;
}

std::string DeviceSession::BuiltInVoiceName() const {
  return speech_->SelectedModeInfo() ? speech_->SelectedModeInfo()->modeName : std::string();
}

bool DeviceSession::VoiceAllowed() const { return speech_->VoiceAllowed(); }
void DeviceSession::SetVoiceAllowed(bool allowed) { speech_->SetVoiceAllowed(allowed); }
bool DeviceSession::UsesSpeechService() const { return speech_->UseSapi5(); }
void DeviceSession::SetUseSpeechService(bool on) { speech_->SetUseSapi5(on); }

void DeviceSession::SetServiceLossReport(std::function<void()> report) {
  serviceLossReport_ = std::move(report);
  // Without a report a loss is the text's error (SpeechError).
  if (serviceLossReport_) {
    speech_->SetServiceLossReport([this] { ServiceLost(); });
  } else {
    speech_->SetServiceLossReport(nullptr);
  }
}

const std::string& DeviceSession::ServiceFailure() const { return speech_->SpeakFailure(); }

void DeviceSession::ServiceLost() {
  // The espeak-ng voice speaks on the session's device: a front end that
  // wanted none for the service wants one now.
  OpenSoundDevice();
  serviceLossReport_();
}

}  // namespace sedma
