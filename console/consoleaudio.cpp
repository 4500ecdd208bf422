#include "console/consoleaudio.h"

#include <filesystem>

#include "console/terminalhost.h"
#include "locale/stringtable.h"
#include "runtime/cp1250.h"
#include "runtime/errors.h"
#include "sound/devicesounds.h"
#include "sound/dxsound.h"
#include "speech/speechoutput.h"

namespace sedma {

namespace {
constexpr const char* kSoundsFile = "sounds.dat";
}

ConsoleAudio::ConsoleAudio(const ConsoleOptions& options, MessagePump& pump, const Report& report) {
  std::error_code error;
  if (options.sounds && !std::filesystem::exists(kSoundsFile, error)) {
    throw FatalError(GetString(options.languageBase, 42) + " " + kSoundsFile);
  }
  if (options.sounds || (options.speech && !options.speechDispatcher)) {
    sound_ = std::make_unique<TDXSound>();
    try {
      sound_->Initialize();
    } catch (const std::exception& e) {
      report(std::string(e.what()) + "; the game goes on without sound");
      sound_.reset();
    }
  }
  if (options.sounds && sound_) OpenSounds(options, pump, report);
  if (options.speech) OpenSpeech(options, pump, report);
}

ConsoleAudio::~ConsoleAudio() = default;

void ConsoleAudio::OpenSounds(const ConsoleOptions&, MessagePump& pump, const Report& report) {
  waveList_ = std::make_unique<TDXWaveList>();
  waveList_->SetDXSound(sound_.get());
  try {
    waveList_->Items().LoadFromFile(kSoundsFile);
  } catch (const std::exception& e) {
    report(std::string(e.what()) + "; the game goes on without device sounds");
    waveList_.reset();
    return;
  }
  deviceSounds_ = std::make_unique<DeviceSounds>(*waveList_, pump);
}

void ConsoleAudio::OpenSpeech(const ConsoleOptions& options, MessagePump& pump, const Report& report) {
  speech_ = std::make_unique<SpeechOutput>(pump, sound_ ? &sound_->Device() : nullptr);
  speech_->InitSpeech();
  if (options.speechDispatcher) {
    // The service connects at its first text; a failure is reported then.
    speech_->SetUseSapi5(true);
    return;
  }
  speech_->SetVoiceAllowed(speech_->Sapi4Available());
  if (!speech_->Sapi4Available()) return;  // no device: reported above
  try {
    speech_->PickSapi4Voice(options.voice);
    speech_->SelectSapi4Voice();
  } catch (const std::exception& e) {
    report(Cp1250ToUtf8(e.what()) + "; the game goes on without a voice");
    speech_->SetVoiceAllowed(false);
  }
}

void ConsoleAudio::Plug(TerminalHost& host) {
  SpeechOutput* speech = speech_.get();
  DeviceSounds* sounds = deviceSounds_.get();
  if (speech != nullptr) {
    host.UseSpeech([speech](const std::string& text) { speech->SpeakAndWait(text); });
  }
  if (sounds != nullptr) {
    host.UseSounds([sounds] { sounds->Beep(); },
                   [sounds](std::int64_t number) { sounds->Click(number); },
                   [sounds] { sounds->ResetToneDefaults(); });
  }
  host.OnKeyPress([speech, sounds] {
    if (speech != nullptr) speech->StopSpeech();
    if (sounds != nullptr && sounds->TonePlaying()) sounds->EndTone();
  });
}

}  // namespace sedma
