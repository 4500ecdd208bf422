// The stop signals' Windows side, in a console (the tests run in one): Ctrl+C
// is caught, sets the wake for good and ends the waits with StoppedBySignal,
// and the handler is gone with the StopSignals object.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <thread>

#include "device/stopsignals.h"
#include "device/stopwait.h"
#include "runtime/eventloop.h"
#include "runtime/windows/nativehandle.h"

namespace sedma {
namespace {

using namespace std::chrono_literals;

bool Set(WaitHandle handle) { return ::WaitForSingleObject(NativeHandle(handle), 0) == WAIT_OBJECT_0; }

TEST(StopSignalsWindows, CtrlCEndsALongWaitAndTheWakeStaysSet) {
  ASSERT_NE(::GetConsoleWindow(), nullptr) << "no console: run through tests/device/windows/in-console.sh";
  StopSignals stops;
  EventLoop loop;
  StopWaiter waiter(stops, &loop);
  EXPECT_FALSE(Set(stops.WakeFd()));
  std::thread sender([] {
    std::this_thread::sleep_for(50ms);
    ::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
  });
  try {
    WaitWithoutInput(
        &waiter, WaitClock::now() + 60s, [] { return false; }, WaitClock::now());
    ADD_FAILURE() << "the wait ran to its deadline";
  } catch (const StoppedBySignal& stop) {
    EXPECT_EQ(stop.signalNumber, kStopInterrupt);
  }
  sender.join();
  EXPECT_EQ(stops.Received(), kStopInterrupt);
  EXPECT_TRUE(Set(stops.WakeFd()));
  EXPECT_TRUE(Set(stops.WakeFd())) << "the wake is taken by a look";
  EXPECT_THROW(stops.ThrowIfStopped(), StoppedBySignal);
}

// The terminal's loop watches the wake as an input: a Ctrl+C during a wait for
// messages unwinds it, as a signal does on POSIX.
TEST(StopSignalsWindows, CtrlCReachesTheLoopsWatcherOfTheWake) {
  ASSERT_NE(::GetConsoleWindow(), nullptr) << "no console: run through tests/device/windows/in-console.sh";
  StopSignals stops;
  EventLoop loop;
  loop.WatchInput(stops.WakeFd(), [&stops] { stops.ThrowIfStopped(); });
  std::thread sender([] {
    std::this_thread::sleep_for(50ms);
    ::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
  });
  loop.SetWaitLimit(20s);
  EXPECT_THROW(loop.WaitForMessages(), StoppedBySignal);
  sender.join();
  loop.UnwatchInput(stops.WakeFd());
}

}  // namespace
}  // namespace sedma
