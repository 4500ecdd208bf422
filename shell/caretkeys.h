#pragma once
// Whether a screen reader takes the key pressed last for one that moves a text
// caret: after such a key it reads out the character or the line at the caret
// when it hears that the caret moved, as if the player had moved it there.
#include <QObject>

namespace sedma {

class CaretKeyWatch : public QObject {
 public:
  // Watches every key pressed in the application.
  explicit CaretKeyWatch(QObject* parent = nullptr);

  // An arrow, Home, End, Page Up or Page Down, with or without modifiers;
  // the modifiers pressed since do not count.
  bool LastMovesCaret() const { return lastMovesCaret_; }

  // The keys that count, in Qt's key codes.
  static bool MovesCaret(int qtKey);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool lastMovesCaret_ = false;
};

}  // namespace sedma
