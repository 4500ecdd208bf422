#pragma once
// The shell's own keys of the settings file, the language and the stored voice:
// what start-up reads, what the menu toggles and the dialogs write.
#include <string>

#include "settings/settingsfile.h"

namespace sedma {

// The general settings, as SaveSettings writes them.
struct ShellSettings {
  bool VoiceAllowed = false;
  bool DeviceSoundsOn = true;
  int SoundVolume = 0;
  bool BrailleKeys = false;
  int EchoMode = 0;
  bool AutoChanging = false;
};

// Writes [voice] voiceallowed, [sounds] orvenasounds and sndvolume, [keyboard]
// braillekeys, echo and autochanging, in that order, in one replacement.
void SaveSettings(SettingsFile& file, const ShellSettings& values);

// When the file exists: reads the six general values into values and [Voice]
// sapi5 into sapi5Checked, then writes them back (keys missing from the file
// are added with their defaults), and returns true. Otherwise sets
// values.VoiceAllowed to sapi4Available and writes values as they then stand,
// in one replacement; leaves sapi5Checked alone, and returns false. The
// values are read before the write: a failed write leaves them read.
bool LoadSettings(SettingsFile& file, ShellSettings& values, bool& sapi5Checked, bool sapi4Available);

// [environment] language: 1000, 2000 or 3000; 1000 when missing, malformed or
// any other number.
int LoadLanguage(const SettingsFile& file);
void SaveLanguage(SettingsFile& file, int languageBase);

// [Voice] SAPI5, written by the engine switch.
void SaveSapi5(SettingsFile& file, bool checked);

// [Voice] person, pitch, speed and volume: the stored voice and the positions
// of the voice dialog's track bars.
struct StoredVoice {
  std::string person;
  int pitch = 0;
  int speed = 0;
  int volume = 255;
};
std::string LoadVoicePerson(const SettingsFile& file);
StoredVoice LoadStoredVoice(const SettingsFile& file);
// The person is written only when it is not empty (no voice picked writes none).
void SaveStoredVoice(SettingsFile& file, const StoredVoice& voice);

}  // namespace sedma
