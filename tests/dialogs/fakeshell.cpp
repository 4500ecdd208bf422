#include "fakeshell.h"

#include <csignal>
#include <fstream>
#include <sstream>

#include <sys/resource.h>

#include "settings/shellsettings.h"

namespace sedma::test {

FakeShell::FakeShell(const std::string& settingsText, Voices voices, int base) : languageBase(base) {
  settings = std::make_unique<SettingsFile>(folder.filePath("sedma.ini").toStdString());
  if (!settingsText.empty()) WriteFile(settingsText);
  AudioDevice* device = nullptr;
  if (voices == Voices::Installed) {
    recorder = std::make_unique<LoopbackRecorder>();
    device = recorder->Device();
  }
  speech = std::make_unique<SpeechOutput>(loop, device);
  // No voices: as when espeak-ng cannot start, the enumerator is never made
  // (a missing sound card alone leaves the voices listed).
  if (voices == Voices::Installed) speech->InitSpeech();
}

FakeShell::~FakeShell() {
  // The voice goes before the device it plays on.
  speech.reset();
}

void FakeShell::SpeakAndWait(const std::string& text) {
  said.push_back(text);
  heard.push_back(text);
  if (whileSaying) whileSaying(text);
}

void FakeShell::PlayTones(const std::vector<double>& frequencies, double durationMs, double soundSet) {
  if (!deviceSoundsOn) return;
  tones.push_back({frequencies, durationMs, soundSet, soundVolume});
  heard.push_back("(tone)");
}

void FakeShell::SaveSettings() {
  ++settingsSaves;
  ShellSettings values;
  values.VoiceAllowed = speech->VoiceAllowed();
  values.DeviceSoundsOn = deviceSoundsOn;
  values.SoundVolume = soundVolume;
  sedma::SaveSettings(*settings, values);
}

std::string FakeShell::FileText() const {
  std::ifstream in(settings->Path(), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void FakeShell::WriteFile(const std::string& text) const {
  std::ofstream out(settings->Path(), std::ios::binary | std::ios::trunc);
  out << text;
}

FailingWrites::FailingWrites() {
  std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  softBefore_ = limit.rlim_cur;
  limit.rlim_cur = 1;
  setrlimit(RLIMIT_FSIZE, &limit);
}

FailingWrites::~FailingWrites() {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = softBefore_;
  setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace sedma::test
