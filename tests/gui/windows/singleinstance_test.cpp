// One window per settings file on Windows: a later start is turned away while
// the first copy runs and brings it forward, however many come; no way out of
// the first, a kill included, keeps the next start from being first. Each
// copy is this program started again with --copy or --later.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <string>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>

#include "device/endprocess.h"
#include "shell/singleinstance.h"

using namespace sedma;

namespace {

constexpr int kWaitMs = 10000;

// Each case its own settings file: ctest runs the cases side by side.
std::string Settings() {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  return std::string("C:\\Users\\player\\AppData\\Roaming\\sedma\\") + test->test_suite_name() + "." + test->name() +
         ".ini";
}

// A copy that holds the mutex and listens, says so on stdout, and at a line
// on stdin ends the way its argument names.
int RunCopy(const std::string& settings, const std::string& way) {
  SingleInstance instance(settings);
  if (!instance.First()) return 3;
  instance.ListenForLaterCopies([](const std::string&) {});
  std::cout << "ready" << std::endl;
  std::string line;
  std::getline(std::cin, line);
  if (way == "at-once") EndProcessNow(0);
  return 0;  // the ordinary way: the instance goes with its scope
}

// A later start, as the program makes it.
int RunLater(const std::string& settings) {
  SingleInstance instance(settings);
  return !instance.First() && instance.AskFirstToShow() ? 0 : 3;
}

// Runs the event loop until done holds or the wait is over.
template <typename Done>
bool Await(Done done) {
  QDeadlineTimer deadline(kWaitMs);
  while (!done() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return done();
}

int Later() {
  QProcess later;
  later.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--later"), QString::fromStdString(Settings())});
  if (!later.waitForStarted(kWaitMs)) return -1;
  // The first copy answers through this thread's event loop.
  if (!Await([&later] { return later.state() == QProcess::NotRunning; })) return -1;
  return later.exitCode();
}

TEST(WindowsSingleInstance, EachLaterStartIsTurnedAwayAndBringsTheFirstForward) {
  SingleInstance first(Settings());
  ASSERT_TRUE(first.First());
  int shown = 0;
  std::string token = "none yet";
  first.ListenForLaterCopies([&](const std::string& given) {
    ++shown;
    token = given;
  });
  // The pipe serves one start after another.
  for (int start = 1; start <= 3; ++start) {
    EXPECT_EQ(Later(), 0) << "start " << start;
    ASSERT_TRUE(Await([&] { return shown == start; })) << "start " << start;
  }
  // Windows needs no token: the right to the foreground came with the word.
  EXPECT_EQ(token, "");
}

TEST(WindowsSingleInstance, AnotherSettingsFileIsAnotherWindow) {
  SingleInstance first(Settings());
  SingleInstance other(Settings() + ".other");
  EXPECT_TRUE(first.First());
  EXPECT_TRUE(other.First());
  EXPECT_FALSE(other.AskFirstToShow());
}

TEST(WindowsSingleInstance, ALaterCopyWithoutAnAnsweringFirstSaysSo) {
  SingleInstance first(Settings());  // holds the name, does not listen
  ASSERT_TRUE(first.First());
  SingleInstance later(Settings());
  EXPECT_FALSE(later.First());
  EXPECT_FALSE(later.AskFirstToShow());
}

class WindowsSingleInstanceWayOut : public testing::TestWithParam<const char*> {};

TEST_P(WindowsSingleInstanceWayOut, LeavesTheNextStartFirst) {
  const QString way = QString::fromLatin1(GetParam());
  QProcess copy;
  copy.start(QCoreApplication::applicationFilePath(),
             {QStringLiteral("--copy"), QString::fromStdString(Settings()), way});
  ASSERT_TRUE(copy.waitForReadyRead(kWaitMs));
  ASSERT_EQ(copy.readLine().trimmed(), QByteArray("ready"));
  {
    SingleInstance later(Settings());
    EXPECT_FALSE(later.First());
    EXPECT_TRUE(later.AskFirstToShow());
  }
  if (way == QStringLiteral("kill")) {
    copy.kill();
  } else {
    copy.write("\n");
    copy.closeWriteChannel();
  }
  ASSERT_TRUE(copy.waitForFinished(kWaitMs));
  if (way != QStringLiteral("kill")) {
    EXPECT_EQ(copy.exitCode(), 0);
  }

  SingleInstance next(Settings());
  EXPECT_TRUE(next.First());
  next.ListenForLaterCopies([](const std::string&) {});
  EXPECT_EQ(Later(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, WindowsSingleInstanceWayOut, testing::Values("return", "at-once", "kill"));

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc == 4 && std::string(argv[1]) == "--copy") return RunCopy(argv[2], argv[3]);
  if (argc == 3 && std::string(argv[1]) == "--later") return RunLater(argv[2]);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
