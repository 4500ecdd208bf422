#include "sound/tones.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sound/devicesounds.h"

namespace sedma {

std::string ToneName(int voice, int soundSet) { return "snd" + std::to_string(voice) + std::to_string(soundSet); }

int ToneRate(double hz) {
  constexpr double kHighest = kMaxFrequency / 64;
  double whole = std::isnan(hz) ? 0.0 : std::trunc(std::min(hz, kHighest));
  if (whole < 1.0) whole = 2.0;
  return 64 * static_cast<int>(whole);
}

std::uint8_t ToneSoundSet(double soundSet, std::uint8_t last) {
  if (std::isnan(soundSet) || soundSet > 9) return last;
  // Far below zero only the low 8 bits would count; hold it where they stay
  // defined.
  double whole = std::trunc(std::max(soundSet, -1e9));
  return static_cast<std::uint8_t>(static_cast<std::int64_t>(whole) & 0xFF);
}

std::int32_t ToneDuration(double durationMs, std::int32_t last) {
  if (std::isnan(durationMs) || durationMs < 0) return last;
  constexpr double kLongest = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::trunc(std::min(durationMs, kLongest)));
}

void DeviceSounds::PlayTones(const std::vector<double>& frequencies, double durationMs, double soundSet) {
  if (!deviceSoundsOn_) return;
  lastSoundSet_ = ToneSoundSet(soundSet, lastSoundSet_);
  lastDuration_ = ToneDuration(durationMs, lastDuration_);
  const std::uint8_t set = lastSoundSet_;
  tonePlaying_ = true;
  TWaveCollection& waves = waveList_.Items();
  for (std::size_t i = 0; i < frequencies.size(); ++i) {
    try {
      TWaveCollectionItem& item = waves.Find(ToneName(static_cast<int>(i + 1), set));
      item.SetLooped(true);
      item.SetFrequency(ToneRate(frequencies[i]));
      item.SetVolume(soundVolume_);
      item.Play(false);
    } catch (...) {
      // A missing voice: the tones already started must not loop on for ever.
      StopVoices(i, set);
      tonePlaying_ = false;
      throw;
    }
  }
  // A duration of 0 gives a timer that is due at once: the tones start and stop
  // at the first wait, too short to be heard.
  pump_.StartTimer(std::chrono::milliseconds(lastDuration_), [this] { TimerTimer(); });
  while (tonePlaying_) pump_.WaitForMessages();
  StopVoices(frequencies.size(), set);
}

void DeviceSounds::StopVoices(std::size_t count, std::uint8_t soundSet) {
  for (std::size_t i = 0; i < count; ++i) waveList_.Items().Find(ToneName(static_cast<int>(i + 1), soundSet)).Stop();
}

void DeviceSounds::TimerTimer() {
  tonePlaying_ = false;
  pump_.StopTimer();
}

void DeviceSounds::EndTone() {
  tonePlaying_ = false;
  pump_.StopTimer();
}

void DeviceSounds::ResetToneDefaults() {
  lastSoundSet_ = 1;
  lastDuration_ = 1;
}

}  // namespace sedma
