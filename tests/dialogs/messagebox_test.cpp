// The message boxes as the player meets them without a screen reader: their
// text and focused button said as they open, each button Tab reaches, and
// the window they return to; nothing with a screen reader, and a voice that
// fails never keeps a box from showing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "dialogdriver.h"
#include "dialogs/messagebox.h"
#include "fakeshell.h"
#include "runtime/cp1250.h"
#include "speech/speecherror.h"

namespace sedma::test {
namespace {

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.setWindowTitle(QStringLiteral("Překladač Orvena Basicu - sedma"));
    window.show();
    SetMessageVoice(&shell);
  }
  void TearDown() override { SetMessageVoice(nullptr); }

  // Works the box once it is up and ready says so; the steps close it.
  void WhenBoxOpen(std::function<void()> steps, std::function<bool()> ready) {
    auto* poll = new QTimer(&window);
    auto polls = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, &window, [poll, polls, steps, ready] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      const bool up = box != nullptr && box->isActiveWindow() && ready();
      if (!up && ++*polls < 2000) return;
      poll->stop();
      poll->deleteLater();
      if (!up) {
        ADD_FAILURE() << "the box did not come up";
        if (box != nullptr) box->reject();
        return;
      }
      steps();
      if (QApplication::activeModalWidget() == box) {
        ADD_FAILURE() << "the steps left the box open";
        box->reject();
      }
    });
    poll->start(5);
  }

  FakeShell shell{"", FakeShell::Voices::None};
  QWidget window;
};

const std::string kMainWindow = Cp("Překladač Orvena Basicu - sedma");

TEST_F(MessageBoxTest, ANoticeSaysItsTextAndItsButtonThenTheWindowItReturnsTo) {
  struct Case {
    const char* what;
    BoxSpeech speech;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"text and button", BoxSpeech::TextAndButton, {Cp("Hlas vybrán."), "OK", kMainWindow}},
      // The text was said just before the box showed.
      {"button only", BoxSpeech::ButtonOnly, {"OK", kMainWindow}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shell.said.clear();
    const std::size_t opening = c.said.size() - 1;
    WhenBoxOpen([] { PressKey(Qt::Key_Return); }, [&] { return shell.said.size() >= opening; });
    ShowMessage(&window, QStringLiteral("Hlas vybrán."), true, c.speech);
    EXPECT_EQ(shell.said, c.said);
  }
}

TEST_F(MessageBoxTest, AQuestionSaysEachButtonAndTheWindowOnlyWhenThePlayerStays) {
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    shell.said.clear();
    WhenBoxOpen(
        [&] {
          PressKey(Qt::Key_Tab);
          PressKey(Qt::Key_Tab);
          if (yes) PressKey(Qt::Key_Tab);
          PressKey(Qt::Key_Space);
        },
        [&] { return shell.said.size() >= 2; });
    const bool answer =
        AskYesNo(&window, QStringLiteral("Ukončit bez uložení?"), QStringLiteral("&Ano"), QStringLiteral("&Ne"));
    EXPECT_EQ(answer, yes);
    // No is the default: the box opens on it.
    std::vector<std::string> expected{Cp("Ukončit bez uložení?"), "Ne", "Ano", "Ne"};
    if (yes) {
      expected.push_back("Ano");
    } else {
      expected.push_back(kMainWindow);
    }
    EXPECT_EQ(shell.said, expected);
  }
}

TEST_F(MessageBoxTest, WithAScreenReaderABoxSaysNothing) {
  shell.screenReader = true;
  WhenBoxOpen([] { PressKey(Qt::Key_Return); }, [] { return true; });
  ShowMessage(&window, QStringLiteral("Obrazovka je plná."));
  EXPECT_EQ(shell.said, std::vector<std::string>{});
}

// A box that reports the voice's own failure speaks with that voice: the box
// must show and close all the same, without a second report.
TEST_F(MessageBoxTest, AVoiceThatFailsLeavesTheBoxShownAndSilent) {
  shell.whileSaying = [](const std::string&) { throw SpeechError("the speech service cannot be reached"); };
  bool closed = false;
  WhenBoxOpen(
      [&] {
        closed = true;
        PressKey(Qt::Key_Return);
      },
      [&] { return !shell.said.empty(); });
  EXPECT_NO_THROW(ShowMessage(&window, QStringLiteral("speech-dispatcher"), true));
  EXPECT_TRUE(closed);
  EXPECT_EQ(shell.said, (std::vector<std::string>{"speech-dispatcher", "OK", kMainWindow}));
}

}  // namespace
}  // namespace sedma::test
