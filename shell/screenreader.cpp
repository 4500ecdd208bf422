// The screen reader's presence alike on every platform: the player's own
// setting, and the delivery of the desktop's word.
#include "shell/screenreader.h"

namespace sedma {

void DesktopScreenReaderQuestion::Deliver(bool on) {
  answered_ = true;
  onAnswer_(on);
}

std::optional<bool> LoadScreenReaderSetting(const SettingsFile& file) {
  constexpr int kUnset = -1;
  int value = file.ReadInt("environment", "screenreader", kUnset);
  if (value == 0 || value == 1) return value == 1;
  return std::nullopt;
}

void SaveScreenReaderSetting(SettingsFile& file, bool on) { file.WriteBool("environment", "screenreader", on); }

}  // namespace sedma
