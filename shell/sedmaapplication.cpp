/*
 * Catches what event handlers throw before it can unwind into Qt's event loop.
 */
#include "shell/sedmaapplication.h"

#include "shell/errorreport.h"

namespace sedma {

SedmaApplication::SedmaApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool SedmaApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    // Until SetErrorLanguage is called the callback is empty, so kCzechBase is used.
    ReportCurrentError(activeWindow(), errorLanguage_ ? errorLanguage_() : kCzechBase);
    return false;
  }
}

}  // namespace sedma
