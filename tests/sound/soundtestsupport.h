#pragma once
// What the sound tests share: waves made to measure, a loopback device with a
// wave list on it, and measurements of what the mixer really produced.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "sound/audiodevice.h"
#include "sound/dxsound.h"
#include "sound/libraryenvironment.h"
#include "sound/wavedata.h"

namespace sedma::soundtest {

constexpr int kDeviceRate = 48000;
constexpr double kPi = 3.14159265358979323846;

// Gives the audio libraries a variable unless the run has set it already;
// true, to be kept in a constant that is made before any test runs.
inline bool SetUnlessSet(const char* name, const std::string& value) {
  if (std::getenv(name) == nullptr) SetLibraryVariable(name, value);
  return true;
}

inline WaveData Pcm16(const std::vector<double>& signal, int rate) {
  WaveData wave;
  wave.sampleRate = rate;
  for (double value : signal) {
    auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value * 32767.0)));
    wave.samples.push_back(static_cast<std::uint8_t>(bits & 0xFF));
    wave.samples.push_back(static_cast<std::uint8_t>(bits >> 8));
  }
  return wave;
}

inline StoredWave Stored(std::string name, WaveData wave, bool looped = false, int mostCopies = 0) {
  StoredWave stored{std::move(name), std::move(wave), {}};
  stored.settings.looped = looped;
  stored.settings.mostCopies = mostCopies;
  stored.settings.frequency = stored.wave.sampleRate;
  return stored;
}

// A sine of the given length at amplitude 0.5 (-6 dB of full scale peak).
inline WaveData Sine(double hz, int frames, int rate) {
  std::vector<double> signal(frames);
  for (int n = 0; n < frames; ++n) signal[n] = 0.5 * std::sin(2 * kPi * hz * n / rate);
  return Pcm16(signal, rate);
}

// One period in 64 samples, as the tone waves hold it; stored at 64 x 440.
inline WaveData OnePeriod() { return Sine(440, 64, 64 * 440); }

// A rising ramp: the value tells how far into the wave a copy is.
inline WaveData Ramp(int frames, int rate) {
  std::vector<double> signal(frames);
  for (int n = 0; n < frames; ++n) signal[n] = 0.9 * n / frames;
  return Pcm16(signal, rate);
}

// A loopback device under a wave list; the list goes before the device.
struct Loopback {
  TDXSound sound;
  TDXWaveList waveList;
  Loopback() {
    sound.Initialize(AudioDevice::OpenLoopback(kDeviceRate));
    waveList.SetDXSound(&sound);
  }
  TWaveCollection& Waves() { return waveList.Items(); }
};

struct Stereo {
  std::vector<float> left;
  std::vector<float> right;
};

inline Stereo Split(const std::vector<float>& interleaved) {
  Stereo out;
  for (std::size_t i = 0; i + 1 < interleaved.size(); i += 2) {
    out.left.push_back(interleaved[i]);
    out.right.push_back(interleaved[i + 1]);
  }
  return out;
}

inline Stereo RenderFrames(Loopback& loopback, std::size_t frames) {
  return Split(loopback.sound.Device().Render(static_cast<int>(frames)));
}

inline Stereo Render(Loopback& loopback, double milliseconds) {
  return Split(loopback.sound.Device().Render(static_cast<int>(std::lround(milliseconds * kDeviceRate / 1000))));
}

inline double RmsDb(const std::vector<float>& samples) {
  double sum = 0;
  for (float value : samples) sum += double(value) * value;
  return 10 * std::log10(sum / std::max<std::size_t>(1, samples.size()) + 1e-30);
}

inline double Peak(const std::vector<float>& samples) {
  double peak = 0;
  for (float value : samples) peak = std::max(peak, std::abs(double(value)));
  return peak;
}

// What a player hears as "at once" and "for its length", which libraries
// render differently: OpenAL Soft 1.24 fades a source that stops or starts
// over again across about 64 frames (1.19 cuts it), and holds a sound that
// ends to the end of its mixing block before that fade (blocks of up to 1024
// frames). Checks look past the fade and allow the block.
constexpr std::size_t kFadeFrames = 128;
constexpr std::size_t kMixBlockFrames = 1024 + kFadeFrames;

inline std::vector<float> AfterFade(const std::vector<float>& samples) {
  return {samples.begin() + static_cast<std::ptrdiff_t>(std::min(kFadeFrames, samples.size())), samples.end()};
}

// The loudest and the quietest 5 ms of a tone of hz, in decibels apart, each
// measured over whole periods: a steady tone stays within a fraction of a
// decibel, a garbled one comes in bursts and gaps.
inline double LevelSpreadDb(const std::vector<float>& samples, int rate, double hz) {
  const double periods = std::ceil(0.005 * hz);
  const auto block = static_cast<std::size_t>(std::lround(periods * rate / hz));
  double loudest = -1e9;
  double quietest = 1e9;
  for (std::size_t start = 0; start + block <= samples.size(); start += block) {
    std::vector<float> part(samples.begin() + static_cast<std::ptrdiff_t>(start),
                            samples.begin() + static_cast<std::ptrdiff_t>(start + block));
    double sum = 0;
    for (float value : part) sum += double(value) * value;
    double level = 10 * std::log10(sum / static_cast<double>(block) + 1e-30);
    loudest = std::max(loudest, level);
    quietest = std::min(quietest, level);
  }
  return loudest - quietest;
}

// Frequency from the first and last rising zero crossing, placed between
// samples by linear interpolation.
inline double FrequencyOf(const std::vector<float>& samples, int rate) {
  double first = -1;
  double last = -1;
  int crossings = 0;
  for (std::size_t n = 1; n < samples.size(); ++n) {
    if (samples[n - 1] < 0 && samples[n] >= 0) {
      double at = double(n - 1) + samples[n - 1] / (samples[n - 1] - samples[n]);
      if (first < 0) first = at;
      last = at;
      ++crossings;
    }
  }
  if (crossings < 2) return 0;
  return (crossings - 1) * double(rate) / (last - first);
}

// The frames from the first to the last sample louder than threshold.
inline std::size_t LoudFrames(const std::vector<float>& samples, float threshold = 1e-3f) {
  std::size_t first = samples.size();
  std::size_t last = 0;
  for (std::size_t n = 0; n < samples.size(); ++n) {
    if (std::abs(samples[n]) > threshold) {
      first = std::min(first, n);
      last = n;
    }
  }
  return first > last ? 0 : last - first + 1;
}

// Mixes the loopback device on a thread of its own, as a sound card would,
// while the test's thread waits inside a play; counts what it has mixed and
// how many frames were loud.
class BackgroundRenderer {
 public:
  explicit BackgroundRenderer(Loopback& loopback) : device_(loopback.sound.Device()) {
    thread_ = std::thread([this] {
      while (!stop_) {
        std::vector<float> block = device_.Render(480);
        for (std::size_t i = 0; i < block.size(); i += 2) {
          if (std::abs(block[i]) > 1e-3f) ++loudFrames_;
        }
        frames_ += 480;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    });
  }
  ~BackgroundRenderer() { Stop(); }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  long Frames() const { return frames_; }
  long LoudFrames() const { return loudFrames_; }

 private:
  AudioDevice& device_;
  std::atomic<bool> stop_{false};
  std::atomic<long> frames_{0};
  std::atomic<long> loudFrames_{0};
  std::thread thread_;
};

}  // namespace sedma::soundtest
