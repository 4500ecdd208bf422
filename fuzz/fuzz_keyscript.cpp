// Reads arbitrary bytes as a key script of the terminal program. A script that
// reads holds only one-byte keys and idle runs within their limit, and each
// entry written back as a line reads back the same.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "console/scriptkeys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<sedma::ScriptEntry> entries;
  try {
    entries = sedma::ParseKeyScript(in);
  } catch (const sedma::ScriptSyntaxError&) {
    return 0;
  }
  std::string again;
  for (const sedma::ScriptEntry& entry : entries) {
    if (entry.IsIdle()) {
      if (entry.idlePolls == 0 || entry.idlePolls > sedma::kMaxIdlePolls) __builtin_trap();
      again += "idle " + std::to_string(entry.idlePolls) + "\n";
    } else {
      if (entry.key.size() != 1 || entry.idlePolls != 0) __builtin_trap();
      again += "#" + std::to_string(static_cast<unsigned char>(entry.key[0])) + "\n";
    }
  }
  std::istringstream written(again);
  std::vector<sedma::ScriptEntry> read = sedma::ParseKeyScript(written);
  if (read.size() != entries.size()) __builtin_trap();
  for (std::size_t i = 0; i < read.size(); ++i) {
    if (read[i].key != entries[i].key || read[i].idlePolls != entries[i].idlePolls) __builtin_trap();
  }
  return 0;
}
