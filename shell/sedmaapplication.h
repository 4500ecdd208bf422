#pragma once
// The application object: an error that an event handler raises is shown in
// the error message box and the program goes on; only that handler stops.
#include <functional>

#include <QApplication>

#include "locale/stringtable.h"

namespace sedma {

class SedmaApplication : public QApplication {
 public:
  SedmaApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

  // The player's language for the errors shown, once the window knows it.
  void SetErrorLanguage(std::function<int()> language) { errorLanguage_ = std::move(language); }

 private:
  std::function<int()> errorLanguage_;
};

}  // namespace sedma
