#pragma once
// The screen's hint for a newcomer ("Ctrl+S starts a game..."), given as its
// accessible description, which a screen reader says after the screen's name
// whenever the screen takes the focus. It is wanted once: the hint stays until
// the screen, having had the focus in the active window, gives it up (to the
// menu, a dialog or another window); from then on the screen has no
// description, and a language change does not bring it back.
#include <QObject>
#include <QString>

class QWidget;

namespace sedma {

class ScreenHint : public QObject {
 public:
  explicit ScreenHint(QWidget& screen);

  // The hint in the language now chosen; kept off once it has been given.
  void SetText(const QString& hint);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& screen_;
  bool heard_ = false;  // the screen has had the focus in the active window
  bool given_ = false;
};

}  // namespace sedma
