// The main window's start-up sequence: language, captions, screen, voice,
// settings, memory image, sound objects, sound collection, braille table. A
// failing step is reported and the steps after it are skipped; the program
// goes on with what was loaded. A settings file or a ram.dat that the program
// may not touch is no failing step: it is said once and the steps after it
// run, so that the player is never left without sounds and braille. Nor is a
// missing sound card: it is said once, the program goes on silent and tries
// the card again later (RetrySoundDevice).
#include <cstdio>

#include <QAction>

#include "dialogs/messagebox.h"
#include "dialogs/uitext.h"
#include "locale/programmessages.h"
#include "locale/stringids.h"
#include "runtime/errors.h"
#include "runtime/wholefile.h"
#include "settings/shellsettings.h"
#include "shell/errorreport.h"
#include "shell/memoscreen.h"
#include "shell/tform1.h"

namespace sedma {

void TForm1::FormCreate() {
  try {
    StartupSteps();
  } catch (const FatalError&) {
    throw;
  } catch (...) {
    ReportCurrentError(this, LanguageBase());
  }
}

void TForm1::StartupSteps() {
  // Only one window runs: what a settings write killed halfway left is stale.
  ClearStaleTemporary(settings_.Path());
  SetLanguageBase(LoadLanguage(settings_));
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
  session_->SetVoiceAllowed(false);
  session_->SetUseSpeechService(false);
  session_->SetDeviceSoundsOn(true);
  session_->SetSoundVolume(0);
  session_->SetBrailleKeys(false);
  session_->StartBuiltInVoices();

  ShellSettings values;
  values.VoiceAllowed = session_->VoiceAllowed();
  values.DeviceSoundsOn = true;
  values.EchoMode = echoMode_;
  bool sapi5 = false;
  bool existed = LoadSettings(settings_, values, sapi5, session_->BuiltInVoicesAvailable());
  session_->SetVoiceAllowed(values.VoiceAllowed);
  if (existed) {
    session_->SetDeviceSoundsOn(values.DeviceSoundsOn);
    session_->SetSoundVolume(values.SoundVolume);
    session_->SetBrailleKeys(values.BrailleKeys);
    usesapi5submenu->setChecked(sapi5);
    braillekeyboarditem->setChecked(values.BrailleKeys);
    // An echo mode the menu cannot reach reads as a malformed value does.
    echoMode_ = values.EchoMode >= 0 && values.EchoMode <= 2 ? values.EchoMode : 1;
    autoChanging_ = values.AutoChanging;
    autochangeitem->setChecked(autoChanging_);
  }
  // From the first start on: F2 has something to read.
  updatestatusbar();

  session_->SetUseSpeechService(usesapi5submenu->isChecked());
  Voicesubmenu->setEnabled(session_->VoiceAllowed() && !usesapi5submenu->isChecked());

  LoadMemoryImage();

  OpenSoundObjects();

  session_->LoadBrailleTable();
}

void TForm1::LoadMemoryImage() {
  try {
    session_->LoadMemoryImage();
  } catch (const RunError&) {
    // The reason, once; the ways out then leave that file as it is.
    ReportCurrentError(this, LanguageBase());
  }
}

void TForm1::OpenSoundObjects() {
  // The device was opened as the window was made; the session says what it
  // could not do. Without a card the player is told, in the menus' language,
  // and nothing else stops: the voices, the keys and the screen do not depend
  // on it. A damaged collection silences the device sounds and nothing else:
  // the steps after this one (the braille table) still run. A missing one
  // throws FatalError: the window does not show.
  StartUpReports reports;
  reports.noDevice = [this](const std::string& reason) {
    std::fprintf(stderr, "%s: %s\n", options_.programName.toLocal8Bit().constData(), reason.c_str());
    std::fflush(stderr);
    ShowDeviceMessage(this, GetProgramMessage(ProgramMessage::SoundDeviceUnavailable, LanguageBase()), true);
  };
  reports.unreadableSounds = [this](const std::string& reason) {
    ShowMessage(this,
                UiText(GetProgramMessage(ProgramMessage::SoundsFileUnreadable, LanguageBase())) + QStringLiteral("\n") +
                    QString::fromUtf8(reason),
                true);
  };
  // The espeak-ng voices started before the settings were read, which
  // picked the voice.
  StartUpChoices choices;
  choices.deviceSounds = true;
  choices.voice = StartUpChoices::Voice::AsItIs;
  session_->StartUp(choices, reports);
}

}  // namespace sedma
