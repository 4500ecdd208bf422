/*
 * Writes game text to the terminal stream and remembers in lineOpen_ whether text or blanks stand
 * on the current line, so that EndOpenLine adds a line end only where one is due.
 */
#include "console/teletype.h"

#include "runtime/cp1250.h"

namespace sedma {

std::string TerminalText(const std::string& cp1250) {
  std::string shown = cp1250;
  for (char& c : shown) {
    // Unsigned, since a signed char would make bytes from 0x80 up negative and so less than 0x20.
    auto byte = static_cast<unsigned char>(c);
    bool undefined = byte == 0x81 || byte == 0x83 || byte == 0x88 || byte == 0x90 || byte == 0x98;
    if (byte < 0x20 || byte == 0x7F || undefined) c = '?';
  }
  return Cp1250ToUtf8(shown);
}

void Teletype::Piece(const std::string& cp1250) {
  if (cp1250.empty()) return;
  out_ << TerminalText(cp1250);
  lineOpen_ = true;
}

void Teletype::NewLine() {
  out_ << lineEnd_;
  lineOpen_ = false;
}

void Teletype::Tab(int columns) {
  if (columns <= 0) return;
  out_ << std::string(static_cast<std::size_t>(columns), ' ');
  lineOpen_ = true;
}

void Teletype::EndOpenLine() {
  if (lineOpen_) NewLine();
  Flush();
}

}  // namespace sedma
