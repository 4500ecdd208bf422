#pragma once
// A collection unpacked into a folder: one WAV file per wave and a text file,
// waves.txt, that lists the waves in order with their settings. This is what a
// user edits, and the form the default collection is built from.
#include <string>
#include <vector>

#include "sound/wavedata.h"

namespace sedma {

constexpr const char* kSettingsFileName = "waves.txt";

// Writes the WAV files and waves.txt into folder (created when missing).
void UnpackSounds(const std::vector<StoredWave>& waves, const std::string& folder);
// Reads waves.txt and the WAV files it names. Throws SoundsFileError.
std::vector<StoredWave> PackSounds(const std::string& folder);

// waves.txt alone, for tests and tools: one line per wave, fields separated by
// blanks: name, WAV file, looped (0/1), most copies, frequency ("rate" = the
// WAV file's own rate), pan, volume. "#" starts a comment line.
struct SettingsLine {
  std::string name;
  std::string file;
  WaveSettings settings;
  bool frequencyIsRate = false;
};
std::vector<SettingsLine> ParseSettingsText(const std::string& text);
std::string FormatSettingsText(const std::vector<SettingsLine>& lines);

}  // namespace sedma
