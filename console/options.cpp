/*
 * Turns the command-line words into one ConsoleOptions in a single pass from left to right,
 * starting from the defaults of the struct. Small parsers check the numbers, the time and the
 * language, and each tells failure apart from a value, so the loop can word its own message. The
 * first bad word ends the pass with error set and no options returned. Rules that join several
 * options are checked after the loop. The folder that DataFile builds on is not parsed here: the
 * caller must fill dataFolder in first.
 */
#include "console/options.h"

#include <charconv>
#include <cstdio>
#include <filesystem>

#include "runtime/utf8path.h"

namespace sedma {

const char* const kConsoleUsage =
    "Usage: sedma-console [OPTIONS]\n"
    "Plays the card game sedma in the terminal. The data files (data.dta,\n"
    "sounds.dat) are read beside the program, or when it is installed from its\n"
    "share/sedma folder; ram.dat is kept beside the program, or installed in\n"
    "$XDG_DATA_HOME/sedma (~/.local/share/sedma).\n"
    "\n"
    "Options:\n"
    "  --language cs|en|sk|1000|2000|3000\n"
    "                      language of the program's own messages (default Czech)\n"
    "  --voice VOICE       the espeak-ng voice that speaks, by its name, identifier or\n"
    "                      language, e.g. Slovak, zlw/sk, sk, en (default: Czech)\n"
    "  --list-voices       list the installed espeak-ng voices (name, identifier,\n"
    "                      language) and end\n"
    "  --speech-dispatcher speak through the system's speech service instead\n"
    "  --no-speech         speak nothing (for a terminal screen reader)\n"
    "  --no-sounds         play no device sounds (no sounds.dat needed)\n"
    "  --help              show this text\n"
    "\n"
    "Script mode (for tests and tools; silent, never waits, no files written):\n"
    "  --script KEYS       run once with the keys of the file KEYS ('-' for stdin)\n"
    "  --seed N            seed of the random generator instead of the clock\n"
    "  --time HH:MM:SS     the time of day the program sees\n"
    "  --screen            print the screen and the cursor after the run\n"
    "\n"
    "Keys in the terminal: arrows, Shift+arrows, Ctrl+Left/Right, F6 (Backspace),\n"
    "Shift+F6, F7, F8 (Enter), Esc ends the game. Ctrl+C leaves at once.\n"
    "Ctrl+R says the last text again; Ctrl+Page Up and Ctrl+Page Down say the\n"
    "text before and after it (where the terminal sends them: xterm, tmux, rxvt).\n";

// Joined as a path, not as text: an empty dataFolder adds no leading separator, so the bare name
// is then looked up in the working directory.
std::string ConsoleOptions::DataFile(const char* name) const { return TextOf(PathOf(dataFolder) / name); }

namespace {

// The whole text must be digits: from_chars takes no plus or minus sign and no leading space, and
// the check of end refuses a rest such as the "x" of "12x". A number too large for 64 bits fails
// through ec.
bool ParseUnsigned(const std::string& text, std::uint64_t& value) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

std::optional<TimeOfDay> ParseTime(const std::string& text) {
  unsigned h = 0, m = 0, s = 0;
  char tail = 0;
  // The length refuses short forms such as "1:2:3". The fourth conversion must find nothing:
  // "1:02:030" is eight characters long too, but its last "0" lands in tail, the count becomes 4
  // and the text is refused.
  if (text.size() != 8 || std::sscanf(text.c_str(), "%2u:%2u:%2u%c", &h, &m, &s, &tail) != 3) {
    return std::nullopt;
  }
  if (h > 23 || m > 59 || s > 59) return std::nullopt;
  return TimeOfDay{static_cast<int>(h), static_cast<int>(m), static_cast<int>(s)};
}

std::optional<int> ParseLanguage(const std::string& text) {
  if (text == "cs" || text == "1000") return 1000;
  if (text == "en" || text == "2000") return 2000;
  if (text == "sk" || text == "3000") return 3000;
  return std::nullopt;
}

}  // namespace

std::optional<ConsoleOptions> ParseConsoleOptions(int argc, char** argv, std::string& error) {
  ConsoleOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next word whatever it looks like, so "--script -" gets its "-". Moving i past the
    // word keeps the loop from reading the value as an option of its own.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string text;
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--no-speech") {
      options.speech = false;
    } else if (arg == "--no-sounds") {
      options.sounds = false;
    } else if (arg == "--speech-dispatcher") {
      options.speechDispatcher = true;
    } else if (arg == "--voice") {
      if (!value(options.voice)) return std::nullopt;
    } else if (arg == "--list-voices") {
      options.listVoices = true;
    } else if (arg == "--screen") {
      options.screen = true;
    } else if (arg == "--script") {
      if (!value(text)) return std::nullopt;
      options.script = text;
    } else if (arg == "--seed") {
      if (!value(text)) return std::nullopt;
      std::uint64_t seed = 0;
      // Read in 64 bits and compared before the cast: 4294967296 would otherwise be cut to seed 0
      // without a message.
      if (!ParseUnsigned(text, seed) || seed > 0xFFFFFFFFull) {
        error = "--seed needs a number from 0 to 4294967295";
        return std::nullopt;
      }
      options.seed = static_cast<std::uint32_t>(seed);
    } else if (arg == "--time") {
      if (!value(text)) return std::nullopt;
      options.time = ParseTime(text);
      if (!options.time) {
        error = "--time needs HH:MM:SS";
        return std::nullopt;
      }
    } else if (arg == "--language") {
      if (!value(text)) return std::nullopt;
      auto base = ParseLanguage(text);
      if (!base) {
        error = "--language needs cs, en, sk, 1000, 2000 or 3000";
        return std::nullopt;
      }
      options.languageBase = *base;
    } else {
      error = "unknown option: " + arg;
      return std::nullopt;
    }
  }
  // Checked only now, so that the order of the words does not matter: "--seed 5 --script keys" is
  // as good as the reverse.
  if (!options.script && (options.seed || options.time || options.screen)) {
    error = "--seed, --time and --screen belong to script mode (--script)";
    return std::nullopt;
  }
  return options;
}

}  // namespace sedma
