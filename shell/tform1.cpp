#include "shell/tform1.h"

#include <chrono>
#include <cstdio>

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
#include "locale/filemessages.h"
#include "locale/screenreadertexts.h"
#include "locale/stringids.h"
#include "locale/stringtable.h"
#include "settings/shellsettings.h"
#include "shell/errorreport.h"
#include "shell/memoscreen.h"
#include "shell/qtmessagepump.h"
#include "shell/screenhint.h"
#include "shell/screenview.h"
#include "speech/voicemodel.h"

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

DeviceSession* TForm1::MakeSession() {
  SessionSetup setup;
  setup.dataFolder = options_.dataFolder;
  setup.ramFile = options_.ramFile;
  setup.openSound = options_.openSound;
  setup.textVoice = options_.textVoice;
  // A collection that a late sound card cannot load is no command's failure.
  setup.report = [name = options_.programName.toLocal8Bit().toStdString()](const std::string& failure) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), failure.c_str());
    std::fflush(stderr);
  };
  // The menu follows the session's running state.
  setup.runningChanged = [this](bool running) { SetRunning(running); };
  // The chosen voice, as the player left it (nothing with the speech service).
  setup.prepareVoice = [this] { Voice().PrepareSpeechForStart(); };
  auto* session = new DeviceSession(*pump_, *screen_, std::move(setup));
  // The screen hears of the writer's line ends and of the key polls.
  session->SetFace(screen_.get());
  // The device's blocking waits run the window's event loop.
  session->SetWaiter(pump_.get());
  return session;
}

TForm1::TForm1(FormOptions options)
    : options_(std::move(options)),
      settings_(options_.settingsPath),
      pump_(MakePump()),
      screen_(MakeScreen()),
      session_(MakeSession()) {
  setObjectName(QStringLiteral("TForm1"));
  resize(500, 350);
  BuildMenu();
  StatusBar = statusBar();
  statusLabel_ = new QLabel(StatusBar);
  statusLabel_->setObjectName(QStringLiteral("StatusText"));
  StatusBar->addWidget(statusLabel_, 1);
  printmemo->setFocus();
  screenHint_ = new ScreenHint(*printmemo);

  // A settings file the player made read-only keeps the settings as they
  // are: said once, and each command goes on with its change in force until
  // the program ends.
  settings_.SetWriteFailureHandler([this](const SettingsWriteError& failure) {
    if (settingsFailureSaid_) return;
    settingsFailureSaid_ = true;
    ShowMessage(this, QString::fromUtf8(WriteFailureText(failure.Path(), failure.Reason(), LanguageBase())), true);
  });

  // The sound device opens at once, while the rest of the window is made; a
  // failure is reported at the sound objects' own start-up step.
  session_->OpenSoundDevice();
  session_->SetServiceLossReport([this] { ReportSpeechServiceLoss(); });

  // Key preview: the window sees each key before the focused control.
  qApp->installEventFilter(this);
  // The message boxes speak with the window's voice while it lives.
  SetMessageVoice(this);
}

TForm1::~TForm1() {
  SetMessageVoice(nullptr);
  qApp->removeEventFilter(this);
  // The voice model speaks with the session's voice: it goes first.
  voice_.reset();
  session_.reset();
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
  WatchMenusShutting();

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
  screenreaderitem->setText(UiText(GetScreenReaderText(ScreenReaderText::ScreenReaderItem, LanguageBase())));
  screenHint_->SetText(UiText(GetScreenReaderText(ScreenReaderText::ScreenDescription, LanguageBase())));
}

std::string TForm1::Text(int offset) const { return GetString(LanguageBase(), offset); }

// --- ShellServices ---

void TForm1::PlayTones(const std::vector<double>& frequencies, double durationMs, double soundSet) {
  session_->PlayTones(frequencies, durationMs, soundSet);
}

void TForm1::SaveSettings() {
  ShellSettings values;
  values.VoiceAllowed = session_->VoiceAllowed();
  values.DeviceSoundsOn = DeviceSoundsOn();
  values.SoundVolume = SoundVolume();
  values.BrailleKeys = session_->BrailleKeys();
  values.EchoMode = echoMode_;
  values.AutoChanging = autoChanging_;
  sedma::SaveSettings(settings_, values);
}

void TForm1::SetVoiceMenuEnabled(bool enabled) { Voicesubmenu->setEnabled(enabled); }

}  // namespace sedma
