#pragma once
// Command-line options of the terminal front end.
#include <cstdint>
#include <optional>
#include <string>

#include "runtime/host.h"

namespace sedma {

struct ConsoleOptions {
  bool help = false;
  bool listVoices = false;
  // Script mode when set: the path of the key script, "-" for stdin.
  std::optional<std::string> script;
  std::optional<std::uint32_t> seed;
  std::optional<TimeOfDay> time;
  bool screen = false;
  int languageBase = 1000;
  // Interactive mode: the voice and the device sounds.
  bool speech = true;
  bool sounds = true;
  bool speechDispatcher = false;
  std::string voice;  // name, identifier or language; empty: the first Czech voice
  // Where the files are, set from the file locations after parsing; by
  // default the working directory.
  std::string dataFolder;
  std::string ramFile = "ram.dat";

  // The path of a data file in the data folder.
  std::string DataFile(const char* name) const;
};

// Parses argv; on error returns nothing and sets error.
std::optional<ConsoleOptions> ParseConsoleOptions(int argc, char** argv, std::string& error);

extern const char* const kConsoleUsage;

}  // namespace sedma
