#pragma once
// The main window: the view of one device session (the emulated screen, the
// menu, the status bar and the timer of the tones). The built-in program runs
// inside the Start command and waits in this window's event loop; the runtime,
// the keys, the sounds and the voice are the session's, and the window
// previews every key typed in it and hands it on.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include "device/devicesession.h"
#include "dialogs/shellservices.h"
#include "keyboard/brailletable.h"
#include "keyboard/keyboardinput.h"
#include "runtime/runtime.h"
#include "settings/settingsfile.h"
#include "shell/chordrepeats.h"
#include "shell/screenreader.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QStatusBar;
class QTimer;

namespace sedma {

class DeviceSounds;
class MemoScreen;
class QtMessagePump;
class ScreenHint;
class ScreenView;
class SpeechOutput;
class TDXSound;
class TForm3;
class TForm4;
class TForm5;
class TAboutbox;
class VoiceModel;
class WindowKeeper;

struct FormOptions {
  // The settings file, the folder of the data files and ram.dat, as the
  // file locations give them; by default the working directory.
  std::string settingsPath;
  std::string dataFolder;
  std::string ramFile = "ram.dat";
  // The executable's file name without folder and extension, for the caption.
  QString programName = QStringLiteral("sedma");
  // Opens the program's audio device on the sound object; by default the
  // system's default output. Tests open a loopback device.
  std::function<void(TDXSound&)> openSound;
  // Takes the device's texts before its voice does (SessionSetup::textVoice);
  // by default the voice says them. Tests record them.
  std::function<bool(const std::string& cp1250)> textVoice;
  // Whether the desktop says that a screen reader runs; the player's setting
  // overrides it. By default the accessibility bus, asked without waiting
  // (DesktopScreenReaderQuestion); tests give the answer.
  std::function<bool()> desktopScreenReader;
  // Called once the window's close is accepted, ram.dat saved: the program
  // ends then, whatever wait or message is still to come. Tests leave it
  // unset and go on with the window.
  std::function<void()> closed;
};

class TForm1 : public QMainWindow, public ShellServices {
  Q_OBJECT

 public:
  explicit TForm1(FormOptions options);
  ~TForm1() override;

  // The start-up sequence. A failing step is reported and the rest skipped;
  // throws FatalError when sounds.dat is missing (the window must not show).
  void FormCreate();
  // The dialogs, created after the main window; the commands that open them
  // do nothing before this. Ends the start-up by choosing the voice as the
  // Start command does; throws FatalError when the stored voice is missing.
  void AttachDialogs(TForm3* form3, TForm4* form4, TForm5* form5, TAboutbox* about);
  // The chosen voice, which the voice and sounds dialogs show; made at its
  // first use, after FormCreate.
  VoiceModel& Voice();

  // --- the members of the window, named as the device's design names them ---
  QMenuBar* MainMenu = nullptr;
  QMenu* Programmenu = nullptr;
  QAction* Startsubmenu = nullptr;
  QPlainTextEdit* printmemo = nullptr;
  QMenu* settingsmenu = nullptr;
  QAction* environmentsubmenu = nullptr;
  QAction* Voicesubmenu = nullptr;
  QAction* soundssubmenu = nullptr;
  QTimer* Timer = nullptr;
  QAction* exitsubmenu = nullptr;
  QMenu* helpmenu = nullptr;
  QAction* aboutsubmenu = nullptr;
  QAction* braillekeyboarditem = nullptr;
  QAction* usesapi5submenu = nullptr;
  QAction* keyboardechoitem = nullptr;
  QAction* anouncetypeitem = nullptr;
  QAction* autochangeitem = nullptr;
  QStatusBar* StatusBar = nullptr;
  // The View menu, after the settings menu.
  QMenu* viewmenu = nullptr;
  QAction* zoominitem = nullptr;
  QAction* zoomoutitem = nullptr;
  QAction* zoomfititem = nullptr;
  QAction* contrastitem = nullptr;
  // The history of what was said: the last text again, the one before, the
  // one after.
  QAction* repeatlastitem = nullptr;
  QAction* historybackitem = nullptr;
  QAction* historyforwarditem = nullptr;
  // Settings: the dialogs leave announcing to a screen reader (checked when
  // one runs, as far as the desktop or the player's setting tell).
  QAction* screenreaderitem = nullptr;

  // --- commands ---
  void StartsubmenuClick();
  void exitsubmenuClick();
  void braillekeyboarditemClick();
  void usesapi5submenuClick();
  void keyboardechoitemClick();
  void anouncetypeitemClick();
  void VoicesubmenuClick();
  void soundssubmenuClick();
  void environmentsubmenuClick();
  void aboutsubmenuClick();
  void updatestatusbar();
  void zoominitemClick();
  void zoomoutitemClick();
  void zoomfititemClick();
  void contrastitemClick();
  void repeatlastitemClick();
  void historybackitemClick();
  void historyforwarditemClick();
  void screenreaderitemClick();
  // A later start of the program: the window comes to the front and its
  // title is said, by the screen reader or else by the program's voice. A
  // Wayland compositor raises it only with the later start's activation
  // token, which Qt takes from the environment as it asks.
  void ShowForLaterStart(const std::string& activationToken = {});
  // Once the window shows: unless a screen reader runs, its title and the
  // keys that start a game and open the menu are said, in the menus'
  // language, by the chosen voice.
  void SayFirstWordsOnceShown();

  // --- key handlers (the key preview calls them) ---
  void FormKeyDown(int virtualKey, ShiftState shift);
  void FormKeyPress(char cp1250);
  void FormKeyUp(int virtualKey, ShiftState shift);

  // --- state, for the program's other parts and for tests ---
  // The device this window shows.
  DeviceSession& session() { return *session_; }
  Runtime& runtime() { return session_->runtime(); }
  KeyboardInput& keyboard() { return session_->keyboard(); }
  const BrailleTables& brailleTables() const { return session_->brailleTables(); }
  int EchoMode() const { return echoMode_; }
  bool AutoChanging() const { return autoChanging_; }
  // The session's program runs; the menu follows it.
  bool Running() const { return session_->Running(); }
  // The status bar's text in code page 1250.
  const std::string& StatusText() const { return statusText_; }
  DeviceSounds* deviceSounds() { return &session_->deviceSounds(); }
  // The audio device is open and the device sounds are loaded into it.
  bool SoundsLoaded() const { return session_->SoundsLoaded(); }
  QtMessagePump& pump() { return *pump_; }
  // printmemo as the screen it shows: its font, zoom and colours.
  ScreenView& screenView() const;

  // --- ShellServices: what the dialogs need ---
  SpeechOutput& Speech() override { return session_->speech(); }
  void SpeakAndWait(const std::string& text) override { session_->SpeakAndWait(text); }
  void PlayTones(const std::vector<double>& frequencies, double durationMs, double soundSet) override;
  bool DeviceSoundsOn() const override { return session_->DeviceSoundsOn(); }
  void SetDeviceSoundsOn(bool on) override { session_->SetDeviceSoundsOn(on); }
  int SoundVolume() const override { return session_->SoundVolume(); }
  void SetSoundVolume(int volume) override { session_->SetSoundVolume(volume); }
  SettingsFile& Settings() override { return settings_; }
  void SaveSettings() override;
  int LanguageBase() const override { return session_->LanguageBase(); }
  void SetLanguageBase(int base) override { session_->SetLanguageBase(base); }
  void SetVoiceMenuEnabled(bool enabled) override;
  QString MainCaption() const override { return windowTitle(); }
  bool ScreenReaderRuns() const override;

  // Writes ram.dat; the ways out call it first. Throws RunError. Writes
  // nothing when start-up did not load the image from ram.dat (or find it
  // missing): the player's memory is never replaced by an empty one.
  void SaveRam();
  // Start-up loaded the memory image from ram.dat or found none.
  bool RamLoaded() const { return session_->RamLoaded(); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MemoScreen* MakeScreen();
  QtMessagePump* MakePump();
  void BuildMenu();
  void SetCaptions();
  void BuildViewMenu();
  void SetViewCaptions();
  void ShowViewMarks();
  // The [display] section on the window and the screen, before it shows.
  void RestoreDisplay();
  void ChangeZoom(int zoom);
  void StartupSteps();
  // Start-up's load of ram.dat; a file that cannot be read is said and kept.
  void LoadMemoryImage();
  // The sound device's and sounds.dat's start-up step: a missing card and a
  // damaged sounds.dat are said and cost nothing else; a missing sounds.dat
  // ends start-up.
  void OpenSoundObjects();
  DeviceSession* MakeSession();
  void SetRunning(bool running);
  void ToneSignal(bool rising);
  // Ends the process at once, past the exit guard (ram.dat is the caller's
  // business): the program that runs is not resumed.
  [[noreturn]] void TerminateNow(int status = 0);
  // Writes ram.dat for a way out; when that fails, shows why and asks whether
  // to end without it.
  enum class Leaving { Saved, Unsaved, Stay };
  Leaving SaveRamBeforeLeaving();
  // The speech service has stopped speaking: said by the built-in voice and shown.
  void ReportSpeechServiceLoss();
  QAction* MenuShortcutAction(const QKeyEvent& event) const;
  bool PreviewKey(QKeyEvent& event);
  // The menu bar or one of its menus.
  bool IsOwnMenu(const QWidget* widget) const;
  // Drops down the first menu, as F10 and Alt alone do.
  void OpenMenuBar();
  // A drop-down menu shut with none open after it gives the keyboard back
  // from the menu bar to the screen.
  void WatchMenusShutting();
  void ReturnKeyboardFromMenuBar();
  void RunMenuCommand(void (TForm1::*command)());
  std::string Text(int offset) const;
  void SayCaption();
  void SayFirstWords();

  FormOptions options_;
  SettingsFile settings_;
  std::unique_ptr<QtMessagePump> pump_;
  std::unique_ptr<MemoScreen> screen_;
  std::unique_ptr<DeviceSession> session_;
  QLabel* statusLabel_ = nullptr;
  std::string statusText_;
  int echoMode_ = 0;
  bool autoChanging_ = false;
  // A settings file that cannot be written is said at its first failed write only.
  bool settingsFailureSaid_ = false;

  // What the dialogs do for the menu, once they exist.
  struct DialogCommands {
    std::function<void()> voice;
    std::function<void()> sounds;
    std::function<void()> environment;
    std::function<void()> about;
  } dialogs_;
  std::unique_ptr<VoiceModel> voice_;

  // The key event being previewed and its first receiver: each arrives up to
  // three times.
  const QEvent* lastKeyEvent_ = nullptr;
  int lastKeyType_ = 0;
  QPointer<QWidget> lastKeyReceiver_;
  // Alt is down and no other key has been pressed since.
  bool altAlone_ = false;
  // The close was accepted: a key or command still queued starts nothing.
  bool closed_ = false;
  // A held chord's repeats type nothing more.
  ChordKeyRepeats chordRepeats_;

  // The desktop's word on a screen reader, until it comes; every use of the
  // menu item's mark settles it first.
  std::unique_ptr<DesktopScreenReaderQuestion> screenReaderQuestion_;
  void SettleScreenReader() const;

  // Writes the window's placement as it changes (a child of the window).
  WindowKeeper* windowKeeper_ = nullptr;
  // The screen's hint for a screen reader (a child of the screen).
  ScreenHint* screenHint_ = nullptr;
};

}  // namespace sedma
