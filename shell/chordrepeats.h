#pragma once
// A braille chord held down repeats its last key on X: a release and a press
// stamped with the same moment. Qt marks the pair as a repeat only when the
// press has already arrived as it handles the release; when it has not, the
// release looks real, and each repeat typed the chord's letter again (eight
// letters for a chord held 1.5 s). So a chord key's release is held back
// until the next key event, or a moment: a press of the same key stamped
// with the same moment shows that both halves were a repeat, and the release
// is dropped. Presses and other keys go on as they come. While a blocking
// wait leaves the keys queued, the moment is not up: the next key decides.
#include <functional>
#include <optional>

#include <QEvent>
#include <QTimer>

#include "keyboard/keyboardinput.h"

namespace sedma {

class ChordKeyRepeats {
 public:
  // release handles a release that turned out real; keysQueued says whether
  // key events wait in the queue meanwhile (a blocking wait).
  ChordKeyRepeats(std::function<void(int virtualKey, ShiftState shift)> release, std::function<bool()> keysQueued);

  // A chord key's release: held back.
  void HoldBack(int virtualKey, ShiftState shift, quint64 timestamp);
  // Before any other key event is handled: the press that makes the release
  // held back a repeat drops it (the key stays down, and the press goes on as
  // a repeated key down); any other event has it handled first.
  void BeforeKey(QEvent::Type type, int virtualKey, quint64 timestamp);
  // The window lost the keyboard: a release held back is handled now.
  void Flush();

 private:
  struct Release {
    int virtualKey;
    ShiftState shift;
    quint64 timestamp;
  };
  std::function<void(int, ShiftState)> release_;
  std::function<bool()> keysQueued_;
  std::optional<Release> heldBack_;
  QTimer due_;
};

}  // namespace sedma
