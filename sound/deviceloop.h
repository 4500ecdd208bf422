#pragma once
// A looped wave rendered at the audio device's own rate, so that the mixer
// plays it sample for sample. Audio libraries differ in how they step through
// a tiny loop faster than its stored rate (a newer OpenAL Soft turns the tone
// waves' 64-sample period at 1000 Hz into bursts); a loop made here, long
// enough, holding whole cycles of the wave and nothing above the device's
// Nyquist frequency, sounds the same whatever the library does.
#include <cstddef>
#include <vector>

#include "sound/wavedata.h"

namespace sedma {

class DeviceLoop {
 public:
  // Every loop holds at least this many frames: long enough that no mixing
  // block steps past its end more than once.
  static constexpr std::size_t kShortest = 8192;
  // One cycle longer than this (a loop played far below its stored rate) is
  // left to the library, which steps slowly through any loop well.
  static constexpr std::size_t kLongest = 1 << 18;

  explicit DeviceLoop(const WaveData& wave);

  // The wave as it sounds looped at samplesPerSecond, at deviceRate: 16-bit
  // PCM in the wave's channels, a whole number of its cycles. Empty when one
  // cycle would be longer than kLongest frames, or the wave holds none.
  WaveData Render(int samplesPerSecond, int deviceRate) const;

 private:
  // Each channel of the wave, one value (-1..1) a frame.
  std::vector<std::vector<double>> channels_;
};

}  // namespace sedma
