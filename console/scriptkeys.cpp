/*
 * Reads a key script, one entry a line, into the list that a script run consumes from its front.
 * ParseScriptLine tries the forms in a fixed order: a single character, a "#" code, an idle count,
 * then a key name. ParseKeyScript adds the line number to a failure and throws, so no partly read
 * script is returned.
 */
#include "console/scriptkeys.h"

#include <charconv>

#include "runtime/cp1250.h"
#include "runtime/devicekeys.h"

namespace sedma {
namespace {

bool ParseDecimal(std::string_view text, std::uint64_t& value) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Names must match exactly, upper and lower case included. Several names may give one code, as
// Enter and F8 do.
const std::map<std::string, unsigned char>& NamedKeys() {
  static const std::map<std::string, unsigned char> keys = {
      {"Space", ' '},
      {"Enter", devkey::Enter},
      {"Esc", devkey::Esc},
      {"Backspace", devkey::Backspace},
      {"F6", devkey::Backspace},
      {"F7", devkey::F7},
      {"F8", devkey::Enter},
      {"Up", devkey::Up},
      {"Down", devkey::Down},
      {"Left", devkey::Left},
      {"Right", devkey::Right},
      {"Shift+Backspace", devkey::ShiftBackspace},
      {"Shift+F6", devkey::ShiftBackspace},
      {"Shift+Up", devkey::ShiftUp},
      {"Shift+Down", devkey::ShiftDown},
      {"Shift+Left", devkey::ShiftLeft},
      {"Shift+Right", devkey::ShiftRight},
      {"Ctrl+Left", devkey::CtrlLeft},
      {"Ctrl+Right", devkey::CtrlRight},
  };
  return keys;
}

bool ParseScriptLine(std::string line, ScriptEntry& entry, std::string& error) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // False with error left untouched means a line to skip, so the caller must pass an empty error
  // for each line.
  if (line.empty()) return false;
  entry = ScriptEntry{};

  // A line of one character is that key itself, and this comes first: "#" alone types a number
  // sign, while "#65" goes on to the code branch and gives byte 65.
  char32_t codePoint = 0;
  std::size_t used = DecodeUtf8(line, codePoint);
  if (used != 0 && used == line.size()) {
    auto byte = CodePointToCp1250(codePoint);
    if (!byte) {
      error = "the character is not in code page 1250: " + line;
      return false;
    }
    entry.key = std::string(1, static_cast<char>(*byte));
    return true;
  }
  if (line[0] == '#') {
    std::uint64_t code = 0;
    if (ParseDecimal(std::string_view(line).substr(1), code) && code <= 255) {
      // Built by count, so "#0" still makes a key of length one and not an empty string.
      entry.key = std::string(1, static_cast<char>(code));
      return true;
    }
    error = "a key code must be #0 to #255: " + line;
    return false;
  }
  if (line.rfind("idle ", 0) == 0) {
    if (ParseDecimal(std::string_view(line).substr(5), entry.idlePolls) && entry.idlePolls <= kMaxIdlePolls) {
      return true;
    }
    error = "idle needs a whole number of polls from 0 to " + std::to_string(kMaxIdlePolls) + ": " + line;
    return false;
  }
  auto named = NamedKeys().find(line);
  if (named != NamedKeys().end()) {
    entry.key = std::string(1, static_cast<char>(named->second));
    return true;
  }
  error = "unknown key: " + line;
  return false;
}

std::vector<ScriptEntry> ParseKeyScript(std::istream& in) {
  std::vector<ScriptEntry> entries;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    ScriptEntry entry;
    std::string error;
    if (ParseScriptLine(line, entry, error)) {
      // "idle 0" finds no key in no poll: nothing to keep.
      if (entry.IsIdle() && entry.idlePolls == 0) continue;
      entries.push_back(entry);
    } else if (!error.empty()) {
      throw ScriptSyntaxError("line " + std::to_string(number) + ": " + error);
    }
  }
  return entries;
}

}  // namespace sedma
