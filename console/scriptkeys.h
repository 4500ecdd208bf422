#pragma once
// The key script of script mode: one entry a line, each a key or a run of polls
// that find no key.
#include <cstdint>
#include <istream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace sedma {

// The most polls one idle entry may ask for: far more than any test needs
// (a few seconds of polling), yet a typing error cannot stall a run for days.
constexpr std::uint64_t kMaxIdlePolls = 10'000'000;

struct ScriptEntry {
  // The key text (one CP1250 character) when idlePolls is 0.
  std::string key;
  std::uint64_t idlePolls = 0;
  bool IsIdle() const { return key.empty(); }
};

class ScriptSyntaxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the whole script (UTF-8). Throws ScriptSyntaxError naming the line.
std::vector<ScriptEntry> ParseKeyScript(std::istream& in);

// The keys that a script names ("Enter", "Shift+Left") and the device code of each.
const std::map<std::string, unsigned char>& NamedKeys();

// One line of a script; false for a blank line.
bool ParseScriptLine(std::string line, ScriptEntry& entry, std::string& error);

}  // namespace sedma
