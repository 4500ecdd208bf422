// The voice of the terminal front end, and what it falls back to: the default
// espeak-ng voice for a voice name that is not installed, the espeak-ng voice
// for a speech service that cannot be reached or does not speak.
#include "console/consoleaudio.h"

#include <optional>

#include "console/audionotices.h"
#include "console/terminalface.h"
#include "device/devicesession.h"
#include "runtime/errors.h"
#include "sound/audiosetup.h"
#include "sound/dxsound.h"
#include "speech/speecherror.h"
#include "speech/speechoutput.h"
#include "speech/speechwarmup.h"
#include "speech/voicelookup.h"

namespace sedma {

ConsoleAudio::ConsoleAudio(const ConsoleOptions& options, DeviceSession& session, Report report)
    : options_(options), session_(session), report_(std::move(report)) {
  if (options.sounds) session_.RequireSoundsFile();
  std::string failure;
  const bool espeak = options.speech && !options.speechDispatcher;
  // espeak-ng starts while the device opens and the sounds load: the greeting
  // is heard that much sooner. The audio libraries' environment is set before
  // that thread starts and undone once it is done.
  AudioLibrarySetup audioSetup;
  std::optional<SpeechWarmUp> warmUp;
  if (espeak) warmUp.emplace();
  if ((options.sounds || espeak) && !OpenDevice(failure)) {
    report_(failure + (espeak ? "; the game goes on without sound and without a voice"
                              : "; the game goes on without sound"));
  }
  if (options.sounds) {
    try {
      session_.LoadSounds();
    } catch (const FatalError&) {
      throw;
    } catch (const std::exception& e) {
      report_(std::string(e.what()) + "; the game goes on without device sounds");
    }
  }
  if (!options.speech) return;
  if (options.speechDispatcher) {
    // The service connects at its first text; a failure is handled then (Say).
    SpeechOutput& speech = session_.speech();
    speech.InitSpeech();
    speech.SetUseSapi5(true);
    speaking_ = true;
  } else if (session_.sound().Initialized() && !StartEspeak(failure)) {
    report_(failure + "; the game goes on without a voice");
  }
}

bool ConsoleAudio::OpenDevice(std::string& failure) {
  if (session_.OpenSoundDevice()) return true;
  failure = session_.SoundFailure();
  return false;
}

bool ConsoleAudio::StartEspeak(std::string& failure) {
  // Whatever spoke so far is silent until the espeak-ng voice is ready.
  speaking_ = false;
  SpeechOutput& speech = session_.speech();
  speech.SetUseSapi5(false);
  speech.InitSpeech();
  if (!speech.Sapi4Available()) {
    failure = "the espeak-ng voices cannot be started";
    if (!speech.Sapi4Failure().empty()) failure += " (" + speech.Sapi4Failure() + ")";
    return false;
  }
  std::optional<TtsModeInfo> named;
  if (!options_.voice.empty()) named = FindVoice(speech.Sapi4Modes(), options_.voice);
  try {
    if (named) {
      speech.PickSapi4Mode(named->modeId);
    } else {
      speech.PickSapi4Voice("");  // the first: Czech when installed
    }
    speech.SelectSapi4Voice();
  } catch (const SpeechError& e) {
    failure = e.what();
    return false;
  }
  if (!speech.SelectedModeInfo()) {
    failure = "no espeak-ng voice is installed";
    return false;
  }
  speech.SetVoiceAllowed(true);
  speaking_ = true;
  if (!options_.voice.empty() && !named) {
    report_("the voice \"" + options_.voice + "\" is not installed; the game goes on with the default voice (" +
            speech.SelectedModeInfo()->modeName + ")");
    Say(VoiceMissingNotice(options_.languageBase, options_.voice));
  }
  return true;
}

void ConsoleAudio::Say(const std::string& text) {
  if (!speaking_) {
    // Silent, but a sound card that comes later still brings the device sounds.
    session_.RetrySoundDevice(false);
    return;
  }
  SpeechOutput& speech = session_.speech();
  try {
    session_.Say(text);
    return;
  } catch (const SpeechError& e) {
    if (!speech.UseSapi5()) throw;
    std::string serviceFailure = e.what();
    std::string failure;
    if (!OpenDevice(failure) || !StartEspeak(failure)) {
      report_(serviceFailure + "; " + failure + "; the game goes on without a voice");
      speaking_ = false;
      return;
    }
    report_(serviceFailure + "; the game goes on with the espeak-ng voice");
  }
  speech.SpeakAndWait(ServiceFailedNotice(options_.languageBase));
  speech.SpeakAndWait(text);
}

const SpeechOutput* ConsoleAudio::Speech() const { return speaking_ ? &session_.speech() : nullptr; }

void ConsoleAudio::Plug(TerminalFace& face) {
  if (options_.speech) face.UseVoice([this](const std::string& text) { Say(text); });
}

}  // namespace sedma
