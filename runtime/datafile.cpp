/*
 * Reads strings and numbers one after another from a text held in memory, cut at its first
 * end-of-file mark. Both readers move through the same text and count their items together, so
 * calls must follow the order of the data.
 */
#include "runtime/datafile.h"

#include "runtime/cp1250.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"

namespace sedma {

namespace {
constexpr char kEndOfFile = 26;  // Ctrl+Z ends a text file
}

DataFile::DataFile(std::string contents, std::string path) : contents_(std::move(contents)), path_(std::move(path)) {
  std::size_t end = contents_.find(kEndOfFile);
  if (end != std::string::npos) contents_.resize(end);
}

std::string DataFile::ReadString() {
  ++itemsRead_;
  std::string item;
  bool quoted = false;
  bool done = false;
  while (!AtEnd() && !done) {
    char c = Next();
    if (c == '"') {
      if (quoted) {
        done = true;
      } else {
        quoted = true;
      }
    } else if (c == ',') {
      // A comma ends only an unquoted item. Line ends are dropped, so such an item runs on over
      // lines until a comma.
      if (!quoted) done = true;
    } else if (c != '\r' && c != '\n') {
      item += c;
    }
  }
  // After a closing quote the separator that follows is skipped unseen.
  if (quoted && !AtEnd()) Next();
  return item;
}

double DataFile::ReadNumber(char decimalSeparator) {
  ++itemsRead_;
  // Taken before anything is read, so that the error can tell a file that had ended from an empty
  // item.
  const bool atFileEnd = AtEnd();
  std::string item;
  char last = 0;
  while (!AtEnd() && Peek() != '\r' && last != ',') {
    last = Next();
    if (last != ',' && static_cast<unsigned char>(last) > 32) item += last;
  }
  // Only the CR is taken; a LF behind it is dropped by the next read, whichever reader that is.
  if (!AtEnd() && Peek() == '\r') Next();
  for (char& c : item) {
    if (c == '.') c = ',';
  }
  auto value = TextToFloat(item, decimalSeparator);
  if (!value) {
    using Found = DataItemError::Found;
    throw DataItemError("'" + Cp1250ToUtf8(item) + "' is not a valid floating point value", path_, itemsRead_,
                        atFileEnd      ? Found::FileEnd
                        : item.empty() ? Found::Nothing
                                       : Found::Text);
  }
  return *value;
}

}  // namespace sedma
