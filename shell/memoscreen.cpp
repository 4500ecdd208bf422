// The screen's lines in the text control, and the caret that follows the
// printing. The control's own notices of the writer's edits are held back: a
// reader that hears of a caret move right after an arrow key reads out the
// character at the caret, taking the game's printing for the player's own
// move. The writer tells each text change at once, and the caret later: as a
// caret move after most keys, as a change of the (empty) selection after a
// caret key.
//
// Orca 43 shows the focused control's line on its braille display at each
// text change. Orca 48 presents no text change of a read-only text: its
// braille line goes to the caret's line on a caret move (it reads out nothing
// after keys other than caret keys), or on a selection change after a caret
// key (which it reads out only as a selection); and a caret move within the
// line it shows only moves its braille cursor. So the caret is told once its
// line is whole: at the writer's line end, or when the program polls for a
// key with a line left open. A piece that goes on with the line shown would
// not reach the display.
#include "shell/memoscreen.h"

#include <QAccessible>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "dialogs/uitext.h"

namespace sedma {
namespace {

// While it lives, nothing that the control reports reaches a screen reader.
class HeldBackNotices {
 public:
  HeldBackNotices() : previous_(QAccessible::installUpdateHandler([](QAccessibleEvent*) {})) {}
  ~HeldBackNotices() { QAccessible::installUpdateHandler(previous_); }
  HeldBackNotices(const HeldBackNotices&) = delete;
  HeldBackNotices& operator=(const HeldBackNotices&) = delete;

 private:
  QAccessible::UpdateHandler previous_;
};

}  // namespace

void MemoScreen::Tell(QAccessibleEvent&& event) {
  if (noticeSink_) {
    noticeSink_(event);
  } else {
    QAccessible::updateAccessibility(&event);
  }
}

MemoScreen::MemoScreen(QPlainTextEdit& memo) : memo_(memo), lines_(kScreenRows) { Clear(); }

void MemoScreen::Clear() {
  lines_.assign(kScreenRows, std::string());
  lastWritten_ = 0;
  // 23 line ends make 24 lines; the caret stays at the top, where a screen
  // reader starts reading.
  memo_.setPlainText(QString(kScreenRows - 1, QLatin1Char('\n')));
  memo_.moveCursor(QTextCursor::Start);
}

std::string MemoScreen::Line(int row) const {
  if (row < 0 || row >= kScreenRows) return {};
  return lines_[row];
}

void MemoScreen::PlaceCaret(int row) {
  QTextCursor caret(memo_.document()->findBlockByNumber(row));
  memo_.setTextCursor(caret);
}

void MemoScreen::SetLine(int row, const std::string& text) {
  if (row < 0 || row >= kScreenRows) return;
  lines_[row] = text;
  QTextBlock block = memo_.document()->findBlockByNumber(row);
  const int start = block.position();
  const QString before = block.text();
  // The control holds the line as far as its last printed character: the
  // blanks after it are not seen, and a screen reader or braille display
  // given them would pan through them after every short line.
  const QString after = UiText(text.substr(0, text.find_last_not_of(' ') + 1));
  {
    HeldBackNotices held;
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(after);
    lastWritten_ = row;
    PlaceCaret(lastWritten_);
  }
  Tell(QAccessibleTextUpdateEvent(&memo_, start, before, after));
  caretUntold_ = true;
  if (lineWritten_) lineWritten_(row);
}

void MemoScreen::ScreenNewLine() { TellCaret(); }

void MemoScreen::BeforeWait(const DeviceWait& wait) {
  if (wait.kind == DeviceWait::Kind::Messages) TellCaret();
}

void MemoScreen::TellCaret() {
  if (!caretUntold_) return;
  caretUntold_ = false;
  // A reader follows the caret of the control with the focus only; a
  // selection change elsewhere could take its braille line off the focus.
  if (!memo_.hasFocus()) return;
  const int caret = memo_.textCursor().position();
  if (keys_.LastMovesCaret()) {
    Tell(QAccessibleTextSelectionEvent(&memo_, caret, caret));
  } else {
    Tell(QAccessibleTextCursorEvent(&memo_, caret));
  }
}

void MemoScreen::ScrollUp() {
  lines_.erase(lines_.begin());
  lines_.emplace_back();
  QString top;
  {
    HeldBackNotices held;
    QTextCursor cursor(memo_.document());
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    top = cursor.selectedText();
    cursor.removeSelectedText();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("\n"));
    cursor.endEditBlock();
    // The line written last went up with the rest.
    if (lastWritten_ > 0) --lastWritten_;
    PlaceCaret(lastWritten_);
  }
  // The selection holds the line end as a paragraph separator.
  top.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  Tell(QAccessibleTextRemoveEvent(&memo_, 0, top));
  Tell(QAccessibleTextInsertEvent(&memo_, memo_.document()->characterCount() - 2, QStringLiteral("\n")));
  caretUntold_ = true;
}

}  // namespace sedma
