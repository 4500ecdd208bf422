/*
 * Turns a list of waves into a folder of WAV files plus one settings text, and builds the list
 * again from such a folder. Unpacking picks a file name per wave, writes its WAV file and collects
 * a settings line; the text goes out last. Packing parses the text first, reads the WAV file each
 * line names, and runs the result through the collection writer's checks. The order of the lines
 * is the order of the waves.
 */
#include "sound/soundsfolder.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "runtime/utf8path.h"
#include "sound/soundsfile.h"
#include "sound/wavfile.h"

namespace sedma {
namespace {

namespace fs = std::filesystem;

const char* kHeader =
    "# The waves of a sedma sound collection, one a line, in order.\n"
    "# frequency: playback rate in samples per second, or \"rate\" for the WAV file's own.\n"
    "# pan: -10000 left to 10000 right; volume: -10000 (silent) to 0, hundredths of a decibel.\n"
    "# name\tfile\tlooped\tcopies\tfrequency\tpan\tvolume\n";

// A file name that is safe on any file system and unique in the folder.
std::string FileNameFor(const std::string& name, std::set<std::string>& taken) {
  std::string base;
  for (char c : name) {
    // The cast matters: isalnum is undefined for a negative char other than EOF.
    bool safe = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    base.push_back(safe ? c : '_');
  }
  // Names are compared in lower case, so two files differing only in case cannot overwrite each
  // other where the file system ignores case.
  auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  std::string candidate = base;
  // Waves "a/b" and "A_b" become "a_b" and "A_b"; the second is taken once lowered, so it gets
  // "A_b_2".
  for (int n = 2; taken.count(lower(candidate)) != 0; ++n) candidate = base + "_" + std::to_string(n);
  taken.insert(lower(candidate));
  return candidate + ".wav";
}

int ParseNumber(const std::string& field, int line, const char* what) {
  try {
    std::size_t used = 0;
    long long value = std::stoll(field, &used);
    // stoll stops at the first non-digit, so "12x" is caught by comparing used with the length.
    // The bounds keep the cast to int from overflowing; a field out of range ends in the same
    // error as one that is no number.
    if (used == field.size() && value >= -2'000'000'000LL && value <= 2'000'000'000LL) {
      return static_cast<int>(value);
    }
  } catch (const std::exception&) {
  }
  throw SoundsFileError(std::string(kSettingsFileName) + " line " + std::to_string(line) + ": " + what +
                        " is not a number: " + field);
}

}  // namespace

std::vector<SettingsLine> ParseSettingsText(const std::string& text) {
  std::vector<SettingsLine> lines;
  std::istringstream in(text);
  std::string row;
  // Blank and comment lines count too, so the number in an error matches what a text editor shows.
  for (int number = 1; std::getline(in, row); ++number) {
    std::istringstream fields(row);
    std::vector<std::string> parts;
    // Splitting on any whitespace accepts spaces for tabs and drops the carriage return of a
    // Windows line end. It also means a file name with a blank in it breaks the count of 7.
    for (std::string part; fields >> part;) parts.push_back(part);
    if (parts.empty() || parts[0][0] == '#') continue;
    if (parts.size() != 7) {
      throw SoundsFileError(std::string(kSettingsFileName) + " line " + std::to_string(number) +
                            ": expected 7 fields (name file looped copies frequency pan volume)");
    }
    SettingsLine line;
    line.name = parts[0];
    line.file = parts[1];
    line.settings.looped = ParseNumber(parts[2], number, "looped") != 0;
    line.settings.mostCopies = ParseNumber(parts[3], number, "copies");
    // For "rate" the frequency keeps its default here; PackSounds fills it in once the WAV file is
    // read.
    line.frequencyIsRate = parts[4] == "rate";
    if (!line.frequencyIsRate) line.settings.frequency = ParseNumber(parts[4], number, "frequency");
    line.settings.pan = ParseNumber(parts[5], number, "pan");
    line.settings.volume = ParseNumber(parts[6], number, "volume");
    lines.push_back(line);
  }
  return lines;
}

std::string FormatSettingsText(const std::vector<SettingsLine>& lines) {
  std::ostringstream out;
  out << kHeader;
  for (const SettingsLine& line : lines) {
    out << line.name << '\t' << line.file << '\t' << (line.settings.looped ? 1 : 0) << '\t' << line.settings.mostCopies
        << '\t';
    if (line.frequencyIsRate) {
      out << "rate";
    } else {
      out << line.settings.frequency;
    }
    out << '\t' << line.settings.pan << '\t' << line.settings.volume << '\n';
  }
  return out.str();
}

void UnpackSounds(const std::vector<StoredWave>& waves, const std::string& folder) {
  fs::create_directories(PathOf(folder));
  std::set<std::string> taken;
  std::vector<SettingsLine> lines;
  for (const StoredWave& stored : waves) {
    // A wave recorded and played at 22050 is listed as "rate", so a replacement WAV at 44100 plays
    // at its own rate. Any other frequency is written as a number and stays fixed.
    SettingsLine line{stored.name, FileNameFor(stored.name, taken), stored.settings,
                      stored.settings.frequency == stored.wave.sampleRate};
    WriteWavTo(TextOf(PathOf(folder) / PathOf(line.file)), stored.wave);
    lines.push_back(line);
  }
  std::ofstream file(PathOf(folder) / kSettingsFileName, std::ios::trunc);
  file << FormatSettingsText(lines);
  // Closing flushes the buffer, so a failed last write shows in the test that follows.
  file.close();
  if (!file) throw SoundsFileError("cannot write " + TextOf(PathOf(folder) / kSettingsFileName));
}

std::vector<StoredWave> PackSounds(const std::string& folder) {
  fs::path settingsPath = PathOf(folder) / kSettingsFileName;
  std::ifstream file(settingsPath);
  if (!file) throw SoundsFileError("cannot open " + TextOf(settingsPath));
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<StoredWave> waves;
  for (const SettingsLine& line : ParseSettingsText(text)) {
    StoredWave stored;
    stored.name = line.name;
    try {
      stored.wave = ReadWavFrom(TextOf(PathOf(folder) / PathOf(line.file)));
    } catch (const WavFileError& error) {
      // Callers are promised SoundsFileError, so the WAV reader's error is rethrown as that type;
      // its text already names the file.
      throw SoundsFileError(error.what());
    }
    stored.settings = line.settings;
    if (line.frequencyIsRate) stored.settings.frequency = stored.wave.sampleRate;
    waves.push_back(stored);
  }
  // The writer's checks name a bad setting before anything is written.
  (void)WriteSoundsFile(waves);
  return waves;
}

}  // namespace sedma
