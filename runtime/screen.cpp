/*
 * Cuts printed text into pieces that fit the rest of a row, which Writer lays over the stored
 * lines while moving its own column and row. The caller's cursor is read at the start and stored
 * twice: after the text, then after the mode's line end or tab.
 */
#include "runtime/screen.h"

#include "runtime/host.h"

namespace sedma {

void ScreenBuffer::ScrollUp() {
  lines_.erase(lines_.begin());
  lines_.emplace_back();
}

namespace {

struct Writer {
  ScreenLines& lines;
  int column;
  int row;
  Host* observer;

  void Put(const std::string& piece) {
    std::string line = lines.Line(row);
    // Padded to full width because replace throws when the column lies past the line's end.
    if (line.size() < kScreenColumns) line.resize(kScreenColumns, ' ');
    line.replace(column, piece.size(), piece);
    lines.SetLine(row, line);
    column += static_cast<int>(piece.size());
    if (observer != nullptr) observer->ScreenPiece(piece);
  }

  void Advance() {
    ++row;
    column = 0;
    if (row > kScreenRows - 1) {
      lines.ScrollUp();
      row = kScreenRows - 1;
    }
    if (observer != nullptr) observer->ScreenNewLine();
  }
};

}  // namespace

void writescreen(ScreenLines& lines, tscrcursor& cursor, std::uint8_t printmode, std::string text, Host* observer) {
  Writer w{lines, cursor.GetColumn(), cursor.GetRow(), observer};
  // At column 78, five characters split into 2 and 3. Text that just fills the row leaves column
  // 80; the next non-empty text then wraps first, after an empty piece.
  if (static_cast<int>(text.size()) + w.column > kScreenColumns) {
    do {
      std::size_t room = kScreenColumns - w.column;
      std::string piece = text.substr(0, room);
      text.erase(0, room);
      w.Put(piece);
      w.Advance();
    } while (text.size() > kScreenColumns);
  }
  w.Put(text);
  cursor.SetColumn(static_cast<std::uint8_t>(w.column));
  cursor.SetRow(static_cast<std::uint8_t>(w.row));

  if (printmode == 0) {
    w.Advance();
  } else if (printmode == 2) {
    if (w.column >= 73) {
      w.Advance();
    } else {
      // Column 10 steps 6 to 16, column 9 steps 1 to 10, and column 16 stays.
      int m = w.column % 8;
      int step = m == 0 ? 0 : (m == 1 ? 1 : 8 - m);
      w.column += step;
      if (step > 0 && observer != nullptr) observer->ScreenTab(step);
    }
  }
  cursor.SetColumn(static_cast<std::uint8_t>(w.column));
  cursor.SetRow(static_cast<std::uint8_t>(w.row));
}

}  // namespace sedma
