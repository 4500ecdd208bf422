#pragma once
// The waits that handle no input: a click or the beep played to its end, the
// pause before a punctuation mark. A front end may serve everything else
// meanwhile (the window answers a screen reader and paints); without one they
// sleep. The key poll's click is the one wait that a key ends early.
#include <chrono>
#include <functional>

namespace sedma {

using WaitClock = std::chrono::steady_clock;

// How often a wait looks whether what it waits for has finished.
constexpr std::chrono::milliseconds kBlockingWaitStep{10};

class BlockingWaiter {
 public:
  virtual ~BlockingWaiter() = default;
  // Returns once finished() holds (looked at from firstLook on, every
  // kBlockingWaitStep; an empty one never does) or the deadline has passed.
  // Nothing wakes the wait before firstLook: a sound of known length is not
  // looked at while it surely plays. No key, menu command or timer tick may
  // be handled inside: they wait for the next message pass.
  virtual void WaitWithoutInput(WaitClock::time_point deadline, const std::function<bool()>& finished,
                                WaitClock::time_point firstLook) = 0;
  // The wait for the key poll's click: as WaitWithoutInput, but it ends as
  // soon as a key comes, so that the poll takes it at once while the click
  // plays on. keyIn() says whether one is in (looked at from the start and
  // whenever the wait wakes); a front end also ends the wait when a key
  // arrives from its keyboard. By default only keyIn() is looked at, first.
  virtual void WaitUntilKey(WaitClock::time_point deadline, const std::function<bool()>& finished,
                            WaitClock::time_point firstLook, const std::function<bool()>& keyIn);
  // A wait of a known length from now with nothing to look at (a click in
  // silence, the pause before a punctuation mark): WaitUntilKey given keyIn,
  // WaitWithoutInput otherwise, to now + length. A waiter whose waits last no
  // time need not read the clock.
  virtual void WaitFor(std::chrono::microseconds length, const std::function<bool()>& keyIn);
};

// The waits on the waiter of the device that waits (its front end's), or
// slept through in steps when waiter is null.
void WaitWithoutInput(BlockingWaiter* waiter, WaitClock::time_point deadline,
                      const std::function<bool()>& finished = {}, WaitClock::time_point firstLook = {});
void WaitWithoutInput(BlockingWaiter* waiter, std::chrono::microseconds length);
// The key poll's click (BlockingWaiter::WaitUntilKey); without a waiter it
// looks at keyIn() first, then sleeps as WaitWithoutInput.
void WaitUntilKey(BlockingWaiter* waiter, WaitClock::time_point deadline, const std::function<bool()>& finished,
                  WaitClock::time_point firstLook, const std::function<bool()>& keyIn);
// BlockingWaiter::WaitFor, or as WaitUntilKey given keyIn and WaitWithoutInput
// otherwise without a waiter.
void WaitFor(BlockingWaiter* waiter, std::chrono::microseconds length, const std::function<bool()>& keyIn = {});

}  // namespace sedma
