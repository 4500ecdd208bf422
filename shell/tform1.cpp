#include "shell/tform1.h"

#include <chrono>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTimer>

#include "dialogs/messagebox.h"
#include "dialogs/uitext.h"
#include "locale/screenreadertexts.h"
#include "locale/stringids.h"
#include "locale/stringtable.h"
#include "runtime/blockingwait.h"
#include "runtime/systemclock.h"
#include "settings/shellsettings.h"
#include "shell/errorreport.h"
#include "shell/memoscreen.h"
#include "shell/qtmessagepump.h"
#include "shell/screenview.h"
#include "sound/devicesounds.h"
#include "sound/dxsound.h"
#include "speech/speechoutput.h"

namespace sedma {
namespace {

// A check mark drawn as a radio mark: an action alone in a group that may be
// left with nothing checked.
void ShowAsRadio(QAction* action) {
  auto* group = new QActionGroup(action);
  group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  group->addAction(action);
}

}  // namespace

MemoScreen* TForm1::MakeScreen() {
  auto* view = new ScreenView(this);
  printmemo = view;
  printmemo->setObjectName(QStringLiteral("printmemo"));
  printmemo->setReadOnly(true);
  // A caret that the keys move, so that a screen reader can read line by line.
  printmemo->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  printmemo->setUndoRedoEnabled(false);
  setCentralWidget(printmemo);
  auto* screen = new MemoScreen(*printmemo);
  // At a zoom, the line being written comes into view.
  screen->SetLineWritten([view](int row) { view->ShowLine(row); });
  return screen;
}

QtMessagePump* TForm1::MakePump() {
  Timer = new QTimer(this);
  Timer->setObjectName(QStringLiteral("Timer"));
  return new QtMessagePump(*Timer);
}

TForm1::TForm1(FormOptions options)
    : options_(std::move(options)),
      settings_(options_.settingsPath),
      pump_(MakePump()),
      screen_(MakeScreen()),
      runtime_(*this, *screen_),
      keyboard_(runtime_.KeyBuffer, brailleTables_) {
  setObjectName(QStringLiteral("TForm1"));
  resize(500, 350);
  BuildMenu();
  StatusBar = statusBar();
  statusLabel_ = new QLabel(StatusBar);
  statusLabel_->setObjectName(QStringLiteral("StatusText"));
  StatusBar->addWidget(statusLabel_, 1);
  printmemo->setFocus();

  // A settings file the player made read-only keeps the settings as they
  // are: said once, and each command goes on with its change in force until
  // the program ends.
  settings_.SetWriteFailureHandler([this](const SettingsWriteError& failure) {
    if (settingsFailureSaid_) return;
    settingsFailureSaid_ = true;
    ShowMessage(this, QString::fromUtf8(failure.what()), true);
  });

  // The sound object is opened before the voice, which plays through it; a
  // failure is reported at the sound objects' own start-up step.
  sound_ = std::make_unique<TDXSound>();
  lastSoundTry_ = std::chrono::steady_clock::now();
  OpenSoundDevice();
  waveList_ = std::make_unique<TDXWaveList>();
  deviceSounds_ = std::make_unique<DeviceSounds>(*waveList_, *pump_,
                                                 [](std::chrono::microseconds length) { WaitWithoutInput(length); });
  speech_ = std::make_unique<SpeechOutput>(*pump_, sound_->Initialized() ? &sound_->Device() : nullptr);
  speech_->SetServiceLossReport([this] { ReportSpeechServiceLoss(); });

  // Key preview: the window sees each key before the focused control.
  qApp->installEventFilter(this);
}

TForm1::~TForm1() {
  qApp->removeEventFilter(this);
  // The voice plays on the sound object's device: it goes first.
  speech_.reset();
  deviceSounds_.reset();
  waveList_.reset();
  sound_.reset();
}

void TForm1::BuildMenu() {
  MainMenu = menuBar();
  MainMenu->setObjectName(QStringLiteral("MainMenu"));
  auto item = [this](QMenu* menu, const char* name, QKeySequence shortcut, void (TForm1::*command)()) {
    QAction* action = menu->addAction(QString());
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    // The menu takes its keys whatever widget has the focus in this window.
    action->setShortcutContext(Qt::WindowShortcut);
    if (command != nullptr) {
      connect(action, &QAction::triggered, this, [this, command] { RunMenuCommand(command); });
    }
    return action;
  };
  Programmenu = MainMenu->addMenu(QString());
  Programmenu->setObjectName(QStringLiteral("Programmenu"));
  Startsubmenu = item(Programmenu, "Startsubmenu", QKeySequence(Qt::CTRL | Qt::Key_S), &TForm1::StartsubmenuClick);
  anouncetypeitem = item(Programmenu, "anouncetypeitem", QKeySequence(Qt::Key_F2), &TForm1::anouncetypeitemClick);
  exitsubmenu = item(Programmenu, "exitsubmenu", QKeySequence(), &TForm1::exitsubmenuClick);

  settingsmenu = MainMenu->addMenu(QString());
  // Its marks as they are when the menu is seen.
  connect(settingsmenu, &QMenu::aboutToShow, this, [this] { SettleScreenReader(); });
  settingsmenu->setObjectName(QStringLiteral("settingsmenu"));
  braillekeyboarditem = item(settingsmenu, "braillekeyboarditem", QKeySequence(Qt::CTRL | Qt::Key_B), nullptr);
  autochangeitem = item(settingsmenu, "autochangeitem", QKeySequence(Qt::CTRL | Qt::Key_A), nullptr);
  keyboardechoitem = item(settingsmenu, "keyboardechoitem", QKeySequence(Qt::Key_F1), &TForm1::keyboardechoitemClick);
  soundssubmenu = item(settingsmenu, "soundssubmenu", QKeySequence(Qt::CTRL | Qt::Key_D), &TForm1::soundssubmenuClick);
  Voicesubmenu = item(settingsmenu, "Voicesubmenu", QKeySequence(Qt::CTRL | Qt::Key_H), &TForm1::VoicesubmenuClick);
  usesapi5submenu = item(settingsmenu, "usesapi5submenu", QKeySequence(Qt::CTRL | Qt::Key_P), nullptr);
  screenreaderitem = item(settingsmenu, "screenreaderitem", QKeySequence(), nullptr);
  environmentsubmenu =
      item(settingsmenu, "environmentsubmenu", QKeySequence(Qt::CTRL | Qt::Key_E), &TForm1::environmentsubmenuClick);

  BuildViewMenu();

  helpmenu = MainMenu->addMenu(QString());
  helpmenu->setObjectName(QStringLiteral("helpmenu"));
  aboutsubmenu = item(helpmenu, "aboutsubmenu", QKeySequence(), &TForm1::aboutsubmenuClick);

  Voicesubmenu->setEnabled(false);
  for (QAction* toggle : {braillekeyboarditem, usesapi5submenu, autochangeitem, screenreaderitem}) {
    toggle->setCheckable(true);
  }
  ShowAsRadio(braillekeyboarditem);
  ShowAsRadio(usesapi5submenu);
  // Qt turns a checkable item's mark before it reports the trigger; the
  // commands turn the mark themselves, so the trigger's turn is undone first.
  for (auto [action, command] : {std::pair{braillekeyboarditem, &TForm1::braillekeyboarditemClick},
                                 std::pair{usesapi5submenu, &TForm1::usesapi5submenuClick},
                                 std::pair{screenreaderitem, &TForm1::screenreaderitemClick}}) {
    connect(action, &QAction::triggered, this, [this, action, command] {
      action->setChecked(!action->isChecked());
      RunMenuCommand(command);
    });
  }
}

void TForm1::SetCaptions() {
  setWindowTitle(options_.programName + QStringLiteral(" - ") + UiText(Text(StringId::ProgramTitle)));
  auto caption = [this](int offset, bool dialog = false) {
    return UiText(Text(offset)) + (dialog ? QStringLiteral("...") : QString());
  };
  Programmenu->setTitle(caption(StringId::ProgramMenu));
  Startsubmenu->setText(caption(StringId::StartItem));
  exitsubmenu->setText(caption(StringId::ExitItem));
  settingsmenu->setTitle(caption(StringId::SettingsMenu));
  Voicesubmenu->setText(caption(StringId::VoiceItem, true));
  usesapi5submenu->setText(caption(StringId::UseSapi5Item));
  environmentsubmenu->setText(caption(StringId::EnvironmentItem, true));
  soundssubmenu->setText(caption(StringId::SoundsItem, true));
  braillekeyboarditem->setText(caption(StringId::BrailleKeyboardItem));
  keyboardechoitem->setText(caption(StringId::EchoKeyboardItem));
  anouncetypeitem->setText(caption(StringId::ReadStatusItem));
  autochangeitem->setText(caption(StringId::AutochangingItem));
  autochangeitem->setEnabled(false);
  autochangeitem->setVisible(false);
  SetViewCaptions();
  helpmenu->setTitle(caption(StringId::HelpMenu));
  aboutsubmenu->setText(caption(StringId::AboutItem));
  printmemo->setAccessibleName(caption(StringId::ScreenName));
  screenreaderitem->setText(UiText(GetScreenReaderText(ScreenReaderText::ScreenReaderItem, runtime_.LanguageBase)));
  // Said by a screen reader as the screen first gets the focus.
  printmemo->setAccessibleDescription(
      UiText(GetScreenReaderText(ScreenReaderText::ScreenDescription, runtime_.LanguageBase)));
}

std::string TForm1::Text(int offset) const { return GetString(runtime_.LanguageBase, offset); }

bool TForm1::Running() const { return !Startsubmenu->isEnabled(); }

// --- Host ---

void TForm1::SpeakAndWait(const std::string& text) {
  RetrySoundDevice(false);
  speech_->SpeakAndWait(text);
}

void TForm1::ProcessMessages() { pump_->ProcessMessages(); }

void TForm1::PunctuationPause() { WaitWithoutInput(std::chrono::milliseconds(300)); }

void TForm1::Beep() {
  if (soundsLoaded_) deviceSounds_->Beep();
}

void TForm1::Click(std::int64_t number) {
  if (soundsLoaded_) {
    deviceSounds_->Click(number);
  } else {
    // Without the collection the click keeps its pace in silence, so that a
    // key poll never turns into a busy loop.
    WaitWithoutInput(std::chrono::milliseconds(50));
  }
}

void TForm1::ResetToneDefaults() { deviceSounds_->ResetToneDefaults(); }

TimeOfDay TForm1::LocalTime() { return SystemLocalTime(); }

std::uint32_t TForm1::CounterSeed() { return SystemCounterSeed(); }

// --- ShellServices ---

void TForm1::PlayTones(const std::vector<double>& frequencies, double durationMs, double soundSet) {
  if (!soundsLoaded_) return;
  deviceSounds_->PlayTones(frequencies, durationMs, soundSet);
}

bool TForm1::DeviceSoundsOn() const { return deviceSounds_->DeviceSoundsOn(); }
void TForm1::SetDeviceSoundsOn(bool on) { deviceSounds_->SetDeviceSoundsOn(on); }
int TForm1::SoundVolume() const { return deviceSounds_->SoundVolume(); }
void TForm1::SetSoundVolume(int volume) { deviceSounds_->SetSoundVolume(volume); }

void TForm1::SaveSettings() {
  ShellSettings values;
  values.VoiceAllowed = speech_->VoiceAllowed();
  values.DeviceSoundsOn = DeviceSoundsOn();
  values.SoundVolume = SoundVolume();
  values.BrailleKeys = keyboard_.BrailleKeys;
  values.EchoMode = echoMode_;
  values.AutoChanging = autoChanging_;
  sedma::SaveSettings(settings_, values);
}

void TForm1::SetVoiceMenuEnabled(bool enabled) { Voicesubmenu->setEnabled(enabled); }

}  // namespace sedma
