#include <gtest/gtest.h>

#include "runtime/eventloop.h"
#include "speech/answeralarm.h"

namespace sedma::test {
namespace {

TEST(AnswerAlarm, RingsOnTheMainThreadAfterItsDelay) {
  EventLoop loop;
  bool rang = false;
  AnswerAlarm alarm(loop, std::chrono::milliseconds(1), [&rang] { rang = true; });
  while (!rang) loop.WaitForMessages();
  EXPECT_TRUE(rang);
}

TEST(AnswerAlarm, AnAlarmDestroyedInTimeNeverRings) {
  EventLoop loop;
  bool rang = false;
  { AnswerAlarm alarm(loop, std::chrono::hours(1), [&rang] { rang = true; }); }
  loop.ProcessMessages();
  EXPECT_FALSE(rang);
}

}  // namespace
}  // namespace sedma::test
