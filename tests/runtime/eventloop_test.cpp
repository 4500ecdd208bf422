#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "runtime/eventloop.h"

namespace sedma::test {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Wakes the loop through an input of its own after a long time, so that a
// wait nothing else ends fails the test instead of hanging it. It does not
// use Post: that is what is under test.
class Watchdog {
 public:
  Watchdog(EventLoop& loop, Clock::duration after) : loop_(loop) {
    if (::pipe(fds_) != 0) throw std::runtime_error("pipe");
    loop_.WatchInput(fds_[0], [this] {
      char c;
      if (::read(fds_[0], &c, 1) == 1) fired = true;
    });
    thread_ = std::thread([this, after] {
      std::unique_lock<std::mutex> lock(mutex_);
      if (!cancel_.wait_for(lock, after, [this] { return cancelled_; })) {
        [[maybe_unused]] auto written = ::write(fds_[1], "!", 1);
      }
    });
  }
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      cancelled_ = true;
    }
    cancel_.notify_one();
    thread_.join();
    loop_.UnwatchInput(fds_[0]);
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  bool fired = false;

 private:
  EventLoop& loop_;
  int fds_[2];
  std::mutex mutex_;
  std::condition_variable cancel_;
  bool cancelled_ = false;
  std::thread thread_;
};

TEST(EventLoop, WorkPostedFromAnotherThreadWakesTheWait) {
  EventLoop loop;
  Watchdog watchdog(loop, std::chrono::seconds(20));
  bool done = false;
  std::optional<std::thread::id> ranOn;
  std::thread engine([&loop, &done, &ranOn] {
    // Most likely the main thread is asleep in the wait by now; either way the
    // work must run.
    std::this_thread::sleep_for(milliseconds(100));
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

TEST(EventLoop, TheTimerTicksAfterEachIntervalUntilStopped) {
  EventLoop loop;
  Watchdog watchdog(loop, std::chrono::seconds(20));
  const auto interval = milliseconds(40);
  std::vector<Clock::duration> tickedAfter;
  std::vector<std::thread::id> tickThreads;
  const auto startedAt = Clock::now();
  loop.StartTimer(interval, [&] {
    tickedAfter.push_back(Clock::now() - startedAt);
    tickThreads.push_back(std::this_thread::get_id());
    if (tickedAfter.size() == 3) loop.StopTimer();
  });
  while (tickedAfter.size() < 3 && !watchdog.fired) loop.WaitForMessages();
  ASSERT_EQ(tickedAfter.size(), 3u) << "the timer stopped ticking";
  for (std::size_t i = 0; i < tickedAfter.size(); ++i) {
    EXPECT_GE(tickedAfter[i], interval * static_cast<int>(i + 1)) << "tick " << i << " came early";
    EXPECT_EQ(tickThreads[i], std::this_thread::get_id());
  }
  // Stopped: several intervals pass without a tick.
  const auto quietUntil = Clock::now() + 4 * interval;
  loop.SetWaitLimit(interval);
  while (Clock::now() < quietUntil) loop.WaitForMessages();
  EXPECT_EQ(tickedAfter.size(), 3u) << "the timer ticked after it was stopped";
  EXPECT_FALSE(watchdog.fired);
}

TEST(EventLoop, InputIsHandedToItsWatcher) {
  EventLoop loop;
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::string got;
  loop.WatchInput(fds[0], [&] {
    char c;
    if (::read(fds[0], &c, 1) == 1) got += c;
  });
  loop.ProcessMessages();
  EXPECT_EQ(got, "");  // nothing to read: ProcessMessages returns at once
  ASSERT_EQ(::write(fds[1], "k", 1), 1);
  // Bounded, so that an input the loop does not watch fails here.
  loop.SetWaitLimit(std::chrono::seconds(10));
  loop.WaitForMessages();
  EXPECT_EQ(got, "k");
  ::close(fds[0]);
  ::close(fds[1]);
}

// Several alarms at once, beside the timer: each rings once, in the order of
// its due time, a cancelled one never; and the wait wakes for them by itself.
TEST(EventLoop, AlarmsRingOnceInTheirOrderUnlessCancelled) {
  EventLoop loop;
  Watchdog watchdog(loop, std::chrono::seconds(20));
  std::vector<std::string> rung;
  int ticks = 0;
  loop.StartTimer(milliseconds(20), [&ticks] { ++ticks; });
  loop.SetAlarm(milliseconds(120), [&rung] { rung.push_back("late"); });
  auto cancelled = loop.SetAlarm(milliseconds(60), [&rung] { rung.push_back("cancelled"); });
  loop.SetAlarm(milliseconds(40), [&rung, &loop] {
    rung.push_back("early");
    // Set from a ring: due after the late one.
    loop.SetAlarm(milliseconds(100), [&rung] { rung.push_back("from a ring"); });
  });
  loop.CancelAlarm(cancelled);
  loop.StopTimer();
  while (rung.size() < 3 && !watchdog.fired) loop.WaitForMessages();
  EXPECT_FALSE(watchdog.fired) << "the wait did not wake for an alarm";
  EXPECT_EQ(rung, (std::vector<std::string>{"early", "late", "from a ring"}));
  EXPECT_EQ(ticks, 0);
  loop.CancelAlarm(cancelled);  // long gone: no error
}

}  // namespace
}  // namespace sedma::test
