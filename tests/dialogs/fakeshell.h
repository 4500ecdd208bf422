#pragma once
// The main window as the dialogs see it, recording what they say, the tones
// they play and the menu state they set. The voice is real: espeak-ng on
// OpenAL's loopback device, or none at all.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QString>
#include <QTemporaryDir>

#include "dialogs/shellservices.h"
#include "runtime/eventloop.h"
#include "settings/settingsfile.h"
#include "speech/loopbackrecorder.h"
#include "speech/speechoutput.h"

namespace sedma::test {

struct Tone {
  std::vector<double> frequencies;
  double durationMs;
  double soundSet;
  int volume;  // SoundVolume when it played
  bool operator==(const Tone&) const = default;
};

class FakeShell : public ShellServices {
 public:
  enum class Voices { Installed, None };
  // The settings file starts with these lines (none: no file).
  explicit FakeShell(const std::string& settingsText, Voices voices = Voices::Installed, int languageBase = 1000);
  ~FakeShell() override;

  SpeechOutput& Speech() override { return *speech; }
  void SpeakAndWait(const std::string& text) override;
  // As the main window's: nothing while the device sounds are off.
  void PlayTones(const std::vector<double>& frequencies, double durationMs, double soundSet) override;
  bool DeviceSoundsOn() const override { return deviceSoundsOn; }
  void SetDeviceSoundsOn(bool on) override { deviceSoundsOn = on; }
  int SoundVolume() const override { return soundVolume; }
  void SetSoundVolume(int volume) override { soundVolume = volume; }
  SettingsFile& Settings() override { return *settings; }
  void SaveSettings() override;
  int LanguageBase() const override { return languageBase; }
  void SetLanguageBase(int base) override { languageBase = base; }
  void SetVoiceMenuEnabled(bool enabled) override { voiceMenuEnabled = enabled; }
  QString MainCaption() const override { return QStringLiteral("Překladač Orvena Basicu - sedma"); }
  bool ScreenReaderRuns() const override { return screenReader; }

  std::string FileText() const;
  void WriteFile(const std::string& text) const;

  QTemporaryDir folder;
  std::unique_ptr<SettingsFile> settings;
  std::unique_ptr<LoopbackRecorder> recorder;
  EventLoop loop;
  std::unique_ptr<SpeechOutput> speech;

  std::vector<std::string> said;
  std::vector<Tone> tones;
  // What was said and played, in order: each tone as "(tone)".
  std::vector<std::string> heard;
  // Runs while a text is being said, as the player's keys do: a key pressed
  // meanwhile, or a voice that fails (it may throw).
  std::function<void(const std::string& text)> whileSaying;
  bool deviceSoundsOn = true;
  int soundVolume = 0;
  int languageBase;
  bool voiceMenuEnabled = false;
  int settingsSaves = 0;
  bool screenReader = false;
};

// Keeps every file this process writes below a byte while it lives, so that a
// write of the settings file fails as on a full disk (root ignores file
// permissions, not this limit).
class FailingWrites {
 public:
  FailingWrites();
  ~FailingWrites();

 private:
  unsigned long long softBefore_;
};

}  // namespace sedma::test
