// The event loop's Windows side: work posted from another thread wakes the
// wait, an event set from another thread reaches its watcher, and the one wait
// says of every handle whether it was ready.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <optional>
#include <thread>

#include "runtime/eventloop.h"
#include "runtime/readywait.h"
#include "runtime/windows/nativehandle.h"

namespace sedma::test {
namespace {

using namespace std::chrono_literals;

// An event of the test's own, closed at the end.
struct Event {
  explicit Event(bool manualReset) : handle(::CreateEventW(nullptr, manualReset, FALSE, nullptr)) {}
  ~Event() { ::CloseHandle(handle); }
  WaitHandle Watched() const { return ToWaitHandle(handle); }
  HANDLE handle;
};

// Sets its event after a long time, so that a wait nothing else ends fails
// the test instead of hanging it; it does not use Post, which is under test.
class Watchdog {
 public:
  Watchdog(EventLoop& loop, std::chrono::seconds after) : loop_(loop) {
    loop_.WatchInput(event_.Watched(), [this] {
      fired = true;
      ::ResetEvent(event_.handle);
    });
    thread_ = std::thread([this, after] {
      if (::WaitForSingleObject(cancel_.handle, static_cast<DWORD>(after.count() * 1000)) == WAIT_TIMEOUT) {
        ::SetEvent(event_.handle);
      }
    });
  }
  ~Watchdog() {
    ::SetEvent(cancel_.handle);
    thread_.join();
    loop_.UnwatchInput(event_.Watched());
  }
  bool fired = false;

 private:
  EventLoop& loop_;
  Event event_{true};
  Event cancel_{true};
  std::thread thread_;
};

TEST(EventLoopWindows, WorkPostedFromAnotherThreadWakesTheWait) {
  EventLoop loop;
  Watchdog watchdog(loop, 20s);
  bool done = false;
  std::optional<std::thread::id> ranOn;
  std::thread engine([&loop, &done, &ranOn] {
    std::this_thread::sleep_for(100ms);
    loop.Post([&done, &ranOn] {
      done = true;
      ranOn = std::this_thread::get_id();
    });
  });
  while (!done && !watchdog.fired) loop.WaitForMessages();
  engine.join();
  ASSERT_TRUE(done);
  EXPECT_FALSE(watchdog.fired) << "the posted work did not wake the wait";
  EXPECT_EQ(*ranOn, std::this_thread::get_id()) << "the work ran off the main thread";
}

TEST(EventLoopWindows, AnEventSetElsewhereIsHandedToItsWatcherAndNothingBefore) {
  EventLoop loop;
  Event input(true);
  int handed = 0;
  loop.WatchInput(input.Watched(), [&] {
    ++handed;
    ::ResetEvent(input.handle);
  });
  loop.ProcessMessages();
  EXPECT_EQ(handed, 0) << "nothing was set: ProcessMessages returns at once";
  std::thread setter([&input] {
    std::this_thread::sleep_for(50ms);
    ::SetEvent(input.handle);
  });
  // Bounded, so that an input the loop does not watch fails here.
  loop.SetWaitLimit(10s);
  loop.WaitForMessages();
  setter.join();
  EXPECT_EQ(handed, 1);
  loop.UnwatchInput(input.Watched());
}

TEST(ReadyWaitWindows, SaysOfEachHandleWhetherItWasReady) {
  Event first(true), second(true), third(true);
  const std::vector<WaitHandle> handles = {first.Watched(), kNoWaitHandle, second.Watched(), third.Watched()};
  EXPECT_EQ(WaitForReady(handles, 20), (std::vector<bool>{false, false, false, false})) << "none set: a time-out";
  ::SetEvent(second.handle);
  ::SetEvent(third.handle);
  EXPECT_EQ(WaitForReady(handles, -1), (std::vector<bool>{false, false, true, true}));
  WakeSignal wake;
  wake.Raise();
  EXPECT_EQ(WaitForReady({wake.Handle()}, 0), std::vector<bool>{true});
  wake.Raise();
  wake.Clear();
  EXPECT_EQ(WaitForReady({wake.Handle()}, 0), std::vector<bool>{false}) << "cleared";
}

}  // namespace
}  // namespace sedma::test
