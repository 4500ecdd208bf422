// The start-up of both front ends, in one order: sounds.dat is looked for
// before anything opens, then the sound device, the device sounds and the
// voice. Each front end chooses the parts and words what could not start.
#include <stdexcept>

#include "device/devicesession.h"
#include "runtime/errors.h"

namespace sedma {

void DeviceSession::StartUp(const StartUpChoices& choices, const StartUpReports& reports) {
  using Voice = StartUpChoices::Voice;
  if (choices.deviceSounds) RequireSoundsFile();
  // The speech service needs no device: it is opened should the service be
  // lost (ServiceLost).
  if (choices.deviceSounds || choices.voice == Voice::BuiltIn) {
    if (!OpenSoundDevice() && reports.noDevice) reports.noDevice(soundFailure_);
  }
  if (choices.deviceSounds) {
    try {
      LoadSounds();
    } catch (const FatalError&) {
      throw;
    } catch (const std::exception& failure) {
      if (reports.unreadableSounds) reports.unreadableSounds(failure.what());
    }
  }
  switch (choices.voice) {
    case Voice::AsItIs: return;
    case Voice::None: voiceless_ = true; return;
    case Voice::SpeechService:
      // The service connects at its first text.
      StartBuiltInVoices();
      SetUseSpeechService(true);
      SetVoiceAllowed(true);
      return;
    case Voice::BuiltIn: break;
  }
  // Without a device the voice would be mute: the missing card was told.
  if (!SoundDeviceOpen()) return;
  BuiltInVoice found = BuiltInVoice::AsAsked;
  try {
    found = StartBuiltInVoice(choices.voiceName);
  } catch (const std::runtime_error& error) {  // SpeechError: no espeak-ng voice speaks
    if (reports.noBuiltInVoice) reports.noBuiltInVoice(error.what());
    return;
  }
  if (found == BuiltInVoice::DefaultForMissing && reports.voiceNotInstalled) {
    reports.voiceNotInstalled(choices.voiceName);
  }
}

}  // namespace sedma
