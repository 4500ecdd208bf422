// The audio of the terminal front end, and what it falls back to: the default
// espeak-ng voice for a voice name that is not installed, the espeak-ng voice
// for a speech service that cannot be reached or does not speak.
#include "console/consoleaudio.h"

#include <filesystem>
#include <optional>

#include "console/audionotices.h"
#include "console/terminalhost.h"
#include "locale/stringids.h"
#include "locale/stringtable.h"
#include "runtime/cp1250.h"
#include "runtime/errors.h"
#include "sound/audiodevice.h"
#include "sound/audiosetup.h"
#include "sound/devicesounds.h"
#include "sound/dxsound.h"
#include "speech/speecherror.h"
#include "speech/speechoutput.h"
#include "speech/speechwarmup.h"
#include "speech/voicelookup.h"

namespace sedma {

namespace {
constexpr const char* kSoundsFile = "sounds.dat";
}

ConsoleAudio::ConsoleAudio(const ConsoleOptions& options, MessagePump& pump, Report report,
                           DeviceOpener openDevice)
    : options_(options), pump_(pump), report_(std::move(report)), openDevice_(std::move(openDevice)) {
  if (!openDevice_) openDevice_ = [] { return AudioDevice::OpenDefault(); };
  std::error_code error;
  if (options.sounds && !std::filesystem::exists(options.DataFile(kSoundsFile), error)) {
    throw MissingFileError(options.DataFile(kSoundsFile), options.languageBase);
  }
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
  if (options.sounds && sound_) OpenSounds();
  if (!options.speech) return;
  if (options.speechDispatcher) {
    // The service connects at its first text; a failure is handled then (Say).
    speech_ = std::make_unique<SpeechOutput>(pump_, nullptr);
    speech_->InitSpeech();
    speech_->SetUseSapi5(true);
  } else if (sound_ && !StartEspeak(failure)) {
    report_(failure + "; the game goes on without a voice");
  }
}

ConsoleAudio::~ConsoleAudio() = default;

bool ConsoleAudio::OpenDevice(std::string& failure) {
  if (sound_) return true;
  if (deviceFailed_) {
    failure = "no sound device can be opened";
    return false;
  }
  auto sound = std::make_unique<TDXSound>();
  try {
    sound->Initialize(openDevice_());
  } catch (const std::exception& e) {
    deviceFailed_ = true;
    failure = e.what();
    return false;
  }
  sound_ = std::move(sound);
  return true;
}

void ConsoleAudio::OpenSounds() {
  waveList_ = std::make_unique<TDXWaveList>();
  waveList_->SetDXSound(sound_.get());
  try {
    waveList_->Items().LoadFromFile(options_.DataFile(kSoundsFile));
  } catch (const std::exception& e) {
    report_(std::string(e.what()) + "; the game goes on without device sounds");
    waveList_.reset();
    return;
  }
  deviceSounds_ = std::make_unique<DeviceSounds>(*waveList_, pump_);
}

bool ConsoleAudio::StartEspeak(std::string& failure) {
  auto speech = std::make_unique<SpeechOutput>(pump_, &sound_->Device());
  speech->InitSpeech();
  if (!speech->Sapi4Available()) {
    failure = "the espeak-ng voices cannot be started";
    return false;
  }
  std::optional<TtsModeInfo> named;
  if (!options_.voice.empty()) named = FindVoice(speech->Sapi4Modes(), options_.voice);
  try {
    if (named) {
      speech->PickSapi4Mode(named->modeId);
    } else {
      speech->PickSapi4Voice("");  // the first: Czech when installed
    }
    speech->SelectSapi4Voice();
  } catch (const SpeechError& e) {
    failure = e.what();
    return false;
  }
  if (!speech->SelectedModeInfo()) {
    failure = "no espeak-ng voice is installed";
    return false;
  }
  speech->SetVoiceAllowed(true);
  if (speech_) replaced_.push_back(std::move(speech_));
  speech_ = std::move(speech);
  if (!options_.voice.empty() && !named) {
    report_("the voice \"" + options_.voice + "\" is not installed; the game goes on with the default voice (" +
            speech_->SelectedModeInfo()->modeName + ")");
    Say(VoiceMissingNotice(options_.languageBase, options_.voice));
  }
  return true;
}

void ConsoleAudio::Say(const std::string& text) {
  if (!speech_) return;
  try {
    speech_->SpeakAndWait(text);
    return;
  } catch (const SpeechError& e) {
    if (!speech_->UseSapi5()) throw;
    std::string serviceFailure = e.what();
    std::string failure;
    if (!OpenDevice(failure) || !StartEspeak(failure)) {
      report_(serviceFailure + "; " + failure + "; the game goes on without a voice");
      replaced_.push_back(std::move(speech_));
      return;
    }
    report_(serviceFailure + "; the game goes on with the espeak-ng voice");
  }
  speech_->SpeakAndWait(ServiceFailedNotice(options_.languageBase));
  speech_->SpeakAndWait(text);
}

void ConsoleAudio::StopSpeech() {
  if (!speech_) return;
  try {
    speech_->StopSpeech();
  } catch (const SpeechError&) {
    // The wait for the text gives up on such a service and reports it.
  }
}

void ConsoleAudio::Plug(TerminalHost& host) {
  DeviceSounds* sounds = deviceSounds_.get();
  if (options_.speech) host.UseSpeech([this](const std::string& text) { Say(text); });
  if (sounds != nullptr) {
    host.UseSounds([sounds] { sounds->Beep(); },
                   [sounds](std::int64_t number) { sounds->Click(number); },
                   [sounds] { sounds->ResetToneDefaults(); });
  }
  host.OnKeyPress([this, sounds] {
    StopSpeech();
    if (sounds != nullptr && sounds->TonePlaying()) sounds->EndTone();
  });
}

}  // namespace sedma
