#pragma once
// Walks a text file's bytes line by line, as a text file reader does: a line
// ends at LF, a CR right before the LF belongs to the line end, and the last
// line may have none. The settings file and the braille table read with it.
#include <cstddef>
#include <string_view>

namespace sedma {

class TextLines {
 public:
  // One line: its content is [begin, end), its line end [end, next).
  struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t next = 0;
  };

  explicit TextLines(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ >= text_.size(); }

  // The next line's place; false at the end of the text.
  bool Next(Line& line) {
    if (AtEnd()) return false;
    line.begin = pos_;
    std::size_t feed = text_.find('\n', pos_);
    if (feed == std::string_view::npos) {
      line.end = line.next = text_.size();
    } else {
      line.end = feed;
      if (line.end > line.begin && text_[line.end - 1] == '\r') --line.end;
      line.next = feed + 1;
    }
    pos_ = line.next;
    return true;
  }

  std::string_view Content(const Line& line) const { return text_.substr(line.begin, line.end - line.begin); }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace sedma
