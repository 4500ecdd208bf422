#include "shell/errorreport.h"

#include "locale/uitext.h"
#include "runtime/errors.h"
#include "shell/endprocess.h"
#include "shell/messagebox.h"

namespace sedma {

QString CurrentErrorText() {
  try {
    throw;
  } catch (const RunError& error) {  // device text
    return UiText(error.what());
  } catch (const FatalError& error) {
    return UiText(error.what());
  } catch (const std::exception& error) {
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
