/*
 * Speed and pitch are clamped and stored under the mutex that Get takes; Gain needs no lock,
 * working only on its argument.
 */
#include "speech/espeak/voicesettings.h"

#include <algorithm>

namespace sedma {

std::uint32_t VoiceSettings::SetSpeed(std::uint64_t speed) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Clamped before narrowing, so 4294967396 is kept as 450 instead of wrapping to 100.
  values_.speed =
      static_cast<std::uint32_t>(std::clamp<std::uint64_t>(speed, VoiceRanges::kSpeedMin, VoiceRanges::kSpeedMax));
  return values_.speed;
}

std::uint16_t VoiceSettings::SetPitch(std::int64_t pitch) {
  std::lock_guard<std::mutex> lock(mutex_);
  values_.pitch =
      static_cast<std::uint16_t>(std::clamp<std::int64_t>(pitch, VoiceRanges::kPitchMin, VoiceRanges::kPitchMax));
  return values_.pitch;
}

float VoiceSettings::Gain(std::uint32_t volume) {
  std::uint32_t left = volume & 0xFFFF;
  std::uint32_t right = volume >> 16;
  // 0x8000FFFF gives 1.0, from the left channel.
  return static_cast<float>(std::max(left, right)) / static_cast<float>(VoiceRanges::kChannelMax);
}

}  // namespace sedma
