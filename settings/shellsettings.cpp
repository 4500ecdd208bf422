// The shell's keys of the settings file: the general settings that start-up
// reads and the menu writes, the language, and the stored voice. Values are
// taken as they stand; whoever uses one checks its range.
#include "settings/shellsettings.h"

#include "locale/stringtable.h"

namespace sedma {
namespace {

// "voice" and "Voice" name one section; both spellings are kept as the
// program has always written them.
constexpr const char* kVoice = "voice";
constexpr const char* kVoiceSettings = "Voice";
constexpr const char* kSounds = "sounds";
constexpr const char* kKeyboard = "keyboard";
constexpr const char* kEnvironment = "environment";

constexpr int kDefaultLanguage = 1000;
constexpr int kDefaultEcho = 1;  // characters, for a file that has no echo key
constexpr int kDefaultVoiceVolume = 255;

}  // namespace

void SaveSettings(SettingsFile& file, const ShellSettings& values) {
  auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
  // One replacement: a program killed while it saves leaves the old settings
  // or the new ones, never a mixture.
  file.WriteStrings({
      {kVoice, "voiceallowed", flag(values.VoiceAllowed)},
      {kSounds, "orvenasounds", flag(values.DeviceSoundsOn)},
      {kSounds, "sndvolume", std::to_string(values.SoundVolume)},
      {kKeyboard, "braillekeys", flag(values.BrailleKeys)},
      {kKeyboard, "echo", std::to_string(values.EchoMode)},
      {kKeyboard, "autochanging", flag(values.AutoChanging)},
  });
}

bool LoadSettings(SettingsFile& file, ShellSettings& values, bool& sapi5Checked, bool sapi4Available) {
  if (file.Exists()) {
    values.VoiceAllowed = file.ReadBool(kVoice, "voiceallowed", true);
    values.DeviceSoundsOn = file.ReadBool(kSounds, "orvenasounds", true);
    values.SoundVolume = file.ReadInt(kSounds, "sndvolume", 0);
    values.BrailleKeys = file.ReadBool(kKeyboard, "braillekeys", false);
    sapi5Checked = file.ReadBool(kVoiceSettings, "sapi5", false);
    values.EchoMode = file.ReadInt(kKeyboard, "echo", kDefaultEcho);
    values.AutoChanging = file.ReadBool(kKeyboard, "autochanging", false);
    // Writing back adds the keys the file lacks, with the values just read.
    SaveSettings(file, values);
    return true;
  }
  // The new file is written once, with the voice's availability already in
  // it: a first start killed half-way leaves no file or the whole one.
  values.VoiceAllowed = sapi4Available;
  SaveSettings(file, values);
  return false;
}

int LoadLanguage(const SettingsFile& file) {
  const int base = file.ReadInt(kEnvironment, "language", kDefaultLanguage);
  // A value that names no language of the string table would blank every
  // caption: it reads as a malformed one does.
  return base == kCzechBase || base == kEnglishBase || base == kSlovakBase ? base : kDefaultLanguage;
}

void SaveLanguage(SettingsFile& file, int languageBase) { file.WriteInt(kEnvironment, "language", languageBase); }

void SaveSapi5(SettingsFile& file, bool checked) { file.WriteBool(kVoiceSettings, "SAPI5", checked); }

std::string LoadVoicePerson(const SettingsFile& file) { return file.ReadString(kVoiceSettings, "person", ""); }

StoredVoice LoadStoredVoice(const SettingsFile& file) {
  StoredVoice voice;
  voice.person = LoadVoicePerson(file);
  voice.pitch = file.ReadInt(kVoiceSettings, "pitch", 0);
  voice.speed = file.ReadInt(kVoiceSettings, "speed", 0);
  voice.volume = file.ReadInt(kVoiceSettings, "volume", kDefaultVoiceVolume);
  return voice;
}

void SaveStoredVoice(SettingsFile& file, const StoredVoice& voice) {
  if (!voice.person.empty()) file.WriteString(kVoiceSettings, "person", voice.person);
  file.WriteInt(kVoiceSettings, "pitch", voice.pitch);
  file.WriteInt(kVoiceSettings, "speed", voice.speed);
  file.WriteInt(kVoiceSettings, "volume", voice.volume);
}

}  // namespace sedma
