#include "shell/qtmessagepump.h"

#include <algorithm>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>

namespace sedma {

QtMessagePump::QtMessagePump(QTimer& timer) : timer_(timer) {
  // Tone durations matter to the ear: a coarse timer would stretch them.
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setSingleShot(false);
  QObject::connect(&timer_, &QTimer::timeout, &receiver_, [this] {
    // Only a timer that was running when the wait began is held back: one
    // started inside it (a tone that something inside plays) must tick there,
    // or that tone would wait for ever.
    if (blockingWaits_ > timerStartDepth_) {
      tickHeldBack_ = true;
      return;
    }
    Tick();
  });
}

QtMessagePump::~QtMessagePump() = default;

void QtMessagePump::Tick() {
  // The tick may start the timer again with a new tick: call a copy.
  std::function<void()> tick = tick_;
  if (tick) tick();
}

namespace {

// Counts a message pass for as long as it lasts.
struct WaitCount {
  explicit WaitCount(int& count) : count_(count) { ++count_; }
  ~WaitCount() { --count_; }
  WaitCount(const WaitCount&) = delete;
  WaitCount& operator=(const WaitCount&) = delete;
  int& count_;
};

}  // namespace

void QtMessagePump::ProcessMessages() {
  const WaitCount counted(waits_);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtMessagePump::WaitForMessages() {
  const WaitCount counted(waits_);
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void QtMessagePump::Post(std::function<void()> work) {
  QMetaObject::invokeMethod(&receiver_, std::move(work), Qt::QueuedConnection);
}

void QtMessagePump::StartTimer(std::chrono::milliseconds interval, std::function<void()> tick) {
  tick_ = std::move(tick);
  tickHeldBack_ = false;
  ++timerRun_;
  timerStartDepth_ = blockingWaits_;
  timer_.start(static_cast<int>(std::min<std::chrono::milliseconds::rep>(interval.count(), INT32_MAX)));
}

void QtMessagePump::StopTimer() {
  timer_.stop();
  tickHeldBack_ = false;
  ++timerRun_;
}

QtMessagePump::AlarmId QtMessagePump::SetAlarm(std::chrono::milliseconds delay, std::function<void()> ring) {
  const AlarmId id = ++lastAlarm_;
  auto* timer = new QTimer(&receiver_);
  timer->setSingleShot(true);
  QObject::connect(timer, &QTimer::timeout, &receiver_, [this, id, ring = std::move(ring)] {
    auto found = alarms_.find(id);
    if (found == alarms_.end()) return;
    found->second->deleteLater();  // inside its own signal
    alarms_.erase(found);
    ring();
  });
  alarms_.emplace(id, timer);
  timer->start(static_cast<int>(std::min<std::chrono::milliseconds::rep>(delay.count(), INT32_MAX)));
  return id;
}

void QtMessagePump::CancelAlarm(AlarmId id) {
  auto found = alarms_.find(id);
  if (found == alarms_.end()) return;
  delete found->second;
  alarms_.erase(found);
}

void QtMessagePump::WaitWithoutInput(WaitClock::time_point deadline, const std::function<bool()>& finished,
                                     WaitClock::time_point firstLook) {
  Wait(deadline, finished, firstLook, {});
}

void QtMessagePump::WaitUntilKey(WaitClock::time_point deadline, const std::function<bool()>& finished,
                                 WaitClock::time_point firstLook, const std::function<bool()>& keyIn) {
  Wait(deadline, finished, firstLook, keyIn);
}

void QtMessagePump::Wait(WaitClock::time_point deadline, const std::function<bool()>& finished,
                         WaitClock::time_point firstLook, const std::function<bool()>& keyIn) {
  const WaitCount counted(waits_);
  ++blockingWaits_;
  const QEventLoop::ProcessEventsFlags flags =
      QEventLoop::WaitForMoreEvents | (keyIn ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
  const std::size_t heldBefore = heldBack_.size();
  // Wakes the loop when the next look is due; whatever else arrives meanwhile
  // is served at once.
  QTimer wake;
  wake.setTimerType(Qt::PreciseTimer);
  wake.setSingleShot(true);
  // With nothing to look at, the wait wakes only at its deadline.
  if (!finished) firstLook = deadline;
  for (;;) {
    WaitClock::time_point now = WaitClock::now();
    if (keyIn && (keyIn() || heldBack_.size() > heldBefore)) break;
    if (now >= firstLook && finished && finished()) break;
    if (now >= deadline) break;
    auto next = now < firstLook ? std::min(firstLook, deadline) - now
                                : std::min<WaitClock::duration>(deadline - now, kBlockingWaitStep);
    wake.start(static_cast<int>(
        std::max<std::chrono::milliseconds::rep>(1, std::chrono::ceil<std::chrono::milliseconds>(next).count())));
    QCoreApplication::processEvents(flags);
  }
  --blockingWaits_;
  if (tickHeldBack_ && blockingWaits_ <= timerStartDepth_) {
    tickHeldBack_ = false;
    Post([this, run = timerRun_] {
      // Stopped or restarted since: that tick is gone, as a timer message is.
      if (run == timerRun_) Tick();
    });
  }
  if (InBlockingWait()) return;
  // The input held back meanwhile waits inside Qt's connection to the display,
  // which looks at it again only when woken: wake it, so that the next message
  // pass delivers those keys.
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
  std::vector<std::function<void()>> held;
  held.swap(heldBack_);
  for (auto& work : held) Post(std::move(work));
}

void QtMessagePump::RunPastBlockingWait(std::function<void()> work) {
  if (InBlockingWait()) {
    heldBack_.push_back(std::move(work));
  } else {
    work();
  }
}

}  // namespace sedma
