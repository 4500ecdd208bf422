#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "runtime/eventloop.h"
#include "speech/answeralarm.h"

namespace sedma::test {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Handles messages until done or until the limit has passed, so that a ring
// that never comes fails the test instead of hanging it.
void WaitUntil(EventLoop& loop, const bool& done, Clock::duration limit) {
  const auto giveUp = Clock::now() + limit;
  loop.SetWaitLimit(milliseconds(50));
  while (!done && Clock::now() < giveUp) loop.WaitForMessages();
  loop.SetWaitLimit(std::nullopt);
}

TEST(AnswerAlarm, RingsOnTheMainThreadAfterItsDelay) {
  EventLoop loop;
  const auto delay = milliseconds(200);
  bool rang = false;
  std::optional<std::thread::id> ringThread;
  Clock::time_point rangAt;
  const auto armedAt = Clock::now();
  AnswerAlarm alarm(loop, delay, [&] {
    rang = true;
    ringThread = std::this_thread::get_id();
    rangAt = Clock::now();
  });
  WaitUntil(loop, rang, std::chrono::seconds(20));
  ASSERT_TRUE(rang) << "the alarm never rang";
  EXPECT_EQ(*ringThread, std::this_thread::get_id()) << "rang on the alarm's own thread";
  EXPECT_GE(rangAt - armedAt, delay) << "rang before its delay";
}

TEST(AnswerAlarm, AnAlarmDestroyedInTimeNeverRings) {
  EventLoop loop;
  bool rang = false;
  {
    AnswerAlarm alarm(loop, milliseconds(100), [&rang] { rang = true; });
  }
  // Well past the delay: a ring posted by a thread left running would be here.
  const bool never = false;
  WaitUntil(loop, never, milliseconds(300));
  EXPECT_FALSE(rang);
}

}  // namespace
}  // namespace sedma::test
