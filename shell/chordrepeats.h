#pragma once
// A braille chord held down repeats its last key on X: a release and a press
// stamped with the same moment. Qt marks the pair as a repeat only when the
// press has already arrived as it handles the release; when it has not, the
// release looks real, and each repeat typed the chord's letter again (eight
// letters for a chord held 1.5 s). A press stamped with the moment of the
// release just before it, of the same key, shows that both were a repeat:
// when that release typed, the chord's keys type nothing more until one is
// pressed for real. The chord's letter comes with the first release that Qt
// does not mark as a repeat (on X that may be the first repeat, as the
// keyboard starts repeating; on Wayland, where Qt marks every repeat, the
// real release), and only then.
#include <QtGlobal>

namespace sedma {

class ChordKeyRepeats {
 public:
  // A chord key goes down.
  void Pressed(int virtualKey, quint64 timestamp);
  // A chord key comes up, markedAsRepeat when Qt knows it for one (such a
  // release types nothing): true when its release is to type the chord.
  bool ReleaseTypes(int virtualKey, quint64 timestamp, bool markedAsRepeat);

 private:
  int lastReleased_ = -1;
  quint64 lastReleasedAt_ = 0;
  bool lastReleaseTyped_ = false;
  // The keys held are repeating: the chord has typed already.
  bool repeating_ = false;
};

}  // namespace sedma
