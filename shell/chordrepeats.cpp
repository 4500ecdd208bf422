/*
 * Compares each press with the release stored just before it, so calls must follow event order.
 */
#include "shell/chordrepeats.h"

namespace sedma {

void ChordKeyRepeats::Pressed(int virtualKey, quint64 timestamp) {
  const bool repeat = virtualKey == lastReleased_ && timestamp == lastReleasedAt_;
  // Later repeats keep it set, though their releases typed nothing.
  repeating_ = repeat && (repeating_ || lastReleaseTyped_);
}

bool ChordKeyRepeats::ReleaseTypes(int virtualKey, quint64 timestamp, bool markedAsRepeat) {
  lastReleased_ = virtualKey;
  lastReleasedAt_ = timestamp;
  lastReleaseTyped_ = !markedAsRepeat && !repeating_;
  return lastReleaseTyped_;
}

}  // namespace sedma
