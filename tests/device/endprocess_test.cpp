// Ending at once must not wait for other threads' streams: a thread that
// holds a stream's lock while it waits for input (as the speech service's
// reader does) must not keep the process alive. Each case ends a child
// process and watches it from outside.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>

#include "device/endprocess.h"
#include "device/stopsignals.h"

namespace sedma {
namespace {

enum class HeldLock { None, AnotherStream, Stdout };

struct EndCase {
  const char* name;
  HeldLock held;
  // What the child printed on stdout before it ended and must come out.
  bool printedComesOut;
};

void PrintTo(const EndCase& endCase, std::ostream* out) { *out << endCase.name; }

class EndProcessNowTest : public ::testing::TestWithParam<EndCase> {};

// Whether the child ends within the limit; one that does not is killed.
// status is how it ended.
bool EndsWithin(pid_t child, std::chrono::milliseconds limit, int& status) {
  const auto giveUp = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < giveUp) {
    if (::waitpid(child, &status, WNOHANG) == child) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  return false;
}

// Holds the stream's lock for ever, as a reader waiting on a silent socket.
[[noreturn]] void HoldForEver(std::FILE* stream, int ready) {
  ::flockfile(stream);
  char byte = 1;
  [[maybe_unused]] auto written = ::write(ready, &byte, 1);
  for (;;) ::pause();
}

TEST_P(EndProcessNowTest, EndsAtOnceWithItsStatus) {
  const EndCase& endCase = GetParam();
  int output[2];
  ASSERT_EQ(::pipe(output), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::dup2(output[1], STDOUT_FILENO);
    ::close(output[0]);
    // Fully buffered, as stdout is into a pipe: nothing is written before a flush.
    std::setvbuf(stdout, nullptr, _IOFBF, 4096);
    std::fputs("printed before the end\n", stdout);
    int ready[2];
    if (::pipe(ready) != 0) std::_Exit(99);
    std::FILE* other = std::tmpfile();
    if (endCase.held != HeldLock::None) {
      std::thread(HoldForEver, endCase.held == HeldLock::Stdout ? stdout : other, ready[1]).detach();
      char byte;
      if (::read(ready[0], &byte, 1) != 1) std::_Exit(98);
    }
    EndProcessNow(7);
  }
  ::close(output[1]);

  // A hang shows as a child still running long after it should have ended.
  int status = 0;
  const bool ended = EndsWithin(child, std::chrono::seconds(30), status);
  std::string printed;
  char buffer[256];
  for (ssize_t got; (got = ::read(output[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, got);
  ::close(output[0]);

  ASSERT_TRUE(ended) << endCase.name << ": the process did not end";
  ASSERT_TRUE(WIFEXITED(status)) << endCase.name;
  EXPECT_EQ(WEXITSTATUS(status), 7) << endCase.name;
  if (endCase.printedComesOut) {
    EXPECT_EQ(printed, "printed before the end\n") << endCase.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Locks, EndProcessNowTest,
                         ::testing::Values(EndCase{"no lock held", HeldLock::None, true},
                                           EndCase{"another stream's lock held by a waiting thread",
                                                   HeldLock::AnotherStream, true},
                                           // Its own output may be lost then; ending matters more.
                                           EndCase{"stdout's lock held by another thread", HeldLock::Stdout, false}),
                         [](const ::testing::TestParamInfo<EndCase>& info) {
                           switch (info.param.held) {
                             case HeldLock::None: return std::string("NoLockHeld");
                             case HeldLock::AnotherStream: return std::string("AnotherStreamHeld");
                             case HeldLock::Stdout: return std::string("StdoutHeld");
                           }
                           return std::string();
                         });

// The end tasks (removing what marks this copy as running) run when the
// process ends at once and at exit(), once each, the last added first; one
// taken back does not run.
TEST(EndTasks, RunOnceOnEveryWayOutThatCan) {
  enum class Way { AtOnce, Exit };
  for (Way way : {Way::AtOnce, Way::Exit}) {
    SCOPED_TRACE(static_cast<int>(way));
    int output[2];
    ASSERT_EQ(::pipe(output), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(output[0]);
      int fd = output[1];
      auto say = [fd](char what) { return [fd, what] { [[maybe_unused]] auto put = ::write(fd, &what, 1); }; };
      AddEndTask(say('a'));
      int taken = AddEndTask(say('b'));
      AddEndTask(say('c'));
      RemoveEndTask(taken);
      if (way == Way::AtOnce) EndProcessNow(5);
      std::exit(5);
    }
    ::close(output[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::string ran;
    char buffer[16];
    for (ssize_t got; (got = ::read(output[0], buffer, sizeof buffer)) > 0;) ran.append(buffer, got);
    ::close(output[0]);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 5);
    EXPECT_EQ(ran, "ca");
  }
}

// Once everything is saved, the rest of the shutdown may hang (a platform's
// own teardown waiting on its thread): the process still ends with its status
// within the bound, and a stop signal ends it at once meanwhile, even where
// the program had its own handler (whose loop is gone by then).
TEST(BoundTheShutdown, AHungShutdownEndsWithinTheBoundAndAStopSignalEndsItAtOnce) {
  struct Case {
    const char* what;
    std::chrono::milliseconds bound;
    int signalNumber;  // 0: none sent
  };
  for (Case c : {Case{"hung, no signal", std::chrono::milliseconds(300), 0},
                 Case{"hung, SIGTERM", std::chrono::milliseconds(60000), SIGTERM},
                 Case{"hung, SIGHUP", std::chrono::milliseconds(60000), SIGHUP}}) {
    SCOPED_TRACE(c.what);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const auto started = std::chrono::steady_clock::now();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      // The program's own handler, as the window's stop signals have.
      struct sigaction swallow {};
      swallow.sa_handler = [](int) {};
      sigemptyset(&swallow.sa_mask);
      for (int signalNumber : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(signalNumber, &swallow, nullptr);
      BoundTheShutdown(9, c.bound, kWindowStopSignals);
      char byte = 1;
      [[maybe_unused]] auto written = ::write(ready[1], &byte, 1);
      for (;;) ::pause();  // the teardown that never returns
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    if (c.signalNumber != 0) ::kill(child, c.signalNumber);
    int status = 0;
    ASSERT_TRUE(EndsWithin(child, std::chrono::seconds(5), status)) << "still running after 5 s";
    if (c.signalNumber == 0) {
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 9);
      EXPECT_GE(std::chrono::steady_clock::now() - started, c.bound);
    } else {
      ASSERT_TRUE(WIFSIGNALED(status));
      EXPECT_EQ(WTERMSIG(status), c.signalNumber);
    }
  }
}

}  // namespace
}  // namespace sedma
