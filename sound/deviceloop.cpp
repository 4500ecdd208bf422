#include "sound/deviceloop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sedma {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Loops up to this many frames are rebuilt from their harmonics, leaving out
// those the device cannot carry (they would fold back as other tones). Longer
// ones are recordings rather than one period of a timbre: their frames are
// interpolated.
constexpr std::size_t kMostHarmonicFrames = 256;
// Points a cycle of the rebuilt wave is drawn with, per frame of the wave,
// before the device's frames are interpolated from them.
constexpr std::size_t kPointsPerFrame = 16;

double Sample(const WaveData& wave, std::size_t frame, int channel) {
  std::size_t at = frame * wave.FrameBytes() + static_cast<std::size_t>(channel) * (wave.bitsPerSample / 8);
  if (wave.bitsPerSample == 8) return (wave.samples[at] - 128) / 128.0;
  auto bits = static_cast<std::uint16_t>(wave.samples[at] | (wave.samples[at + 1] << 8));
  return static_cast<std::int16_t>(bits) / 32768.0;
}

// One cycle drawn at points evenly spaced, from the harmonics below the
// device's Nyquist frequency: highest is the last harmonic kept.
std::vector<double> BandLimitedCycle(const std::vector<double>& frames, std::size_t highest, std::size_t points) {
  const std::size_t n = frames.size();
  std::vector<double> cosines(points);
  for (std::size_t t = 0; t < points; ++t)
    cosines[t] = std::cos(2 * kPi * static_cast<double>(t) / static_cast<double>(points));
  // cos and sin of 2 pi k m / n, read from the finer table (points is a
  // multiple of n).
  const std::size_t stride = points / n;
  auto cosAt = [&](std::size_t turnIn) { return cosines[turnIn % points]; };
  auto sinAt = [&](std::size_t turnIn) { return cosines[(turnIn + points - points / 4) % points]; };

  std::vector<double> cycle(points, 0.0);
  double mean = 0;
  for (double value : frames) mean += value;
  std::fill(cycle.begin(), cycle.end(), mean / static_cast<double>(n));
  for (std::size_t k = 1; k <= highest; ++k) {
    double a = 0;
    double b = 0;
    for (std::size_t m = 0; m < n; ++m) {
      a += frames[m] * cosAt(k * m * stride);
      b += frames[m] * sinAt(k * m * stride);
    }
    // The harmonic at the wave's own Nyquist frequency has no sine part and
    // counts once.
    double weight = (2 * k == n) ? 1.0 / static_cast<double>(n) : 2.0 / static_cast<double>(n);
    a *= weight;
    b *= weight;
    for (std::size_t t = 0; t < points; ++t) cycle[t] += a * cosAt(k * t) + b * sinAt(k * t);
  }
  return cycle;
}

// The whole number of cycles whose length in device frames comes nearest to a
// whole number of frames, within the loop's bounds; the frequency heard is off
// by at most half a frame in the loop's length.
std::size_t CyclesInLoop(double cycleFrames) {
  auto fewest = static_cast<std::size_t>(std::max(1.0, std::ceil(DeviceLoop::kShortest / cycleFrames)));
  auto most = static_cast<std::size_t>(std::floor(DeviceLoop::kLongest / cycleFrames));
  most = std::clamp<std::size_t>(most, fewest, fewest + 20000);
  std::size_t best = fewest;
  double bestError = 2;
  for (std::size_t cycles = fewest; cycles <= most; ++cycles) {
    double exact = cycleFrames * static_cast<double>(cycles);
    double error = std::abs(std::round(exact) - exact) / exact;
    if (error < bestError) {
      best = cycles;
      bestError = error;
    }
    if (bestError < 1e-9) break;
  }
  return best;
}

}  // namespace

DeviceLoop::DeviceLoop(const WaveData& wave) : channels_(static_cast<std::size_t>(std::max(wave.channels, 1))) {
  for (std::size_t frame = 0; frame < wave.Frames(); ++frame) {
    for (std::size_t channel = 0; channel < channels_.size(); ++channel) {
      channels_[channel].push_back(Sample(wave, frame, static_cast<int>(channel)));
    }
  }
}

WaveData DeviceLoop::Render(int samplesPerSecond, int deviceRate) const {
  WaveData loop;
  loop.channels = static_cast<int>(channels_.size());
  loop.bitsPerSample = 16;
  loop.sampleRate = deviceRate;
  const std::size_t n = channels_.front().size();
  if (n == 0 || samplesPerSecond <= 0 || deviceRate <= 0) return loop;
  const double cycleFrames = static_cast<double>(n) * deviceRate / samplesPerSecond;
  if (cycleFrames > static_cast<double>(kLongest)) return loop;

  const std::uint64_t cycles = CyclesInLoop(cycleFrames);
  const auto frames = static_cast<std::uint64_t>(std::max(1.0, std::round(cycleFrames * static_cast<double>(cycles))));
  // Harmonic k sounds at k x samplesPerSecond / n Hz.
  const double nyquist = deviceRate / 2.0;
  std::size_t highest = 0;
  while (highest + 1 <= n / 2 && (highest + 1) * static_cast<double>(samplesPerSecond) / n < nyquist) ++highest;

  std::vector<std::vector<double>> cycle;
  std::size_t points = n;
  if (n <= kMostHarmonicFrames) {
    points = n * kPointsPerFrame;
    for (const std::vector<double>& channel : channels_) cycle.push_back(BandLimitedCycle(channel, highest, points));
  } else {
    cycle = channels_;
  }

  loop.samples.reserve(frames * channels_.size() * 2);
  for (std::uint64_t j = 0; j < frames; ++j) {
    // Frame j lies (j x cycles mod frames) / frames of the way through a
    // cycle: exact in integers, so the loop's end meets its start.
    double at = static_cast<double>(points) * static_cast<double>((j * cycles) % frames) / static_cast<double>(frames);
    auto before = static_cast<std::size_t>(at);
    double part = at - static_cast<double>(before);
    before %= points;
    std::size_t after = (before + 1) % points;
    for (const std::vector<double>& channel : cycle) {
      double value = channel[before] + part * (channel[after] - channel[before]);
      auto bits = static_cast<std::int16_t>(std::clamp(std::lround(value * 32768.0), -32768L, 32767L));
      auto word = static_cast<std::uint16_t>(bits);
      loop.samples.push_back(static_cast<std::uint8_t>(word & 0xFF));
      loop.samples.push_back(static_cast<std::uint8_t>(word >> 8));
    }
  }
  return loop;
}

}  // namespace sedma
