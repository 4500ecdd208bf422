#pragma once
// The speed, pitch and volume of one central object, shared by its attributes,
// its control tags and the synthesis thread.
#include <cstdint>
#include <mutex>

namespace sedma {

struct VoiceRanges {
  static constexpr std::uint32_t kSpeedMin = 80;  // words a minute, espeak-ng's range
  static constexpr std::uint32_t kSpeedMax = 450;
  static constexpr std::uint16_t kPitchMin = 0;
  static constexpr std::uint16_t kPitchMax = 99;
  static constexpr std::uint32_t kChannelMax = 0xFFFF;  // volume of one channel
};

class VoiceSettings {
 public:
  struct Values {
    std::uint32_t speed = 175;          // espeak-ng's own default
    std::uint16_t pitch = 50;           // espeak-ng's own default
    std::uint32_t volume = 0xFFFFFFFF;  // left channel low 16 bits, right high
  };

  Values Get() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return values_;
  }
  // Each Set clamps to the range and returns the value kept.
  std::uint32_t SetSpeed(std::uint64_t speed);
  std::uint16_t SetPitch(std::int64_t pitch);
  std::uint32_t SetVolume(std::uint32_t volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    return values_.volume = volume;  // every 32-bit value is two valid channels
  }

  // The gain of a mono voice: the louder channel, linear.
  static float Gain(std::uint32_t volume);

 private:
  mutable std::mutex mutex_;
  Values values_;
};

}  // namespace sedma
