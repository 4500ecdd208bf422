#pragma once
// The terminal's copy of the screen, written as a teletype would: each piece of
// text as the screen writer places it, a line end where it advances a line and
// blanks where a tab moves the cursor. The terminal never addresses the cursor,
// so a screen reader reads the game as a running text.
#include <ostream>
#include <string>

namespace sedma {

class Teletype {
 public:
  // lineEnd is "\r\n" for a terminal whose output translation may be off.
  Teletype(std::ostream& out, std::string lineEnd) : out_(out), lineEnd_(std::move(lineEnd)) {}

  void Piece(const std::string& cp1250);
  void NewLine();
  void Tab(int columns);
  // Ends a line that text was left on, so that what follows starts afresh.
  void EndOpenLine();
  void Flush() { out_.flush(); }

 private:
  std::ostream& out_;
  std::string lineEnd_;
  bool lineOpen_ = false;
};

// The text with the bytes that a terminal would take as control codes (C0, DEL
// and the code page's undefined bytes, which convert to C1 controls) shown as
// '?', converted to UTF-8.
std::string TerminalText(const std::string& cp1250);

}  // namespace sedma
