#pragma once
// The program's data file: items separated by commas, texts optionally quoted,
// numbers ending at a comma or a carriage return. Ctrl+Z ends the file.
#include <cstddef>
#include <string>

namespace sedma {

class DataFile {
 public:
  DataFile() = default;
  // The file's bytes from its beginning; the path names it in errors.
  explicit DataFile(std::string contents, std::string path = {});

  std::string ReadString();
  // Throws DataItemError when the item is empty or not a number.
  double ReadNumber(char decimalSeparator);

  bool AtEnd() const { return position_ >= contents_.size(); }

 private:
  char Next() { return contents_[position_++]; }
  char Peek() const { return contents_[position_]; }

  std::string contents_;
  std::string path_;
  std::size_t position_ = 0;
  int itemsRead_ = 0;
};

}  // namespace sedma
