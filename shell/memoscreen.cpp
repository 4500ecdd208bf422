#include "shell/memoscreen.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "locale/uitext.h"

namespace sedma {
MemoScreen::MemoScreen(QPlainTextEdit& memo) : memo_(memo), lines_(kScreenRows) { Clear(); }

void MemoScreen::Clear() {
  lines_.assign(kScreenRows, std::string());
  // 23 line ends make 24 lines; the caret stays at the top, where a screen
  // reader starts reading.
  memo_.setPlainText(QString(kScreenRows - 1, QChar('\n')));
  memo_.moveCursor(QTextCursor::Start);
}

std::string MemoScreen::Line(int row) const {
  if (row < 0 || row >= kScreenRows) return {};
  return lines_[row];
}

void MemoScreen::SetLine(int row, const std::string& text) {
  if (row < 0 || row >= kScreenRows) return;
  lines_[row] = text;
  // A cursor of our own, so that the reader's caret stays where it was.
  QTextBlock block = memo_.document()->findBlockByNumber(row);
  QTextCursor cursor(block);
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  cursor.insertText(UiText(text));
  if (lineWritten_) lineWritten_(row);
}

void MemoScreen::ScrollUp() {
  lines_.erase(lines_.begin());
  lines_.emplace_back();
  QTextCursor cursor(memo_.document());
  cursor.beginEditBlock();
  cursor.movePosition(QTextCursor::Start);
  cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(QStringLiteral("\n"));
  cursor.endEditBlock();
}

}  // namespace sedma
