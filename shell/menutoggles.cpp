// The menu's switches that act in place, each confirmed by ear: the braille
// keyboard, the speech service, the keyboard echo and the reading of the
// status bar, which shows the echo mode and the keyboard type; and the switch
// that leaves the dialogs' announcing to a screen reader.
#include <QAction>
#include <QLabel>

#include "dialogs/uitext.h"
#include "locale/stringids.h"
#include "locale/stringtable.h"
#include "settings/shellsettings.h"
#include "shell/screenreader.h"
#include "shell/tform1.h"

namespace sedma {

// Two short tones of set 3: rising for on, falling for off.
void TForm1::ToneSignal(bool rising) {
  PlayTones({rising ? 400.0 : 600.0}, 50, 3);
  PlayTones({rising ? 600.0 : 400.0}, 50, 3);
}

void TForm1::braillekeyboarditemClick() {
  if (braillekeyboarditem->isChecked()) {
    braillekeyboarditem->setChecked(false);
    ToneSignal(false);
    SpeakAndWait(Text(StringId::ClassicKeyboard));
  } else {
    ToneSignal(true);
    braillekeyboarditem->setChecked(true);
    if (autoChanging_) {
      autoChanging_ = false;
      autochangeitem->setChecked(false);
    }
    SpeakAndWait(Text(StringId::BrailleKeyboard));
  }
  session_->SetBrailleKeys(braillekeyboarditem->isChecked());
  SaveSettings();
  updatestatusbar();
}

void TForm1::usesapi5submenuClick() {
  usesapi5submenu->setChecked(!usesapi5submenu->isChecked());
  bool checked = usesapi5submenu->isChecked();
  session_->SetUseSpeechService(checked);
  Voicesubmenu->setEnabled(!checked);
  SaveSapi5(settings_, checked);
  ToneSignal(checked);
}

void TForm1::keyboardechoitemClick() {
  echoMode_ += 1;
  if (echoMode_ == 3) echoMode_ = 0;
  SpeakAndWait(Text(StringId::EchoModeNames + echoMode_));
  updatestatusbar();
  SaveSettings();
}

void TForm1::SettleScreenReader() const {
  if (screenReaderQuestion_) screenReaderQuestion_->Settle();
}

bool TForm1::ScreenReaderRuns() const {
  SettleScreenReader();
  return screenreaderitem->isChecked();
}

// Written first: a setting that cannot be kept is said, and the mark stays.
void TForm1::screenreaderitemClick() {
  SettleScreenReader();
  bool on = !screenreaderitem->isChecked();
  SaveScreenReaderSetting(settings_, on);
  screenreaderitem->setChecked(on);
  ToneSignal(on);
}

void TForm1::anouncetypeitemClick() { SpeakAndWait(statusText_); }

void TForm1::updatestatusbar() {
  statusText_ = Text(StringId::EchoModeNames + echoMode_) + " - " +
                Text(session_->BrailleKeys() ? StringId::BrailleKeyboard : StringId::ClassicKeyboard);
  QString text = UiText(statusText_);
  statusLabel_->setText(text);
  statusLabel_->setAccessibleName(text);
}

}  // namespace sedma
