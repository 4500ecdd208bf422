// The main window's start-up sequence: language, captions, screen, voice,
// settings, memory image, sound objects, sound collection, braille table. A
// failing step is reported and the steps after it are skipped; the program
// goes on with what was loaded. A settings file or a ram.dat that the program
// may not touch is no failing step: it is said once and the steps after it
// run, so that the player is never left without sounds and braille. Nor is a
// missing sound card: it is said once, the program goes on silent and tries
// the card again later (RetrySoundDevice).
#include <cstdio>
#include <filesystem>

#include <QAction>

#include "device/ramimage.h"
#include "dialogs/messagebox.h"
#include "dialogs/uitext.h"
#include "keyboard/brailletable.h"
#include "locale/programmessages.h"
#include "locale/stringids.h"
#include "runtime/cp1250.h"
#include "runtime/errors.h"
#include "settings/shellsettings.h"
#include "shell/errorreport.h"
#include "shell/memoscreen.h"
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
  if (std::optional<bool> setting = LoadScreenReaderSetting(settings_)) {
    screenreaderitem->setChecked(*setting);
  } else if (options_.desktopScreenReader) {
    screenreaderitem->setChecked(options_.desktopScreenReader());
  } else {
    screenReaderQuestion_ = std::make_unique<DesktopScreenReaderQuestion>([this](bool on) {
      // The player's own choice, made meanwhile, holds.
      if (!LoadScreenReaderSetting(settings_)) screenreaderitem->setChecked(on);
    });
  }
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
  }
  // From the first start on: F2 has something to read.
  updatestatusbar();

  speech_->SetUseSapi5(usesapi5submenu->isChecked());
  Voicesubmenu->setEnabled(speech_->VoiceAllowed() && !usesapi5submenu->isChecked());

  runtime_.DataFilePath = DataFile("data.dta");
  LoadMemoryImage();

  OpenSoundObjects();
  LoadSoundList();

  brailleTables_ = BrailleTables{};
  LoadBrailleTable(brailleTables_, DataFile(kBrailleFile));
  keyboard_.CurrentPrefix.clear();
}

void TForm1::LoadMemoryImage() {
  runtime_.Ram.fill(0);
  try {
    LoadRamImage(runtime_.Ram, options_.ramFile);
    ramLoaded_ = true;
  } catch (const RunError&) {
    // The reason, once; the ways out then leave that file as it is.
    ReportCurrentError(this);
  }
}

bool TForm1::OpenSoundDevice() {
  try {
    if (options_.openSound) {
      options_.openSound(*sound_);
    } else {
      sound_->Initialize();
    }
  } catch (const std::exception& error) {
    soundFailure_ = error.what();
    return false;
  }
  return sound_->Initialized();
}

void TForm1::OpenSoundObjects() {
  // The device was opened before the voice, which plays through it. Without
  // one the player is told, in the menus' language, and nothing else stops:
  // the voices, the keys and the screen do not depend on the sound card.
  waveList_->SetDXSound(sound_.get());
  if (!sound_->Initialized()) {
    std::fprintf(stderr, "%s: %s\n", options_.programName.toLocal8Bit().constData(), soundFailure_.c_str());
    std::fflush(stderr);
    ShowDeviceMessage(this, GetProgramMessage(ProgramMessage::SoundDeviceUnavailable, runtime_.LanguageBase), true);
  }
}

void TForm1::LoadSoundList() {
  const std::string sounds = DataFile(kSoundsFile);
  std::error_code error;
  if (!std::filesystem::exists(sounds, error)) throw MissingFileError(sounds, runtime_.LanguageBase);
  try {
    LoadSoundCollection();
  } catch (const std::exception& failure) {
    // A damaged collection silences the device sounds and nothing else: the
    // steps after this one (the braille table) still run.
    ShowMessage(this,
                UiText(GetProgramMessage(ProgramMessage::SoundsFileUnreadable, runtime_.LanguageBase)) +
                    QStringLiteral("\n") + QString::fromUtf8(failure.what()),
                true);
  }
}

void TForm1::LoadSoundCollection() {
  if (!sound_->Initialized()) return;  // loaded once a device opens
  waveList_->Items().LoadFromFile(DataFile(kSoundsFile));
  soundsLoaded_ = true;
}

void TForm1::RetrySoundDevice(bool now) {
  if (sound_->Initialized()) return;
  // A failing open costs a fraction of a millisecond, but the system's sound
  // layers may take longer: at most one try a second, keys never try.
  const auto moment = std::chrono::steady_clock::now();
  if (!now && moment - lastSoundTry_ < kSoundRetryInterval) return;
  lastSoundTry_ = moment;
  if (!OpenSoundDevice()) return;
  // The voice finds the device by itself at its next text; the device
  // sounds need their collection.
  try {
    LoadSoundCollection();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s: %s\n", options_.programName.toLocal8Bit().constData(), failure.what());
    std::fflush(stderr);
  }
}

}  // namespace sedma
