#pragma once
// Errors are exceptions. A command or event handler that raises stops there:
// the error is shown in a message box and the program goes on. An error after
// which the program cannot go on (a missing data file, a stored voice that is
// not installed) is shown, then the process ends at once.
#include <exception>
#include <utility>

#include <QString>

class QWidget;

namespace sedma {

// The text of the error in flight (call inside a catch block), worded in the
// language of `languageBase` where the program words it. Error texts are
// UTF-8 whatever their type, so this is the only conversion they need.
QString CurrentErrorText(int languageBase);

// Shows the error in flight; ends the process after a fatal one.
void ReportCurrentError(QWidget* parent, int languageBase);

// Runs a command or handler, reporting what it raises.
template <typename Work>
void Guarded(QWidget* parent, int languageBase, Work&& work) {
  try {
    std::forward<Work>(work)();
  } catch (...) {
    ReportCurrentError(parent, languageBase);
  }
}

// The exit status after a fatal error.
constexpr int kFatalStatus = 2;

}  // namespace sedma
