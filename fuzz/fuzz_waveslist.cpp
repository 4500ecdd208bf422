// Reads arbitrary bytes as the sound folder's list of waves (waves.txt). A
// list that reads, written out by the tool, reads back the same; one that does
// not fails with the collection's own error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sound/soundsfile.h"
#include "sound/soundsfolder.h"

namespace {

bool Same(const sedma::SettingsLine& a, const sedma::SettingsLine& b) {
  return a.name == b.name && a.file == b.file && a.frequencyIsRate == b.frequencyIsRate &&
         a.settings.looped == b.settings.looped && a.settings.mostCopies == b.settings.mostCopies &&
         (a.frequencyIsRate || a.settings.frequency == b.settings.frequency) && a.settings.pan == b.settings.pan &&
         a.settings.volume == b.settings.volume;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<sedma::SettingsLine> lines;
  try {
    lines = sedma::ParseSettingsText(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const sedma::SoundsFileError&) {
    return 0;
  }
  for (const sedma::SettingsLine& line : lines) {
    if (line.name.empty() || line.file.empty() || line.name[0] == '#') __builtin_trap();
  }
  std::vector<sedma::SettingsLine> again = sedma::ParseSettingsText(sedma::FormatSettingsText(lines));
  if (again.size() != lines.size()) __builtin_trap();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!Same(lines[i], again[i])) __builtin_trap();
  }
  return 0;
}
