// The desktop program: the main window first, then the dialogs, each created
// once; the event loop runs until the main window closes.
#include <QFileInfo>

#include "runtime/errors.h"
#include "shell/errorreport.h"
#include "shell/exitguard.h"
#include "shell/messagebox.h"
#include "shell/sedmaapplication.h"
#include "shell/settingsfile.h"
#include "shell/tform1.h"

int main(int argc, char** argv) {
  sedma::SedmaApplication app(argc, argv);
  QString executable = QCoreApplication::applicationFilePath();

  sedma::FormOptions options;
  options.settingsPath = sedma::SettingsPathFor(executable.toStdString());
  options.programName = QFileInfo(executable).completeBaseName();
  sedma::TForm1 form(options);
  try {
    form.FormCreate();
  } catch (const sedma::FatalError& error) {
    // Without its sounds the program does not start: the window never shows.
    sedma::ShowDeviceMessage(nullptr, error.what(), true);
    return sedma::kFatalStatus;
  }
  sedma::ExitGuard::Arm(form);
  form.show();
  int status = app.exec();
  sedma::ExitGuard::Disarm();
  return status;
}
