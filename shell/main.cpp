// The desktop program: the main window first, then the dialogs, each created
// once; the event loop runs until the main window closes. One window runs for
// each settings file: a second start brings it to the front and ends.
#include <chrono>
#include <optional>

#include <QFileInfo>
#include <QtGlobal>

#include "device/endprocess.h"
#include "device/stopsignals.h"
#include "dialogs/languagedialog.h"
#include "dialogs/messagebox.h"
#include "dialogs/soundsdialog.h"
#include "dialogs/taboutbox.h"
#include "dialogs/voicedialog.h"
#include "locale/programmessages.h"
#include "locale/stringtable.h"
#include "runtime/errors.h"
#include "settings/filelocations.h"
#include "shell/errorreport.h"
#include "shell/exitguard.h"
#include "shell/sedmaapplication.h"
#include "shell/singleinstance.h"
#include "shell/tform1.h"
#include "sound/audiodevice.h"
#include "sound/audiosetup.h"
#include "sound/devicewarmup.h"
#include "sound/dxsound.h"
#include "speech/speechwarmup.h"

int main(int argc, char** argv) {
  // Before any thread: the sound device and espeak-ng start on threads of
  // their own while the window is built.
  std::optional<sedma::AudioLibrarySetup> audioSetup(std::in_place);
  // A screen reader turned on after the game has started (a desktop's
  // shortcut, Orca restarted after a crash) must find the window. Qt's bridge
  // to the accessibility bus asks whether assistive technology is on once,
  // as the bus appears, and never again; kept on, it joins the bus whatever
  // the answer. A player's own setting of the switch stands.
  if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
  sedma::SedmaApplication app(argc, argv);
  const std::string executable = sedma::RunningExecutable();

  sedma::FileLocations files;
  try {
    files = sedma::LocateFiles(executable, sedma::PlayerEnvironment::Current());
  } catch (const sedma::NoHomeFolder&) {
    // The settings, and with them the language, are out of reach: Czech.
    sedma::ShowDeviceMessage(nullptr, sedma::GetProgramMessage(sedma::ProgramMessage::NoHomeFolder, sedma::kCzechBase),
                             true);
    return sedma::kFatalStatus;
  }
  sedma::SingleInstance instance(files.settingsFile);
  if (!instance.First()) {
    if (instance.AskFirstToShow()) return 0;
    sedma::ShowDeviceMessage(nullptr,
                             sedma::GetProgramMessage(sedma::ProgramMessage::AlreadyRunning, sedma::kCzechBase));
    return 0;
  }
  // Folders that cannot be made are named here; the writes into them report
  // their own failures later and the game is playable meanwhile.
  const std::string folders = sedma::MakePlayerFolders(files);
  if (!folders.empty()) sedma::ShowMessage(nullptr, QString::fromStdString(folders), true);

  std::optional<sedma::SoundDeviceWarmUp> soundWarmUp(std::in_place);
  std::optional<sedma::SpeechWarmUp> speechWarmUp(std::in_place);
  sedma::FormOptions options;
  options.openSound = [&soundWarmUp](sedma::TDXSound& sound) {
    sound.Initialize(soundWarmUp ? soundWarmUp->Take() : sedma::AudioDevice::OpenDefault());
  };
  options.settingsPath = files.settingsFile;
  options.dataFolder = files.dataFolder;
  options.ramFile = files.ramFile;
  options.programName = QFileInfo(QString::fromStdString(executable)).completeBaseName();
  // The window's accepted close ends the program by itself, not by Qt's
  // last-window rule alone: a quit that Qt posts is taken back by any window
  // shown before it is handled. (A close that comes while a wait is on the
  // stack ends the process at once: TForm1::closeEvent.)
  options.closed = [] {
    QCoreApplication::exit(0);
    sedma::BoundTheShutdown(0, std::chrono::seconds(5), sedma::kWindowStopSignals);
  };
  sedma::TForm1 form(options);
  // Errors shown by the application speak the player's language while the
  // window lives; the holder goes before the window does.
  app.SetErrorLanguage([&form] { return form.LanguageBase(); });
  struct ErrorLanguageHolder {
    sedma::SedmaApplication& app;
    ~ErrorLanguageHolder() { app.SetErrorLanguage({}); }
  } errorLanguage{app};
  try {
    form.FormCreate();
  } catch (const sedma::FatalError&) {
    // Without its sounds the program does not start: the window never shows.
    sedma::ShowMessage(nullptr, sedma::CurrentErrorText(form.LanguageBase()), true);
    return sedma::kFatalStatus;
  }
  // The dialogs, in their order of creation; each lives until the end.
  sedma::TForm3 form3(form, &form);
  sedma::TForm4 form4(form, form.Voice(), &form);
  sedma::TForm5 form5(form, form.Voice(), &form);
  sedma::TAboutbox about(form, &form);
  try {
    form.AttachDialogs(&form3, &form4, &form5, &about);
  } catch (const sedma::FatalError&) {
    // The stored voice is not installed: said, then the program ends, as the
    // Start command would end it.
    sedma::ShowMessage(nullptr, sedma::CurrentErrorText(form.LanguageBase()), true);
    return sedma::kFatalStatus;
  }
  // Both warm-ups are used up, and the audio libraries have read their
  // environment: it goes back to what it was, and later opens of the device
  // (a sound card that comes late) leave it alone.
  speechWarmUp.reset();
  soundWarmUp.reset();
  audioSetup.reset();
  instance.ListenForLaterCopies([&form](const std::string& token) { form.ShowForLaterStart(token); });
  sedma::ExitGuard::Arm(form);
  form.show();
  form.SayFirstWordsOnceShown();
  int status = app.exec();
  sedma::ExitGuard::Disarm();
  // ram.dat is written; what remains (our objects, the lock, the platform's
  // own shutdown) has a few seconds, and a stop signal ends it at any moment.
  sedma::BoundTheShutdown(status, std::chrono::seconds(5), sedma::kWindowStopSignals);
  return status;
}
