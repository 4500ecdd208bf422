// The tone figures of the benchmark: the error of a 50 ms PlayTones (wall time
// of the call minus 50 ms), one figure a line, "name value unit".
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/figures.h"
#include "bench/tonefigures.h"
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
    // Low byte first: -8000 at n = 48 is 0xE0C0, stored as C0, E0.
    stored.wave.samples.push_back(static_cast<std::uint8_t>(sample & 0xFF));
    stored.wave.samples.push_back(static_cast<std::uint8_t>((static_cast<std::uint16_t>(sample) >> 8) & 0xFF));
  }
  stored.settings.looped = true;
  stored.settings.frequency = stored.wave.sampleRate;
  return stored;
}

}  // namespace

namespace sedma {

void PrintToneFigures(TDXSound& sound, EventLoop& loop) {
  TDXWaveList waveList;
  waveList.SetDXSound(&sound);
  waveList.Items().LoadFromWaves({OnePeriodTone()});
  DeviceSounds sounds(waveList, loop);
  std::vector<double> errors;
  for (int run = 0; run < 20; ++run) {
    auto start = std::chrono::steady_clock::now();
    sounds.PlayTones({1000}, 50, 1);
    std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    // Signed: a call that returns early gives a negative error.
    errors.push_back(took.count() - 50.0);
  }
  PrintFigure("playtones_50ms_error_median", Percentile(errors, 0.5), "ms");
  // With 20 runs, 0.95 * 19 + 0.5 truncates to index 18, the second largest error, so one outlier
  // does not show.
  PrintFigure("playtones_50ms_error_p95", Percentile(errors, 0.95), "ms");
}

}  // namespace sedma
