// The blocking waits without a front end's waiter (a null one): what they
// wait for is looked at only from the first look on, and a wait with nothing
// to look at lasts to its deadline.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "runtime/blockingwait.h"

namespace sedma::test {
namespace {

using std::chrono::milliseconds;

struct LookCase {
  const char* name;
  milliseconds firstLook;   // from the start of the wait
  milliseconds finishesAt;  // what is waited for holds from then on
  milliseconds deadline;
  bool returnsFinished;
};

TEST(BlockingWait, LooksOnlyFromTheFirstLookAndEndsWhenFinishedOrAtTheDeadline) {
  const LookCase cases[] = {
      {"finished long before the first look", milliseconds(40), milliseconds(0), milliseconds(2000), true},
      {"finished after the first look", milliseconds(20), milliseconds(60), milliseconds(2000), true},
      {"no first look: looked at from the start", milliseconds(0), milliseconds(30), milliseconds(2000), true},
      {"never finished: the deadline ends it", milliseconds(20), milliseconds(100000), milliseconds(80), false},
      {"first look beyond the deadline", milliseconds(500), milliseconds(0), milliseconds(50), false},
  };
  for (const LookCase& c : cases) {
    SCOPED_TRACE(c.name);
    const WaitClock::time_point start = WaitClock::now();
    std::optional<WaitClock::time_point> firstCall;
    bool finished = false;
    WaitWithoutInput(
        nullptr, start + c.deadline,
        [&] {
          const WaitClock::time_point now = WaitClock::now();
          if (!firstCall) firstCall = now;
          finished = now - start >= c.finishesAt;
          return finished;
        },
        c.firstLook > milliseconds(0) ? start + c.firstLook : WaitClock::time_point{});
    const WaitClock::time_point end = WaitClock::now();
    if (firstCall) {
      EXPECT_GE(*firstCall, start + c.firstLook) << "looked before the first look";
    }
    EXPECT_EQ(finished, c.returnsFinished);
    if (!c.returnsFinished) {
      EXPECT_GE(end, start + c.deadline);
    }
  }
}

TEST(BlockingWait, WithNothingToLookAtItLastsToItsDeadline) {
  const WaitClock::time_point start = WaitClock::now();
  WaitWithoutInput(nullptr, milliseconds(35));
  EXPECT_GE(WaitClock::now(), start + milliseconds(35));
  const WaitClock::time_point second = WaitClock::now();
  WaitFor(nullptr, milliseconds(35), [] { return false; });
  EXPECT_GE(WaitClock::now(), second + milliseconds(35));
}

// The key poll's click in silence: a key already in ends it before it
// begins (a wait of a minute that did not look would hang the test).
TEST(BlockingWait, AKeyAlreadyInEndsTheWaitOfTheKeyPoll) {
  int looks = 0;
  WaitFor(nullptr, std::chrono::minutes(1), [&] { return ++looks > 0; });
  EXPECT_EQ(looks, 1);
}

}  // namespace
}  // namespace sedma::test
