// A looped wave rendered at the device's rate: whole cycles, the frequency it
// is played at, nothing the device cannot carry, and the wave itself when it
// already is at the device's rate.
#include "sound/deviceloop.h"

#include <gtest/gtest.h>

#include <cmath>

#include "soundtestsupport.h"

namespace sedma {
namespace {

using namespace soundtest;

std::vector<float> Mono(const WaveData& wave) {
  std::vector<float> values;
  for (std::size_t i = 0; i + 1 < wave.samples.size(); i += 2 * static_cast<std::size_t>(wave.channels)) {
    auto bits = static_cast<std::uint16_t>(wave.samples[i] | (wave.samples[i + 1] << 8));
    values.push_back(static_cast<float>(static_cast<std::int16_t>(bits) / 32768.0));
  }
  return values;
}

// One period of fundamental and seventh harmonic, as a bright tone wave holds it.
WaveData FundamentalAndSeventh() {
  std::vector<double> signal(64);
  for (int n = 0; n < 64; ++n) signal[n] = 0.5 * std::sin(2 * kPi * n / 64) + 0.25 * std::sin(2 * kPi * 7 * n / 64);
  return Pcm16(signal, 64 * 440);
}

TEST(DeviceLoop, ALoopSoundsAtItsFrequencyInWholeCyclesOfTheWave) {
  struct Case {
    double hz;
    int deviceRate;
  };
  for (Case c :
       {Case{1000, 48000}, Case{4000, 48000}, Case{997, 48000}, Case{440, 44100}, Case{2, 48000}, Case{6000, 22050}}) {
    WaveData loop = DeviceLoop(OnePeriod()).Render(static_cast<int>(64 * c.hz), c.deviceRate);
    std::vector<float> values = Mono(loop);
    SCOPED_TRACE(testing::Message() << c.hz << " Hz at " << c.deviceRate);
    EXPECT_EQ(loop.sampleRate, c.deviceRate);
    EXPECT_EQ(loop.bitsPerSample, 16);
    ASSERT_GE(values.size(), DeviceLoop::kShortest);
    // Played round three times, the loop's seams are cycles like the others.
    std::vector<float> thrice;
    for (int round = 0; round < 3; ++round) thrice.insert(thrice.end(), values.begin(), values.end());
    EXPECT_NEAR(FrequencyOf(thrice, c.deviceRate), c.hz, c.hz * 1e-4);
    // Whole cycles: the loop ends where a cycle ends, just below zero.
    EXPECT_LT(values.back(), 0.0f);
    EXPECT_GT(values.back(), -0.5f * std::sin(2 * kPi * c.hz / c.deviceRate) - 1e-3f);
  }
}

TEST(DeviceLoop, HarmonicsAboveTheDevicesNyquistFrequencyAreLeftOut) {
  // At 1000 Hz the seventh harmonic (7 kHz) is kept; at 4000 Hz it would be
  // 28 kHz, above what 48000 samples a second carry, and folds back as a
  // 20 kHz whistle unless left out.
  DeviceLoop loop(FundamentalAndSeventh());
  double both = RmsDb(Mono(loop.Render(64 * 1000, 48000)));
  double fundamentalAlone = RmsDb(Mono(loop.Render(64 * 4000, 48000)));
  EXPECT_NEAR(both, 10 * std::log10(0.5 * 0.5 / 2 + 0.25 * 0.25 / 2), 0.05);
  EXPECT_NEAR(fundamentalAlone, 10 * std::log10(0.5 * 0.5 / 2), 0.05);
}

TEST(DeviceLoop, AWaveAtTheDevicesRateIsItsOwnLoop) {
  WaveData wave = Ramp(kDeviceRate / 2, kDeviceRate);
  WaveData loop = DeviceLoop(wave).Render(kDeviceRate, kDeviceRate);
  EXPECT_EQ(loop.samples, wave.samples);
}

TEST(DeviceLoop, StereoAndEightBitWavesKeepTheirChannels) {
  // Left a rising ramp, right silence, in 8 bits.
  WaveData wave{2, 8, 22050, {}};
  for (int n = 0; n < 1000; ++n) {
    wave.samples.push_back(static_cast<std::uint8_t>(128 + n / 10));
    wave.samples.push_back(128);
  }
  WaveData loop = DeviceLoop(wave).Render(22050, 44100);
  ASSERT_EQ(loop.channels, 2);
  ASSERT_EQ(loop.Frames(), 10000u);  // five cycles of 2000 frames
  Stereo frames = Split(Mono(WaveData{1, 16, 44100, loop.samples}));
  EXPECT_EQ(Peak(frames.right), 0.0);
  EXPECT_NEAR(frames.left[1000], 50 / 128.0, 1e-3);  // half way up the first cycle
}

TEST(DeviceLoop, ALoopTooSlowOrEmptyIsLeftToTheLibrary) {
  // One cycle of 64 samples at 1 a second would last 64 s.
  EXPECT_TRUE(DeviceLoop(OnePeriod()).Render(1, 48000).samples.empty());
  EXPECT_TRUE(DeviceLoop(WaveData{}).Render(44100, 48000).samples.empty());
}

}  // namespace
}  // namespace sedma
