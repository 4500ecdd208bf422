// The main window's start-up sequence: language, captions, screen, voice,
// settings, memory image, sound objects, sound collection, braille table. A
// failing step is reported and the steps after it are skipped; the program
// goes on with what was loaded.
#include <filesystem>

#include <QAction>

#include "keyboard/brailletable.h"
#include "runtime/cp1250.h"
#include "runtime/errors.h"
#include "shell/errorreport.h"
#include "shell/memoscreen.h"
#include "shell/ramimage.h"
#include "shell/shellsettings.h"
#include "shell/tform1.h"
#include "sound/devicesounds.h"
#include "sound/dxsound.h"
#include "speech/speechoutput.h"

namespace sedma {
namespace {

constexpr const char* kSoundsFile = "sounds.dat";
constexpr const char* kBrailleFile = "czech.obt";

}  // namespace

std::string TForm1::DataFile(const char* name) const {
  return (std::filesystem::path(options_.dataFolder) / name).string();
}

void TForm1::FormCreate() {
  try {
    StartupSteps();
  } catch (const FatalError&) {
    throw;
  } catch (...) {
    ReportCurrentError(this);
  }
}

void TForm1::StartupSteps() {
  runtime_.LanguageBase = LoadLanguage(settings_);
  SetCaptions();
  screen_->Clear();
  RestoreDisplay();

  // The values a first run starts from (and writes to a new settings file).
  speech_->SetVoiceAllowed(false);
  speech_->SetUseSapi5(false);
  deviceSounds_->SetDeviceSoundsOn(true);
  deviceSounds_->SetSoundVolume(0);
  keyboard_.BrailleKeys = false;
  speech_->InitSpeech();

  ShellSettings values;
  values.VoiceAllowed = speech_->VoiceAllowed();
  values.DeviceSoundsOn = true;
  values.EchoMode = echoMode_;
  bool sapi5 = false;
  bool existed = LoadSettings(settings_, values, sapi5, speech_->Sapi4Available());
  speech_->SetVoiceAllowed(values.VoiceAllowed);
  if (existed) {
    deviceSounds_->SetDeviceSoundsOn(values.DeviceSoundsOn);
    deviceSounds_->SetSoundVolume(values.SoundVolume);
    keyboard_.BrailleKeys = values.BrailleKeys;
    usesapi5submenu->setChecked(sapi5);
    braillekeyboarditem->setChecked(values.BrailleKeys);
    // An echo mode the menu cannot reach reads as a malformed value does.
    echoMode_ = values.EchoMode >= 0 && values.EchoMode <= 2 ? values.EchoMode : 1;
    autoChanging_ = values.AutoChanging;
    autochangeitem->setChecked(autoChanging_);
    updatestatusbar();
  }

  speech_->SetUseSapi5(usesapi5submenu->isChecked());
  Voicesubmenu->setEnabled(speech_->VoiceAllowed() && !usesapi5submenu->isChecked());

  runtime_.DataFilePath = DataFile("data.dta");
  runtime_.Ram.fill(0);
  LoadRamImage(runtime_.Ram, options_.ramFile);

  OpenSoundObjects();
  LoadSoundList();

  brailleTables_ = BrailleTables{};
  LoadBrailleTable(brailleTables_, DataFile(kBrailleFile));
  keyboard_.CurrentPrefix.clear();
}

void TForm1::OpenSoundObjects() {
  // The device was opened before the voice, which plays through it.
  if (!sound_->Initialized()) throw SoundError(soundFailure_);
  waveList_->SetDXSound(sound_.get());
}

void TForm1::LoadSoundList() {
  const std::string sounds = DataFile(kSoundsFile);
  std::error_code error;
  if (!std::filesystem::exists(sounds, error)) throw FatalError(Text(42) + " " + Utf8ToCp1250(sounds));
  waveList_->Items().LoadFromFile(sounds);
  soundsLoaded_ = true;
}

}  // namespace sedma
