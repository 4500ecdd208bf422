#pragma once
// The application object: an error that an event handler raises is shown in
// the error message box and the program goes on; only that handler stops.
#include <QApplication>

namespace sedma {

class SedmaApplication : public QApplication {
 public:
  SedmaApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace sedma
