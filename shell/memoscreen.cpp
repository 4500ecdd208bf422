// The screen's lines in the text control, and the caret that follows the
// printing. The control's own notices of the writer's edits are held back and
// told to screen readers as text changes only: a reader that hears of a caret
// move right after an arrow key reads out the character at the caret, taking
// the game's printing for the player's own move.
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

void Tell(QAccessibleEvent&& event) { QAccessible::updateAccessibility(&event); }

}  // namespace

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
  if (lineWritten_) lineWritten_(row);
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
}

}  // namespace sedma
