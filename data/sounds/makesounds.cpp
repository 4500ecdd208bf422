// Writes the default sound collection as an unpacked folder (WAV files and
// waves.txt), which the build then packs into sounds.dat with sedma-sounds.
//
//   beep      a soft 880 Hz bell, 150 ms
//   click9    the key poll's tick, 50 ms, nearly all silence: it plays before
//             every poll, so it must stay faint, and its length paces the poll
//             (200 polls, about 10 s, to the idle reminder)
//   click13   a key click, 25 ms
//   click19   a lower double tick, 40 ms
//   sndVS     voice V (1-4) of sound set S (0-9): one period of the set's
//             waveform in 64 samples, looped, so a rate of 64 x f plays f Hz
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "sound/soundsfolder.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 44100;

sedma::WaveData Pcm16(const std::vector<double>& signal, int rate) {
  sedma::WaveData wave;
  wave.channels = 1;
  wave.bitsPerSample = 16;
  wave.sampleRate = rate;
  for (double value : signal) {
    auto sample = static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0));
    auto bits = static_cast<std::uint16_t>(sample);
    wave.samples.push_back(static_cast<std::uint8_t>(bits & 0xFF));
    wave.samples.push_back(static_cast<std::uint8_t>(bits >> 8));
  }
  return wave;
}

// A raised-cosine fade in and out keeps the start and the end free of clicks.
double Fade(int n, int length, int fadeIn, int fadeOut) {
  double gain = 1.0;
  if (n < fadeIn) gain *= 0.5 - 0.5 * std::cos(kPi * n / fadeIn);
  if (n >= length - fadeOut) gain *= 0.5 - 0.5 * std::cos(kPi * (length - n) / fadeOut);
  return gain;
}

std::vector<double> Beep() {
  int length = kRate * 150 / 1000;
  std::vector<double> signal(length);
  for (int n = 0; n < length; ++n) {
    double t = static_cast<double>(n) / kRate;
    double tone =
        std::sin(2 * kPi * 880 * t) + 0.25 * std::sin(2 * kPi * 1760 * t) + 0.1 * std::sin(2 * kPi * 2640 * t);
    signal[n] = 0.3 * tone * std::exp(-t * 12) * Fade(n, length, kRate / 200, kRate / 50);
  }
  return signal;
}

// Ticks: short decaying bursts of a tone at the given times, then silence up
// to the whole length.
std::vector<double> Tick(int lengthMs, double hz, double level, std::vector<int> startsMs) {
  int length = kRate * lengthMs / 1000;
  std::vector<double> signal(length, 0.0);
  int burst = kRate * 4 / 1000;
  for (int startMs : startsMs) {
    int start = kRate * startMs / 1000;
    for (int n = 0; n < burst && start + n < length; ++n) {
      double t = static_cast<double>(n) / kRate;
      signal[start + n] += level * std::sin(2 * kPi * hz * t) * std::exp(-t * 1500) * Fade(n, burst, 8, 8);
    }
  }
  return signal;
}

// Harmonic amplitudes of each sound set's timbre (index 0 is the fundamental).
std::vector<double> Harmonics(int set) {
  switch (set) {
    case 0: return {1};                                        // sine
    case 1: return {1};                                        // sine: the volume test tone
    case 2: return {1, 0, 1.0 / 9, 0, 1.0 / 25, 0, 1.0 / 49};  // triangle (its signs below)
    case 3: return {1, 0, 1.0 / 3, 0, 1.0 / 5, 0, 1.0 / 7};    // soft square
    case 4: return {1, 0.5, 1.0 / 3, 0.25, 0.2, 1.0 / 6};      // soft sawtooth
    case 5: return {1, 0.5, 0, 0.25};                          // organ
    case 6: return {1, 0, 0.4, 0, 0.2};                        // reed
    case 7: return {1, 0.35};                                  // sine and octave
    case 8: return {1, 0.3, 0.2, 0.12, 0.08, 0.05, 0.03};      // bright
    default: return {1, 0, 0.3};                               // hollow
  }
}

std::vector<double> OnePeriod(int set) {
  std::vector<double> harmonics = Harmonics(set);
  std::vector<double> signal(64, 0.0);
  for (int n = 0; n < 64; ++n) {
    for (std::size_t h = 0; h < harmonics.size(); ++h) {
      double sign = (set == 2 && h % 4 == 2) ? -1.0 : 1.0;
      signal[n] += sign * harmonics[h] * std::sin(2 * kPi * (h + 1) * n / 64.0);
    }
  }
  double peak = 0;
  for (double value : signal) peak = std::max(peak, std::abs(value));
  // Four voices may sound together: each peaks at a quarter of full scale.
  for (double& value : signal) value *= 0.25 / peak;
  return signal;
}

sedma::StoredWave Wave(std::string name, sedma::WaveData wave, bool looped) {
  sedma::StoredWave stored{std::move(name), std::move(wave), {}};
  stored.settings.looped = looped;
  stored.settings.frequency = stored.wave.sampleRate;
  return stored;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: makesounds DIR\n";
    return 64;
  }
  std::vector<sedma::StoredWave> waves;
  waves.push_back(Wave("beep", Pcm16(Beep(), kRate), false));
  waves.push_back(Wave("click9", Pcm16(Tick(50, 3000, 0.03, {0}), kRate), false));
  waves.push_back(Wave("click13", Pcm16(Tick(25, 2000, 0.3, {0}), kRate), false));
  waves.push_back(Wave("click19", Pcm16(Tick(40, 1200, 0.3, {0, 18}), kRate), false));
  for (int set = 0; set <= 9; ++set) {
    for (int voice = 1; voice <= 4; ++voice) {
      // Stored at 64 x 440: played as it is, a tone sounds at 440 Hz.
      waves.push_back(Wave("snd" + std::to_string(voice) + std::to_string(set), Pcm16(OnePeriod(set), 64 * 440), true));
    }
  }
  try {
    sedma::UnpackSounds(waves, argv[1]);
  } catch (const std::exception& error) {
    std::cerr << "makesounds: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
