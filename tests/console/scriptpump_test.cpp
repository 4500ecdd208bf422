// Script mode's message pump: what is posted runs at the next pass, from any
// thread, and the timer and the alarms ring once due, a cancelled alarm never.
#include "console/scriptpump.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace sedma {
namespace {

using namespace std::chrono_literals;

TEST(ScriptPump, RunsPostedWorkAtTheNextPass) {
  ScriptPump pump;
  std::vector<int> ran;
  pump.Post([&] {
    ran.push_back(1);
    pump.Post([&] { ran.push_back(2); });  // posted by the work: the pass after
  });
  EXPECT_TRUE(ran.empty());
  pump.ProcessMessages();
  EXPECT_EQ(ran, std::vector<int>{1});
  pump.ProcessMessages();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST(ScriptPump, WaitForMessagesWakesForWorkFromAnotherThread) {
  ScriptPump pump;
  bool ran = false;
  std::thread engine([&] {
    std::this_thread::sleep_for(20ms);
    pump.Post([&] { ran = true; });
  });
  pump.WaitForMessages();
  engine.join();
  EXPECT_TRUE(ran);
}

TEST(ScriptPump, TheTimerAndTheAlarmsRingOnceDue) {
  ScriptPump pump;
  int ticks = 0;
  std::vector<int> rung;
  pump.StartTimer(10ms, [&] { ++ticks; });
  pump.SetAlarm(5ms, [&] { rung.push_back(1); });
  const auto cancelled = pump.SetAlarm(5ms, [&] { rung.push_back(0); });
  pump.CancelAlarm(cancelled);
  pump.ProcessMessages();
  EXPECT_EQ(ticks, 0) << "not due yet";
  EXPECT_TRUE(rung.empty()) << "not due yet";
  // Nothing is posted: the wait lasts until the alarm, then the timer.
  pump.WaitForMessages();
  EXPECT_EQ(rung, std::vector<int>{1});
  for (int wait = 0; wait < 100 && ticks == 0; ++wait) pump.WaitForMessages();
  pump.StopTimer();
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(rung, std::vector<int>{1});
}

}  // namespace
}  // namespace sedma
