#include "runtime/runtime.h"

#include "runtime/cp1250.h"

#include <cstdio>

#include "runtime/errors.h"
#include "runtime/host.h"
#include "runtime/letters.h"
#include "runtime/numbers.h"
#include "runtime/wholefile.h"

namespace sedma {

Runtime::Runtime(Host& host, ScreenLines& screen) : host_(host), screen_(screen) {}

// Only the cursor's column goes back to 0; its row, Ram and the random state carry over. A kept
// piece is dropped unspoken.
void Runtime::resetruntime() {
  Cursor.SetColumn(0);
  SilentUntilKeyPoll = false;
  heldPiece_.clear();
  host_.ResetToneDefaults();
}

void Runtime::Write(const std::string& text, double mode) {
  // Truncated, then cut to 8 bits: 2.9 gives 2 and 256 gives 0.
  printmode = static_cast<std::uint8_t>(WholeNumber(mode));
  writescreen(screen_, Cursor, printmode, text, &host_);
  host_.Printed(printmode, text);
}

void Runtime::Speak(std::string text) {
  text.insert(0, heldPiece_);
  heldPiece_.clear();
  bool staysOnLine = printmode != 0 && printmode != 2 && Cursor.GetColumn() < kScreenColumns;
  if (staysOnLine && IsCp1250Letter(static_cast<unsigned char>(text.back()))) {
    heldPiece_ = std::move(text);
    return;
  }
  HostAfterHeldPiece().SpeakAndWait(text);
}

void Runtime::SpeakHeldPiece() {
  std::string piece;
  piece.swap(heldPiece_);
  if (piece.empty()) return;
  if (SilentUntilKeyPoll) {
    host_.SpeechSilenced(piece);
  } else {
    host_.SpeakAndWait(piece);
  }
}

Host& Runtime::HostAfterHeldPiece() {
  SpeakHeldPiece();
  return host_;
}

void Runtime::printstring(const std::string& text, double mode) {
  // A print that goes on with letters where a kept piece ended completes its
  // word; any other is heard after the piece, as it would have been, and the
  // piece is said before this print shows.
  bool completesWord = !heldPiece_.empty() && Cursor.GetColumn() < kScreenColumns && !text.empty() &&
                       IsCp1250Letter(static_cast<unsigned char>(text.front()));
  if (!completesWord) SpeakHeldPiece();
  Write(text, mode);
  std::size_t first = 0;
  while (first < text.size() && static_cast<unsigned char>(text[first]) <= 32) ++first;
  auto isMark = [](char c) { return c == '.' || c == ',' || c == ';' || c == '?'; };
  if (text.empty() || SilentUntilKeyPoll) {
    // Unheard, but kept as the voice would have got it: a word completed
    // with its piece, the leading marks (pauses) left out.
    std::size_t spoken = first < text.size() && isMark(text[first]) ? first : 0;
    while (spoken < text.size() && isMark(text[spoken])) ++spoken;
    if (spoken < text.size()) host_.SpeechSilenced(heldPiece_ + text.substr(spoken));
    heldPiece_.clear();
    return;
  }
  if (first == text.size() || !isMark(text[first])) {
    Speak(text);
    return;
  }
  // Leading marks are heard as pauses, not read out.
  while (first < text.size() && isMark(text[first])) {
    HostAfterHeldPiece().PunctuationPause();
    ++first;
  }
  std::string rest = text.substr(first);
  if (!rest.empty()) Speak(std::move(rest));
}

void Runtime::printnumber(double value, double mode) {
  std::string text = FormatNumber(value, DecimalSeparator);
  // The held piece is said before the number shows.
  SpeakHeldPiece();
  Write(text, mode);
  if (SilentUntilKeyPoll) {
    host_.SpeechSilenced(text);
  } else {
    HostAfterHeldPiece().SpeakAndWait(text);
  }
}

std::string Runtime::inkey() {
  // The program listens again: what it prints from now on is spoken. A
  // silencing key handled just below holds until the next poll. A held piece
  // is said, or dropped if the program was silenced, before the silence ends.
  Host& host = HostAfterHeldPiece();
  SilentUntilKeyPoll = false;
  host.ProcessMessages();
  std::string key;
  key.swap(KeyBuffer);
  return key;
}

DataFile& Runtime::CheckedDataFile() {
  if (!NamePresent(DataFilePath)) {
    throw MissingFileError(DataFilePath, host_.LanguageBase());
  }
  // The file appeared after the run began, so it was never opened.
  if (!data_) throw RunError("File not open: " + DataFilePath);
  return *data_;
}

std::string Runtime::readstring() {
  SpeakHeldPiece();
  return CheckedDataFile().ReadString();
}

double Runtime::readnumber() {
  SpeakHeldPiece();
  return CheckedDataFile().ReadNumber(DecimalSeparator);
}

// A positive x draws twice, returning the first number and storing the second, which rnd(0) then
// repeats without drawing. A negative x reseeds but still returns the stored number.
double Runtime::rnd(double x) {
  if (x > 0) {
    double r = Random.Draw();
    lastrandom = Random.Draw();
    return r;
  }
  if (x == 0) return lastrandom;
  randomize();
  return lastrandom;
}

void Runtime::randomize() { Random.seed = FixedSeed ? *FixedSeed : host_.CounterSeed(); }

void Runtime::poke(double address, double value) {
  std::int64_t cell = WholeNumber(address);
  // Wraps to a byte: 257 gives 1 and -1 gives 255. The host hears of the write even when the cell
  // is out of range.
  auto byte = static_cast<unsigned>(static_cast<std::uint64_t>(WholeNumber(value)) & 0xFF);
  // The device has no memory outside 0..65535; such a write goes nowhere.
  if (cell >= 0 && cell < static_cast<std::int64_t>(kRamSize)) {
    Ram[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(byte);
  }
  host_.Poked(cell, byte);
}

std::string Runtime::timestring() {
  TimeOfDay t = host_.LocalTime();
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d %02d %02d ", t.hour, t.minute, t.second);
  return buffer;
}

std::string Runtime::leftstring(const std::string& text, double n) {
  std::int64_t count = WholeNumber(n);
  if (count <= 0) return {};
  // A count beyond the end gives the whole text, since substr stops there.
  return text.substr(0, static_cast<std::size_t>(count));
}

std::string Runtime::chrstring(double n) {
  // Wraps like poke: 321 gives 65, the letter A.
  auto code = static_cast<std::uint64_t>(WholeNumber(n)) & 0xFF;
  return std::string(1, static_cast<char>(code));
}

double Runtime::val(const std::string& text) { return DeviceVal(text); }

void Runtime::beep() { HostAfterHeldPiece().Beep(); }

void Runtime::click(double n) { HostAfterHeldPiece().Click(WholeNumber(n)); }

}  // namespace sedma
