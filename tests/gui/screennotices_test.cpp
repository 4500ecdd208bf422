// What the screen's writer tells screen readers, on the offscreen platform:
// each piece of text at once, the caret once its line is finished or the
// program polls for a key, as a caret move or, after a caret key, as a change
// of the empty selection, and nothing of the caret while another control has
// the focus.
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QVBoxLayout>
#include <QWidget>

#include "device/deviceface.h"
#include "runtime/screen.h"
#include "shell/memoscreen.h"
#include "shell/screenview.h"

using namespace sedma;

namespace {

// A window with the screen and another control that may take the focus.
struct ScreenWindow {
  QWidget window;
  ScreenView* view = new ScreenView(&window);
  QLineEdit* other = new QLineEdit(&window);
  MemoScreen screen{*view};
  // One entry a notice: "text ROW" for a change of the text at the start of
  // a row, "caret N" or "selection N-M" at text positions.
  QStringList notices;

  ScreenWindow() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(view);
    layout->addWidget(other);
    window.resize(900, 700);
    screen.SetNoticeSink([this](QAccessibleEvent& event) { Record(event); });
  }

  bool ShowWithFocusOn(QWidget* control) {
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) return false;
    control->setFocus();
    return QTest::qWaitFor([control] { return control->hasFocus(); });
  }

  int RowStart(int row) const { return view->document()->findBlockByNumber(row).position(); }

  void Record(QAccessibleEvent& event) {
    switch (event.type()) {
      case QAccessible::TextCaretMoved:
        notices << QStringLiteral("caret %1").arg(static_cast<QAccessibleTextCursorEvent&>(event).cursorPosition());
        break;
      case QAccessible::TextSelectionChanged: {
        auto& selection = static_cast<QAccessibleTextSelectionEvent&>(event);
        notices << QStringLiteral("selection %1-%2").arg(selection.selectionStart()).arg(selection.selectionEnd());
        break;
      }
      case QAccessible::TextUpdated: {
        int position = static_cast<QAccessibleTextUpdateEvent&>(event).changePosition();
        notices << QStringLiteral("text %1").arg(view->document()->findBlock(position).blockNumber());
        break;
      }
      default: notices << QStringLiteral("other %1").arg(event.type()); break;
    }
  }
};

struct KeyPress {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

}  // namespace

Q_DECLARE_METATYPE(KeyPress)

class ScreenNoticesTest : public QObject {
  Q_OBJECT

 private slots:
  // A line in two pieces, then the writer's line end: the caret is told once,
  // at the start of the line, when the line is whole.
  void TheCaretIsToldOnceTheLineIsWhole() {
    ScreenWindow shown;
    QVERIFY(shown.ShowWithFocusOn(shown.view));
    shown.screen.SetLine(1, "zacinam a vyhadzujem");
    shown.screen.BeforeWait({DeviceWait::Kind::Speech});
    shown.screen.SetLine(1, "zacinam a vyhadzujem    osmicku");
    QCOMPARE(shown.notices, QStringList({"text 1", "text 1"}));
    shown.screen.ScreenNewLine();
    shown.screen.BeforeWait({DeviceWait::Kind::Messages});
    QCOMPARE(shown.notices, QStringList({"text 1", "text 1", QStringLiteral("caret %1").arg(shown.RowStart(1))}));
  }

  // A line left open when the program polls for a key is told then, once.
  void AnOpenLineIsToldAtTheKeyPoll() {
    ScreenWindow shown;
    QVERIFY(shown.ShowWithFocusOn(shown.view));
    shown.screen.SetLine(0, "zelam dobr");
    shown.screen.BeforeWait({DeviceWait::Kind::Click});
    QCOMPARE(shown.notices, QStringList({"text 0"}));
    shown.screen.BeforeWait({DeviceWait::Kind::Messages});
    shown.screen.BeforeWait({DeviceWait::Kind::Messages});
    QCOMPARE(shown.notices, QStringList({"text 0", "caret 0"}));
  }

  // After a key that moves a text caret (modifiers pressed since do not
  // count) the caret is told as a change of the empty selection at it, after
  // any other key as a caret move.
  void TheKeyPressedLastChoosesTheNotice_data() {
    QTest::addColumn<QList<KeyPress>>("keys");
    QTest::addColumn<bool>("asSelection");
    QTest::newRow("a letter") << QList<KeyPress>{{Qt::Key_A}} << false;
    QTest::newRow("F8") << QList<KeyPress>{{Qt::Key_F8}} << false;
    QTest::newRow("space") << QList<KeyPress>{{Qt::Key_Space}} << false;
    QTest::newRow("Right") << QList<KeyPress>{{Qt::Key_Right}} << true;
    QTest::newRow("Shift+Left") << QList<KeyPress>{{Qt::Key_Left, Qt::ShiftModifier}} << true;
    QTest::newRow("Down") << QList<KeyPress>{{Qt::Key_Down}} << true;
    QTest::newRow("Ctrl+Home") << QList<KeyPress>{{Qt::Key_Home, Qt::ControlModifier}} << true;
    QTest::newRow("Page Down") << QList<KeyPress>{{Qt::Key_PageDown}} << true;
    QTest::newRow("Right, then Shift alone") << QList<KeyPress>{{Qt::Key_Right}, {Qt::Key_Shift}} << true;
    QTest::newRow("Right, then a letter") << QList<KeyPress>{{Qt::Key_Right}, {Qt::Key_A}} << false;
  }
  void TheKeyPressedLastChoosesTheNotice() {
    QFETCH(QList<KeyPress>, keys);
    QFETCH(bool, asSelection);
    ScreenWindow shown;
    QVERIFY(shown.ShowWithFocusOn(shown.view));
    for (const KeyPress& press : keys) QTest::keyClick(shown.view, press.key, press.modifiers);
    shown.screen.SetLine(2, "hornik");
    shown.screen.ScreenNewLine();
    const int start = shown.RowStart(2);
    const QString told =
        asSelection ? QStringLiteral("selection %1-%1").arg(start) : QStringLiteral("caret %1").arg(start);
    QCOMPARE(shown.notices, QStringList({"text 2", told}));
  }

  // While another control has the focus the text changes are told, the caret
  // is not: a reader's braille line stays with the focus.
  void NoCaretIsToldWithoutTheFocus() {
    ScreenWindow shown;
    QVERIFY(shown.ShowWithFocusOn(shown.other));
    QTest::keyClick(shown.other, Qt::Key_Down);
    shown.screen.SetLine(3, "si na tahu.");
    shown.screen.ScreenNewLine();
    shown.screen.BeforeWait({DeviceWait::Kind::Messages});
    QCOMPARE(shown.notices, QStringList({"text 3"}));
  }

  // A scroll moves the caret up with the line written last; the line end
  // that scrolled tells it there.
  void AScrollTellsTheCaretWhereTheLineWent() {
    ScreenWindow shown;
    QVERIFY(shown.ShowWithFocusOn(shown.view));
    shown.screen.SetLine(kScreenRows - 1, "rozdavam");
    shown.screen.ScrollUp();
    shown.screen.ScreenNewLine();
    QCOMPARE(shown.notices.last(), QStringLiteral("caret %1").arg(shown.RowStart(kScreenRows - 2)));
    QCOMPARE(shown.screen.LastWritten(), kScreenRows - 2);
  }
};

QTEST_MAIN(ScreenNoticesTest)
#include "screennotices_test.moc"
