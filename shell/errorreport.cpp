/*
 * Rethrows the exception in flight to sort it by type, for its wording and for ending the process.
 */
#include "shell/errorreport.h"

#include "device/endprocess.h"
#include "dialogs/messagebox.h"
#include "locale/programmessages.h"
#include "runtime/errors.h"

namespace sedma {

QString CurrentErrorText(int languageBase) {
  try {
    // With no exception in flight this calls std::terminate.
    throw;
  } catch (const std::exception& error) {  // every error text is UTF-8
    return QString::fromUtf8(ErrorText(error, languageBase));
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

void ReportCurrentError(QWidget* parent, int languageBase) {
  ShowMessage(parent, CurrentErrorText(languageBase), true);
  // Errors other than FatalError are dropped here after showing.
  try {
    throw;
  } catch (const FatalError&) {
    EndProcessNow(kFatalStatus);
  } catch (...) {
  }
}

}  // namespace sedma
