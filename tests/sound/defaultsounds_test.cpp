// The collection that the build makes and puts beside the program.
#include <gtest/gtest.h>

#include "sound/soundsfile.h"
#include "sound/tones.h"

namespace sedma {
namespace {

// The result points into `waves`, so it holds only as long as that vector stays alive and
// unchanged. It is null when no name matches, so the tests assert it before using it.
const StoredWave* Lookup(const std::vector<StoredWave>& waves, const std::string& name) {
  for (const StoredWave& stored : waves) {
    if (SameWaveName(stored.name, name)) return &stored;
  }
  return nullptr;
}

// Reads the bytes as 16-bit little-endian samples, whatever the wave says of its format, with all
// channels together. An empty wave gives 0.
double PeakOf(const WaveData& wave) {
  double peak = 0;
  for (std::size_t i = 0; i + 1 < wave.samples.size(); i += 2) {
    // The cast restores the sign: bytes 00 C0 join to 49152, which becomes -16384, a level of 0.5.
    auto value = static_cast<std::int16_t>(wave.samples[i] | (wave.samples[i + 1] << 8));
    peak = std::max(peak, std::abs(value / 32768.0));
  }
  return peak;
}

TEST(DefaultSounds, HoldsEveryNameTheProgramPlays) {
  std::vector<StoredWave> waves = ReadSoundsFileFrom(SEDMA_DEFAULT_SOUNDS);
  for (const char* name : {"beep", "click9", "click13", "click19"}) {
    const StoredWave* stored = Lookup(waves, name);
    ASSERT_NE(stored, nullptr) << name;
    EXPECT_FALSE(stored->settings.looped) << name;
    EXPECT_EQ(stored->settings.volume, 0) << name;
    EXPECT_GT(PeakOf(stored->wave), 0.0) << name << " is silent";
    EXPECT_LT(PeakOf(stored->wave), 0.5) << name << " is loud enough to hurt at full volume";
  }
  for (int set = 0; set <= 9; ++set) {
    for (int voice = 1; voice <= 4; ++voice) {
      std::string name = ToneName(voice, set);
      const StoredWave* stored = Lookup(waves, name);
      ASSERT_NE(stored, nullptr) << name;
      EXPECT_TRUE(stored->settings.looped) << name;
      EXPECT_EQ(stored->wave.Frames(), 64u) << name;
      // Four voices together must not clip.
      EXPECT_LE(PeakOf(stored->wave), 0.25 + 1e-3) << name;
      EXPECT_GT(PeakOf(stored->wave), 0.1) << name;
    }
  }
}

TEST(DefaultSounds, TheKeyPollClickLastsAbout50Milliseconds) {
  // 200 polls of it before the idle reminder make about ten seconds.
  std::vector<StoredWave> waves = ReadSoundsFileFrom(SEDMA_DEFAULT_SOUNDS);
  const StoredWave* click = Lookup(waves, "click9");
  ASSERT_NE(click, nullptr);
  // The stored playing frequency, not the wave's own sample rate, decides how long the click
  // lasts: 2205 frames at 44100 are 0.05 s. The cast keeps the division from truncating to zero.
  double seconds = static_cast<double>(click->wave.Frames()) / click->settings.frequency;
  EXPECT_NEAR(seconds, 0.050, 0.005);
}

}  // namespace
}  // namespace sedma
