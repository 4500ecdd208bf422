#pragma once
// The emulated 24x80 text screen: its lines, its cursor and the writer that
// places printed text, wrapping at column 80 and scrolling at the bottom.
#include <cstdint>
#include <string>
#include <vector>

namespace sedma {

class Host;

constexpr int kScreenRows = 24;
constexpr int kScreenColumns = 80;

// Where the screen's lines are kept. The window keeps them in its text control,
// everything else in a ScreenBuffer; the writer only goes through this.
class ScreenLines {
 public:
  virtual ~ScreenLines() = default;
  virtual std::string Line(int row) const = 0;
  virtual void SetLine(int row, const std::string& text) = 0;
  // Removes the top line and appends an empty one at the bottom.
  virtual void ScrollUp() = 0;
};

class ScreenBuffer : public ScreenLines {
 public:
  ScreenBuffer() : lines_(kScreenRows) {}
  std::string Line(int row) const override { return lines_[row]; }
  void SetLine(int row, const std::string& text) override { lines_[row] = text; }
  void ScrollUp() override;

 private:
  std::vector<std::string> lines_;
};

// The device's cursor: column 0..80 (80 = the line is full), row 0..23.
class tscrcursor {
 public:
  void SetColumn(std::uint8_t column) { column_ = column; }
  void SetRow(std::uint8_t row) { row_ = row; }
  std::uint8_t GetColumn() const { return column_; }
  std::uint8_t GetRow() const { return row_; }

 private:
  std::uint8_t column_ = 0;
  std::uint8_t row_ = 0;
};

// Writes text at the cursor with the rules of the given print mode (0 ends the
// line, 2 moves to the next tab stop, anything else keeps the cursor after the
// text). Reports each piece, line end and tab to the host's observers.
void writescreen(ScreenLines& lines, tscrcursor& cursor, std::uint8_t printmode, std::string text, Host* observer);

}  // namespace sedma
