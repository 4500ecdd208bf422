#pragma once
// The device's message pump on the Qt event loop: waits block in the loop
// (no processor time while idle), engine threads post queued calls to the GUI
// thread, and the one timer is the main window's Timer. The blocking waits
// (clicks, beep, pauses) run the loop too, without user input.
#include <functional>
#include <map>
#include <vector>

#include <QObject>
#include <QTimer>

#include "runtime/blockingwait.h"
#include "runtime/messagepump.h"

namespace sedma {

class QtMessagePump : public MessagePump, public BlockingWaiter {
 public:
  // timer is the main window's Timer (PlayTones times its tones with it).
  // The pump serves the blocking waits of the session it is given to
  // (DeviceSession::SetWaiter).
  explicit QtMessagePump(QTimer& timer);
  ~QtMessagePump() override;
  QtMessagePump(const QtMessagePump&) = delete;
  QtMessagePump& operator=(const QtMessagePump&) = delete;

  void ProcessMessages() override;
  void WaitForMessages() override;
  void Post(std::function<void()> work) override;
  void StartTimer(std::chrono::milliseconds interval, std::function<void()> tick) override;
  void StopTimer() override;
  AlarmId SetAlarm(std::chrono::milliseconds delay, std::function<void()> ring) override;
  void CancelAlarm(AlarmId id) override;

  // Serves accessibility requests, painting and posted notifications until
  // finished() or the deadline; keys, mouse and the window's close stay queued
  // in Qt, and the timer's tick and menu commands are held back (see below).
  void WaitWithoutInput(WaitClock::time_point deadline, const std::function<bool()>& finished,
                        WaitClock::time_point firstLook) override;
  // The key poll's click: Qt cannot look at a key it holds back, so this wait
  // lets the keys in, to the window's handlers as in a message pass, and
  // ends once keyIn() holds or a menu command waits for the next pass. The
  // timer's tick and menu commands are held back as in any blocking wait.
  void WaitUntilKey(WaitClock::time_point deadline, const std::function<bool()>& finished,
                    WaitClock::time_point firstLook, const std::function<bool()>& keyIn) override;
  bool InBlockingWait() const { return blockingWaits_ > 0; }
  // A wait of the device's (for a text to be spoken, a tone, a key, a pause)
  // is on the stack: whatever the window receives now arrives inside it.
  bool InWait() const { return waits_ > 0; }
  // Runs work now, or, inside a blocking wait, at the first message pass after
  // it: for what reaches the window by other ways than input (a menu command
  // that a screen reader activates).
  void RunPastBlockingWait(std::function<void()> work);

 private:
  void Tick();
  // Both blocking waits; keys are let in when keyIn is given.
  void Wait(WaitClock::time_point deadline, const std::function<bool()>& finished, WaitClock::time_point firstLook,
            const std::function<bool()>& keyIn);

  QTimer& timer_;
  // Receives the posted calls; lives on the GUI thread.
  QObject receiver_;
  std::function<void()> tick_;
  int blockingWaits_ = 0;
  // Message passes under way, blocking or not.
  int waits_ = 0;
  // A tick that fell inside a blocking wait, due at the next message pass as
  // the device's timer message would be.
  bool tickHeldBack_ = false;
  // Counts the timer's starts and stops: a held-back tick belongs to one run.
  unsigned timerRun_ = 0;
  // How many blocking waits were under way when the timer was started.
  int timerStartDepth_ = 0;
  std::vector<std::function<void()>> heldBack_;
  // Each alarm is a single-shot timer of Qt's, children of receiver_.
  std::map<AlarmId, QTimer*> alarms_;
  AlarmId lastAlarm_ = 0;
};

}  // namespace sedma
