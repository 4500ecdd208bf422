#include "shell/errorreport.h"

#include "runtime/errors.h"
#include "shell/endprocess.h"
#include "shell/messagebox.h"

namespace sedma {

QString CurrentErrorText() {
  try {
    throw;
  } catch (const std::exception& error) {  // every error text is UTF-8
    return QString::fromUtf8(error.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

void ReportCurrentError(QWidget* parent) {
  ShowMessage(parent, CurrentErrorText(), true);
  try {
    throw;
  } catch (const FatalError&) {
    EndProcessNow(kFatalStatus);
  } catch (...) {
  }
}

}  // namespace sedma
