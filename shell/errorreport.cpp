#include "shell/errorreport.h"

#include <cstdio>
#include <cstdlib>

#include "runtime/cp1250.h"
#include "runtime/errors.h"
#include "shell/messagebox.h"

namespace sedma {

QString CurrentErrorText() {
  try {
    throw;
  } catch (const RunError& error) {  // device text
    return QString::fromUtf8(Cp1250ToUtf8(error.what()));
  } catch (const FatalError& error) {
    return QString::fromUtf8(Cp1250ToUtf8(error.what()));
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

void ReportCurrentError(QWidget* parent) {
  bool fatal = false;
  try {
    throw;
  } catch (const FatalError&) {
    fatal = true;
  } catch (...) {
  }
  QString text = CurrentErrorText();
  ShowMessage(parent, text, true);
  if (fatal) {
    std::fflush(nullptr);
    std::_Exit(kFatalStatus);
  }
}

}  // namespace sedma
