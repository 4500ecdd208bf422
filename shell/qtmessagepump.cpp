#include "shell/qtmessagepump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>

namespace sedma {

QtMessagePump::QtMessagePump(QTimer& timer) : timer_(timer) {
  // Tone durations matter to the ear: a coarse timer would stretch them.
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setSingleShot(false);
  QObject::connect(&timer_, &QTimer::timeout, &receiver_, [this] {
    // The tick may start the timer again with a new tick: call a copy.
    std::function<void()> tick = tick_;
    if (tick) tick();
  });
}

void QtMessagePump::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void QtMessagePump::WaitForMessages() {
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void QtMessagePump::Post(std::function<void()> work) {
  QMetaObject::invokeMethod(&receiver_, std::move(work), Qt::QueuedConnection);
}

void QtMessagePump::StartTimer(std::chrono::milliseconds interval, std::function<void()> tick) {
  tick_ = std::move(tick);
  timer_.start(static_cast<int>(std::min<std::chrono::milliseconds::rep>(interval.count(), INT32_MAX)));
}

void QtMessagePump::StopTimer() { timer_.stop(); }

}  // namespace sedma
