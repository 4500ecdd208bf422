#pragma once
// A named wave as the collection file stores it: linear PCM and the settings
// it starts playing with.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sedma {

struct WaveData {
  int channels = 1;        // 1 or 2
  int bitsPerSample = 16;  // 8 (unsigned) or 16 (signed, little-endian)
  int sampleRate = 44100;  // the rate the samples were recorded at
  std::vector<std::uint8_t> samples;

  std::size_t FrameBytes() const { return static_cast<std::size_t>(channels) * (bitsPerSample / 8); }
  std::size_t Frames() const { return FrameBytes() == 0 ? 0 : samples.size() / FrameBytes(); }
};

struct WaveSettings {
  bool looped = false;
  int mostCopies = 0;     // copies that may play at once; 0 = no limit
  int frequency = 44100;  // playback rate in samples per second
  int pan = 0;            // -10000 (left) .. 10000 (right), hundredths of a decibel
  int volume = 0;         // -10000 (silent) .. 0 (full), hundredths of a decibel
};

struct StoredWave {
  std::string name;
  WaveData wave;
  WaveSettings settings;
};

// Limits that the collection file and the item settings keep to.
constexpr int kMinVolume = -10000;
constexpr int kMaxVolume = 0;
constexpr int kMaxPan = 10000;
constexpr int kMinFrequency = 1;
constexpr int kMaxFrequency = 10'000'000;
constexpr int kMinSampleRate = 1000;
constexpr int kMaxSampleRate = 384000;
constexpr int kMaxCopies = 256;  // OpenAL gives 256 sources by default
constexpr std::size_t kMaxNameLength = 64;

}  // namespace sedma
