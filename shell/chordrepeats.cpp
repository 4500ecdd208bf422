#include "shell/chordrepeats.h"

namespace sedma {
namespace {

// The two halves of a repeat leave the X server together; this is ample for
// the press to follow the release through Qt's queue, and short beside a
// typist's next chord.
constexpr int kRepeatPressWithinMs = 40;

}  // namespace

ChordKeyRepeats::ChordKeyRepeats(std::function<void(int, ShiftState)> release, std::function<bool()> keysQueued)
    : release_(std::move(release)), keysQueued_(std::move(keysQueued)) {
  due_.setSingleShot(true);
  due_.setInterval(kRepeatPressWithinMs);
  QObject::connect(&due_, &QTimer::timeout, [this] {
    // The press of a repeat may be queued behind the wait.
    if (keysQueued_()) {
      due_.start();
      return;
    }
    Flush();
  });
}

void ChordKeyRepeats::HoldBack(int virtualKey, ShiftState shift, quint64 timestamp) {
  Flush();
  heldBack_ = Release{virtualKey, shift, timestamp};
  due_.start();
}

void ChordKeyRepeats::BeforeKey(QEvent::Type type, int virtualKey, quint64 timestamp) {
  if (!heldBack_) return;
  if (type == QEvent::KeyPress && heldBack_->virtualKey == virtualKey && heldBack_->timestamp == timestamp) {
    heldBack_.reset();
    due_.stop();
    return;
  }
  Flush();
}

void ChordKeyRepeats::Flush() {
  due_.stop();
  if (!heldBack_) return;
  Release release = *heldBack_;
  heldBack_.reset();
  release_(release.virtualKey, release.shift);
}

}  // namespace sedma
