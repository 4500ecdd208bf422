// Prints figures of the sound output, one a line: name value unit.
//   mixer_period            the mixing period of the output device
//   playtones_50ms_error_*  wall time of PlayTones for 50 ms, minus 50 ms
// With no sound card the default device cannot open; the benchmark then runs
// again on OpenAL's null device, which mixes in real time with no output.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "runtime/eventloop.h"
#include "sound/devicesounds.h"
#include "sound/dxsound.h"

namespace {

sedma::StoredWave OnePeriodTone() {
  sedma::StoredWave stored;
  stored.name = "snd11";
  stored.wave.sampleRate = 64 * 440;
  for (int n = 0; n < 64; ++n) {
    auto sample = static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265358979 * n / 64));
    stored.wave.samples.push_back(static_cast<std::uint8_t>(sample & 0xFF));
    stored.wave.samples.push_back(static_cast<std::uint8_t>((static_cast<std::uint16_t>(sample) >> 8) & 0xFF));
  }
  stored.settings.looped = true;
  stored.settings.frequency = stored.wave.sampleRate;
  return stored;
}

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  auto index = static_cast<std::size_t>(std::ceil(fraction * values.size())) - 1;
  return values[std::min(index, values.size() - 1)];
}

}  // namespace

int main(int, char** argv) {
  sedma::TDXSound sound;
  try {
    sound.Initialize();
  } catch (const sedma::SoundError& error) {
    if (std::getenv("ALSOFT_DRIVERS") == nullptr) {
      // OpenAL reads its configuration once per process: start over with it.
      std::fprintf(stderr, "no default sound device (%s); running on the null device\n", error.what());
      setenv("ALSOFT_DRIVERS", "null", 1);
      execv("/proc/self/exe", argv);
    }
    std::fprintf(stderr, "sound_benchmark: %s\n", error.what());
    return 1;
  }
  sedma::AudioDevice& device = sound.Device();
  std::fprintf(stderr, "device: %s, %d Hz\n", device.Name().c_str(), device.SampleRate());
  std::printf("mixer_period %.2f ms\n", 1000.0 * device.PeriodFrames() / device.SampleRate());
  std::printf("mixer_period_frames %d frames\n", device.PeriodFrames());

  {
    sedma::TDXWaveList waveList;
    waveList.SetDXSound(&sound);
    waveList.Items().LoadFromWaves({OnePeriodTone()});
    sedma::EventLoop loop;
    sedma::DeviceSounds sounds(waveList, loop);
    std::vector<double> errors;
    for (int run = 0; run < 20; ++run) {
      auto start = std::chrono::steady_clock::now();
      sounds.PlayTones({1000}, 50, 1);
      std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
      errors.push_back(took.count() - 50.0);
    }
    std::printf("playtones_50ms_error_median %.3f ms\n", Percentile(errors, 0.5));
    std::printf("playtones_50ms_error_p95 %.3f ms\n", Percentile(errors, 0.95));
  }
  return 0;
}
