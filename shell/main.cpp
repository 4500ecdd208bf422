// The desktop program: the main window first, then the dialogs, each created
// once; the event loop runs until the main window closes.
#include <QFileInfo>

#include "locale/taboutbox.h"
#include "locale/tform3.h"
#include "runtime/errors.h"
#include "shell/errorreport.h"
#include "shell/exitguard.h"
#include "shell/messagebox.h"
#include "shell/sedmaapplication.h"
#include "shell/settingsfile.h"
#include "shell/tform1.h"
#include "sound/tform5.h"
#include "speech/tform4.h"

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
  // The dialogs, in their order of creation; each lives until the end.
  sedma::TForm3 form3(form, &form);
  sedma::TForm4 form4(form, &form);
  sedma::TForm5 form5(form, form4, &form);
  sedma::TAboutbox about(form.LanguageBase(), &form);
  form.AttachDialogs(&form3, &form4, &form5, &about);
  sedma::ExitGuard::Arm(form);
  form.show();
  int status = app.exec();
  sedma::ExitGuard::Disarm();
  return status;
}
