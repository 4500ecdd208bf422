#pragma once
// What the settings dialogs need of the main window: the voice, the tones, the
// settings and the few menu states they change. The main window implements it;
// the dialogs' tests use a recording fake.
#include <string>
#include <vector>

#include <QString>

namespace sedma {

class SettingsFile;
class SpeechOutput;

class ShellServices {
 public:
  virtual ~ShellServices() = default;

  // The engines behind SpeakAndWait: the dialogs pick, select and tune the
  // espeak-ng voice through it.
  virtual SpeechOutput& Speech() = 0;
  // Everything the dialogs say (CP1250) goes through here.
  virtual void SpeakAndWait(const std::string& text) = 0;
  // Nothing when device sounds are off or there is no sound device.
  virtual void PlayTones(const std::vector<double>& frequencies, double durationMs, double soundSet) = 0;

  virtual bool DeviceSoundsOn() const = 0;
  virtual void SetDeviceSoundsOn(bool on) = 0;
  // Hundredths of a decibel, -10000 to 0.
  virtual int SoundVolume() const = 0;
  virtual void SetSoundVolume(int volume) = 0;

  virtual SettingsFile& Settings() = 0;
  // Writes the general keys from the current values (SaveSettings).
  virtual void SaveSettings() = 0;

  // The language of the menus and messages (the base GetString callers use),
  // the device session's.
  virtual int LanguageBase() const = 0;
  virtual void SetLanguageBase(int base) = 0;

  // The main menu's Voice item.
  virtual void SetVoiceMenuEnabled(bool enabled) = 0;
  // The main window's caption, as the voice dialog's Cancel announces it.
  virtual QString MainCaption() const = 0;
  // A screen reader speaks for the player: the dialogs then leave the
  // announcing of their controls and values to it, so each is heard once.
  virtual bool ScreenReaderRuns() const = 0;
};

}  // namespace sedma
