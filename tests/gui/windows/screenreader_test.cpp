// The screen reader's presence on Windows: the system's flag answers at once,
// and a screen reader that starts or stops later (the test sets the flag and
// tells every window, as NVDA, JAWS and Narrator do) is heard through the
// program's windows, once for each change. Needs a desktop to show windows on
// (under Wine: an X display).
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QWindow>

#include "shell/screenreader.h"

using namespace sedma;

namespace {

constexpr int kWaitMs = 10000;

bool Flag() {
  BOOL on = FALSE;
  return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &on, 0) && on;
}

// Sets the flag and tells every window, as a screen reader does. Wine keeps
// the flag per process and tells nobody of a change: the test tells the
// windows itself too (a second word of the same change, as some readers give).
bool SetFlag(bool on) {
  if (!SystemParametersInfoW(SPI_SETSCREENREADER, on ? TRUE : FALSE, nullptr, SPIF_SENDCHANGE)) return false;
  SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, SPI_SETSCREENREADER, 0, SMTO_ABORTIFHUNG, kWaitMs, nullptr);
  return true;
}

template <typename Done>
bool Await(Done done) {
  QDeadlineTimer deadline(kWaitMs);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return done();
}

class WindowsScreenReader : public testing::Test {
 protected:
  void SetUp() override { before_ = Flag(); }
  void TearDown() override { SetFlag(before_); }

 private:
  bool before_ = false;
};

TEST_F(WindowsScreenReader, TheFlagAnswersAtOnce) {
  for (bool on : {true, false}) {
    ASSERT_TRUE(SetFlag(on));
    std::optional<bool> answer;
    DesktopScreenReaderQuestion question([&answer](bool said) { answer = said; });
    EXPECT_EQ(answer, on);
    question.Settle();
    EXPECT_EQ(answer, on);
  }
}

TEST_F(WindowsScreenReader, AReaderThatStartsOrStopsLaterIsHeardOncePerChange) {
  ASSERT_TRUE(SetFlag(false));
  // Each of the program's windows hears each change; the player hears one.
  QWindow window, dialog;
  window.show();
  dialog.show();
  ASSERT_TRUE(Await([&] { return window.isExposed() && dialog.isExposed(); }));
  std::vector<bool> answers;
  DesktopScreenReaderQuestion question([&answers](bool said) { answers.push_back(said); });
  for (bool on : {true, true, false}) {
    ASSERT_TRUE(SetFlag(on));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
  }
  EXPECT_EQ(answers, (std::vector<bool>{false, true, false}));
}

}  // namespace

// The application for the cases, made when they run (not when ctest only
// lists them, which needs no display).
class GuiApplication : public testing::Environment {
 public:
  GuiApplication(int& argc, char** argv) : argc_(argc), argv_(argv) {}
  void SetUp() override { app_ = std::make_unique<QGuiApplication>(argc_, argv_); }
  void TearDown() override { app_.reset(); }

 private:
  int& argc_;
  char** argv_;
  std::unique_ptr<QGuiApplication> app_;
};

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new GuiApplication(argc, argv));
  return RUN_ALL_TESTS();
}
