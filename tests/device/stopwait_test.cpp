// The stop signals' self-pipe and the wait that ends at a stop signal: each
// front end catches its own signals and leaves the rest as they were.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <thread>

#include "device/stopsignals.h"
#include "device/stopwait.h"

namespace sedma {
namespace {

using namespace std::chrono_literals;

bool Caught(int signalNumber) {
  struct sigaction now {};
  ::sigaction(signalNumber, nullptr, &now);
  return now.sa_handler != SIG_DFL && now.sa_handler != SIG_IGN;
}

TEST(StopSignals, EachFrontEndCatchesItsOwnAndPutsTheOthersBack) {
  struct Case {
    const char* name;
    const std::vector<int>* set;
    bool pipeCaught;
  };
  for (const Case& c : {Case{"terminal", &kTerminalStopSignals, true}, Case{"window", &kWindowStopSignals, false}}) {
    {
      StopSignals stops(*c.set);
      for (int number : {SIGINT, SIGTERM, SIGHUP}) EXPECT_TRUE(Caught(number)) << c.name << " " << number;
      EXPECT_EQ(Caught(SIGPIPE), c.pipeCaught) << c.name;
      EXPECT_EQ(stops.Received(), 0);
      EXPECT_NO_THROW(stops.ThrowIfStopped());
    }
    for (int number : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) EXPECT_FALSE(Caught(number)) << c.name << " " << number;
  }
}

TEST(StopSignals, TheFirstSignalIsKeptAndThePipeStaysReadable) {
  StopSignals stops;
  ::raise(SIGHUP);
  ::raise(SIGTERM);
  EXPECT_EQ(stops.Received(), SIGHUP);
  char byte = 0;
  EXPECT_EQ(::read(stops.WakeFd(), &byte, 1), 1);
  try {
    stops.ThrowIfStopped();
    ADD_FAILURE() << "no stop";
  } catch (const StoppedBySignal& stop) {
    EXPECT_EQ(stop.signalNumber, SIGHUP);
  }
}

// A wait that would last a minute ends at a signal sent from elsewhere.
TEST(StopWaiter, ALongWaitEndsAtAStopSignal) {
  StopSignals stops;
  StopWaiter waiter(stops);
  std::thread sender([] {
    std::this_thread::sleep_for(30ms);
    ::kill(::getpid(), SIGTERM);
  });
  try {
    WaitWithoutInput(
        &waiter, WaitClock::now() + 60s, [] { return false; }, WaitClock::now());
    ADD_FAILURE() << "the wait ran to its deadline";
  } catch (const StoppedBySignal& stop) {
    EXPECT_EQ(stop.signalNumber, SIGTERM);
  }
  sender.join();
}

// Work posted to the loop (an engine's notice, from its own thread) is served
// inside the wait; a key waiting on the loop's input and the timer's tick are
// left for the next message pass.
TEST(StopWaiter, ServesPostedWorkButNeitherInputNorTheTimer) {
  StopSignals stops;
  EventLoop loop;
  int keys[2];
  ASSERT_EQ(::pipe(keys), 0);
  bool keyRead = false;
  loop.WatchInput(keys[0], [&] {
    char byte;
    keyRead = ::read(keys[0], &byte, 1) == 1;
  });
  ASSERT_EQ(::write(keys[1], "a", 1), 1);
  int ticks = 0;
  loop.StartTimer(1ms, [&] { ++ticks; });
  StopWaiter waiter(stops, &loop);
  std::atomic<bool> served{false};
  std::thread engine([&loop, &served] {
    std::this_thread::sleep_for(20ms);
    loop.Post([&served] { served = true; });
  });
  // Ends as soon as the notice has been served; a wait that does not serve it
  // runs to its deadline.
  WaitWithoutInput(
      &waiter, WaitClock::now() + 5s, [&] { return served.load(); }, WaitClock::now());
  engine.join();
  EXPECT_TRUE(served);
  EXPECT_FALSE(keyRead);
  EXPECT_EQ(ticks, 0);
  loop.ProcessMessages();
  EXPECT_TRUE(keyRead);
  EXPECT_EQ(ticks, 1);
  loop.UnwatchInput(keys[0]);
  ::close(keys[0]);
  ::close(keys[1]);
}

// Without a signal it waits as the device's waits do: until the deadline, or
// until what it looks at has finished, looked at from firstLook on.
TEST(StopWaiter, WithoutASignalEndsAsTheDevicesWaitsDo) {
  StopSignals stops;
  StopWaiter waiter(stops);
  const auto start = WaitClock::now();
  WaitWithoutInput(&waiter, 30ms);
  EXPECT_GE(WaitClock::now() - start, 30ms);

  int looks = 0;
  const auto firstLook = WaitClock::now() + 20ms;
  WaitWithoutInput(
      &waiter, WaitClock::now() + 60s,
      [&] {
        EXPECT_GE(WaitClock::now(), firstLook) << "looked at before firstLook";
        return ++looks == 3;
      },
      firstLook);
  EXPECT_EQ(looks, 3);
}

}  // namespace
}  // namespace sedma
