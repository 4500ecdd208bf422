// The menu bar by the keyboard and the ways out while a menu is open, in the
// whole window on the offscreen platform: F10 and Alt alone drop the first
// menu down (Alt not during a game, where it would take the game's keys), and
// Alt+F4 or the window's close asked at any moment of a game, with a menu open
// or not, always reaches the way out.
#include <filesystem>
#include <random>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include "dialogs/messagebox.h"
#include "gui/windowfixture.h"

using namespace sedma;
using namespace sedma::test;

namespace {

// Where the keyboard is: an open menu, or the window's focus.
QWidget* KeyboardTarget(RecordingForm& form) {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  return QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : form.printmemo;
}

// A way out that cannot write ram.dat asks whether to end without it; the
// answer No keeps the window, so each request that arrived is counted.
struct CountedWaysOut {
  int asked = 0;
  explicit CountedWaysOut(WindowFixture& fixture) {
    std::filesystem::create_directory(fixture.Path("ram.dat"));
    SetQuestionHandler([this](const QString&) {
      ++asked;
      return false;
    });
  }
  ~CountedWaysOut() { SetQuestionHandler(nullptr); }
};

}  // namespace

class MenuKeysTest : public QObject {
  Q_OBJECT

 private slots:
  void F10AndAltAloneOpenTheFirstMenu_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("opens");
    QTest::newRow("F10") << "f10" << true;
    QTest::newRow("Alt alone") << "alt" << true;
    QTest::newRow("Alt with a letter") << "alt+x" << false;
    QTest::newRow("Shift+F10") << "shift+f10" << false;
  }
  void F10AndAltAloneOpenTheFirstMenu() {
    QFETCH(QString, keys);
    QFETCH(bool, opens);
    WindowFixture fixture;
    RecordingForm& form = fixture.Start();
    if (keys == "f10") {
      QTest::keyClick(form.printmemo, Qt::Key_F10);
    } else if (keys == "shift+f10") {
      QTest::keyClick(form.printmemo, Qt::Key_F10, Qt::ShiftModifier);
    } else {
      QTest::keyPress(form.printmemo, Qt::Key_Alt, Qt::AltModifier);
      if (keys == "alt+x") QTest::keyClick(form.printmemo, Qt::Key_X, Qt::AltModifier);
      QTest::keyRelease(form.printmemo, Qt::Key_Alt);
    }
    if (opens) {
      QTRY_COMPARE(QApplication::activePopupWidget(), form.Programmenu);
      QCOMPARE(form.MainMenu->activeAction(), form.Programmenu->menuAction());
      QTest::keyClick(form.Programmenu, Qt::Key_Escape);
    } else {
      QTest::qWait(50);
      QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }
  }

  // During a game F10 opens the menu (its "also during a game" items), but
  // Alt alone is a key like Shift for the game, which keeps getting its keys.
  void DuringAGameAltAloneLeavesTheKeysToTheGame() {
    WindowFixture fixture;
    RecordingForm& form = fixture.Start();
    QWidget* popupAfterAlt = nullptr;
    QWidget* popupAfterF10 = nullptr;
    std::string bufferAfterKey;
    int step = 0;
    QTimer keys;
    QObject::connect(&keys, &QTimer::timeout, [&] {
      switch (step++) {
        case 0:
          QTest::keyPress(form.printmemo, Qt::Key_Alt, Qt::AltModifier);
          QTest::keyRelease(form.printmemo, Qt::Key_Alt);
          popupAfterAlt = QApplication::activePopupWidget();
          QTest::keyClick(KeyboardTarget(form), Qt::Key_Q);
          bufferAfterKey = form.runtime().KeyBuffer;
          break;
        case 1:
          QTest::keyClick(form.printmemo, Qt::Key_F10);
          popupAfterF10 = QApplication::activePopupWidget();
          if (popupAfterF10 != nullptr) QTest::keyClick(popupAfterF10, Qt::Key_Escape);
          break;
        case 2: QTest::keyClick(KeyboardTarget(form), Qt::Key_A); break;
        default: QTest::keyClick(KeyboardTarget(form), Qt::Key_Escape); break;
      }
    });
    keys.start(300);
    QTest::keyClick(form.printmemo, Qt::Key_S, Qt::ControlModifier);  // returns when the run ends
    keys.stop();
    QCOMPARE(popupAfterAlt, nullptr);
    QCOMPARE(QString::fromStdString(bufferAfterKey), QString("q"));
    QCOMPARE(popupAfterF10, form.Programmenu);
    QCOMPARE(form.events.back(), std::string("say hotovo"));
  }

  void AltF4InAnOpenMenuIsAWayOut_data() {
    QTest::addColumn<bool>("running");
    QTest::newRow("idle") << false;
    QTest::newRow("during a game") << true;
  }
  void AltF4InAnOpenMenuIsAWayOut() {
    QFETCH(bool, running);
    WindowFixture fixture;
    RecordingForm& form = fixture.Start();
    CountedWaysOut waysOut(fixture);
    auto altF4InTheMenu = [&] {
      QTest::keyClick(form.printmemo, Qt::Key_P, Qt::AltModifier);
      QWidget* popup = QApplication::activePopupWidget();
      QVERIFY(popup != nullptr);
      QTest::keyClick(popup, Qt::Key_F4, Qt::AltModifier);
      // The menu is shut so that the question is seen.
      QCOMPARE(QApplication::activePopupWidget(), nullptr);
    };
    if (!running) {
      altF4InTheMenu();
    } else {
      int step = 0;
      QTimer keys;
      QObject::connect(&keys, &QTimer::timeout, [&] {
        if (step++ == 0) {
          altF4InTheMenu();
        } else {
          QTest::keyClick(KeyboardTarget(form), step == 2 ? Qt::Key_A : Qt::Key_Escape);
        }
      });
      keys.start(300);
      QTest::keyClick(form.printmemo, Qt::Key_S, Qt::ControlModifier);
      keys.stop();
    }
    QCOMPARE(waysOut.asked, 1);
    QVERIFY(form.isVisible());
  }

  // Closes asked at random moments of a game: inside the waits for a click or
  // the voice, at a key poll, with a menu open or not. Each one is answered.
  void EveryCloseDuringAGameIsAnswered() {
    WindowFixture fixture;
    RecordingForm& form = fixture.Start();
    CountedWaysOut waysOut(fixture);
    std::mt19937 random(20261214);
    const int kCloses = 40;
    int sent = 0;
    int ending = 0;
    QTimer closes;
    closes.setSingleShot(true);
    QObject::connect(&closes, &QTimer::timeout, [&] {
      if (sent == kCloses) {
        // Shut a menu left open, answer the question, end the game.
        if (QWidget* popup = QApplication::activePopupWidget()) {
          QTest::keyClick(popup, Qt::Key_Escape);
        } else {
          QTest::keyClick(form.printmemo, ending++ == 0 ? Qt::Key_A : Qt::Key_Escape);
        }
        closes.start(300);
        return;
      }
      int way = static_cast<int>(random() % 4);
      if (way == 0) {
        form.close();
      } else {
        if (way == 1) QTest::keyClick(KeyboardTarget(form), Qt::Key_F10);
        if (way == 2) QTest::keyClick(KeyboardTarget(form), Qt::Key_P, Qt::AltModifier);
        QTest::keyClick(KeyboardTarget(form), Qt::Key_F4, Qt::AltModifier);
      }
      ++sent;
      closes.start(static_cast<int>(random() % 120));
    });
    closes.start(50);
    QTest::keyClick(form.printmemo, Qt::Key_S, Qt::ControlModifier);  // returns when the run ends
    closes.stop();
    QCOMPARE(sent, kCloses);
    QCOMPARE(waysOut.asked, kCloses);
  }
};

QTEST_MAIN(MenuKeysTest)
#include "menukeys_test.moc"
