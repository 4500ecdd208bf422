#pragma once
// The device's statements as the built-in program calls them: printing (which
// writes the screen and then speaks), key polling, data items, random numbers,
// memory, time, text functions and the device sounds.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "runtime/datafile.h"
#include "runtime/screen.h"

namespace sedma {

class Host;

constexpr std::size_t kRamSize = 65536;
using RamImage = std::array<std::uint8_t, kRamSize>;

// The linear congruential generator of the device: seed * 134775813 + 1.
struct RandomGenerator {
  std::uint32_t seed = 0;
  double Draw() {
    seed = seed * 134775813u + 1u;
    return seed / 4294967296.0;
  }
};

class Runtime {
 public:
  // The screen store and the host must outlive the runtime.
  Runtime(Host& host, ScreenLines& screen);

  // --- state that lives for the whole process ---
  std::string KeyBuffer;
  RamImage Ram{};
  RandomGenerator Random;
  double lastrandom = 0;
  tscrcursor Cursor;
  std::uint8_t printmode = 0;
  // The decimal separator of the regional settings, for numbers in and out.
  char DecimalSeparator = ',';
  // When set, randomize uses this seed instead of the host's counter.
  std::optional<std::uint32_t> FixedSeed;
  // Set by a front end when the player silences the program (Ctrl in the
  // window): printing goes on without speech until the next key poll.
  bool SilentUntilKeyPoll = false;

  // --- the data file of one run ---
  void OpenDataFile(DataFile file) { data_ = std::move(file); }
  void CloseDataFile() { data_.reset(); }
  // Where the data file is looked for by readstring and readnumber.
  std::string DataFilePath = "data.dta";

  // --- statements ---
  void resetruntime();
  void printstring(const std::string& text, double mode);
  void printnumber(double value, double mode);
  std::string inkey();
  std::string readstring();
  double readnumber();
  double rnd(double x);
  void randomize();
  void poke(double address, double value);
  std::string timestring();
  static std::string leftstring(const std::string& text, double n);
  static std::string chrstring(double n);
  static double val(const std::string& text);
  void beep();
  void click(double n);

  ScreenLines& screen() { return screen_; }

 private:
  void Write(const std::string& text, double mode);
  // Says a printed text, or keeps it back when the print left the cursor on
  // the line just after a letter: the program prints some words in two pieces
  // ("želám dobr" and the ending by the hour), which are said as one.
  void Speak(std::string text);
  // Says what was kept back, before anything else is heard or waited for.
  void SpeakHeldPiece();
  // The host for any of its waits (speech, input, pauses, sounds): says the
  // held piece first, so that no statement waits while a piece is still held.
  Host& HostAfterHeldPiece();
  DataFile& CheckedDataFile();

  // Its waits only through HostAfterHeldPiece; its clock and observers directly.
  Host& host_;
  ScreenLines& screen_;
  std::optional<DataFile> data_;
  // A printed text that ends inside a word, not yet said.
  std::string heldPiece_;
};

}  // namespace sedma
