#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

#include "runtime/eventloop.h"

namespace sedma::test {
namespace {

TEST(EventLoop, WorkPostedFromAnotherThreadWakesTheWait) {
  EventLoop loop;
  bool done = false;
  std::thread engine([&loop, &done] { loop.Post([&done] { done = true; }); });
  while (!done) loop.WaitForMessages();
  engine.join();
  EXPECT_TRUE(done);
}

TEST(EventLoop, TheTimerTicksUntilStopped) {
  EventLoop loop;
  int ticks = 0;
  loop.StartTimer(std::chrono::milliseconds(1), [&] {
    if (++ticks == 3) loop.StopTimer();
  });
  while (ticks < 3) loop.WaitForMessages();
  loop.ProcessMessages();
  EXPECT_EQ(ticks, 3);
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
  loop.WaitForMessages();
  EXPECT_EQ(got, "k");
  ::close(fds[0]);
  ::close(fds[1]);
}

}  // namespace
}  // namespace sedma::test
