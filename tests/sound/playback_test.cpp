// What the mixer really produces for an item: rendered on the loopback device
// and measured.
#include <gtest/gtest.h>

#include "soundtestsupport.h"

namespace sedma {
namespace {

using namespace soundtest;

TEST(Playback, ARateOf64TimesFSoundsSteadilyAtF) {
  // Above 750 Hz the 64-sample period is played faster than the device's
  // rate, which some mixers garble into bursts at other pitches.
  for (double hz : {2.0, 220.0, 1000.0, 4000.0, 9000.0}) {
    Loopback loopback;
    loopback.Waves().LoadFromWaves({Stored("snd11", OnePeriod(), true)});
    TWaveCollectionItem& item = loopback.Waves().Find("snd11");
    item.SetFrequency(static_cast<int>(64 * hz));
    item.Play(false);
    // At least four periods, and never less than 300 ms.
    Stereo out = Render(loopback, std::max(300.0, 4000.0 / hz));
    EXPECT_NEAR(FrequencyOf(out.left, kDeviceRate), hz, hz * 1e-3) << hz;
    if (hz >= 100) {
      EXPECT_LT(LevelSpreadDb(AfterFade(out.left), kDeviceRate, hz), 0.5) << hz;
    }
  }
}

TEST(Playback, VolumeInHundredthsOfADecibelIsTheLevelHeard) {
  Loopback loopback;
  loopback.Waves().LoadFromWaves({Stored("tone", Sine(1000, kDeviceRate, kDeviceRate), true)});
  TWaveCollectionItem& item = loopback.Waves().Find("tone");
  auto levelAt = [&](int volume) {
    item.SetVolume(volume);
    item.Play(false);
    Stereo out = Render(loopback, 200);
    item.Stop();
    return out;
  };
  Stereo full = levelAt(0);
  // A centred mono source is shared equally between the two channels, a few
  // decibels below the wave's own level (a sine of amplitude 0.5 is -9.03 dB).
  EXPECT_NEAR(RmsDb(full.left), RmsDb(full.right), 0.01);
  double panLaw = RmsDb(full.left) - (-9.03);
  EXPECT_GT(panLaw, -6.0);
  EXPECT_LT(panLaw, -2.9);
  for (int volume : {-600, -2000, -5000, -9000}) {
    Stereo out = levelAt(volume);
    EXPECT_NEAR(RmsDb(out.left) - RmsDb(full.left), volume / 100.0, 0.05) << volume;
  }
  // The bottom of the scale is silence: below -100 dB (OpenAL Soft 1.19 drops
  // it, 1.24 mixes it at about -126 dB).
  EXPECT_LT(Peak(levelAt(-10000).left), 1e-5);
  RecordProperty("centred_mono_level_db", std::to_string(panLaw));
}

TEST(Playback, PanMovesAMonoWaveToOneSide) {
  for (int pan : {-10000, 10000}) {
    Loopback loopback;
    StoredWave stored = Stored("tone", Sine(1000, kDeviceRate, kDeviceRate), true);
    stored.settings.pan = pan;
    loopback.Waves().LoadFromWaves({stored});
    loopback.Waves().Find("tone").Play(false);
    Stereo out = Render(loopback, 100);
    double near = RmsDb(pan < 0 ? out.left : out.right);
    double far = RmsDb(pan < 0 ? out.right : out.left);
    EXPECT_GT(near - far, 30.0) << pan;
  }
}

TEST(Playback, AWavePlaysOnceForItsLengthAtItsFrequency) {
  // 4800 samples at 96000 per second: 50 ms, which is 2400 device frames.
  Loopback loopback;
  StoredWave stored = Stored("click13", Sine(1000, 4800, 48000));
  stored.settings.frequency = 96000;
  loopback.Waves().LoadFromWaves({stored});
  TWaveCollectionItem& item = loopback.Waves().Find("click13");
  item.Play(false);
  Stereo out = Render(loopback, 200);
  EXPECT_GE(LoudFrames(out.left), 2400u - 48u);
  EXPECT_LE(LoudFrames(out.left), 2400u + kMixBlockFrames);
  std::vector<float> wave(out.left.begin(), out.left.begin() + 2400);
  EXPECT_NEAR(FrequencyOf(wave, kDeviceRate), 2000.0, 5.0);
  EXPECT_EQ(item.PlayingCopies(), 0);
  EXPECT_EQ(item.Duration(), std::chrono::milliseconds(50));
}

TEST(Playback, ALoopedWaveGoesOnUntilStopped) {
  Loopback loopback;
  loopback.Waves().LoadFromWaves({Stored("snd11", OnePeriod(), true)});
  TWaveCollectionItem& item = loopback.Waves().Find("snd11");
  item.Play(false);
  Stereo during = Render(loopback, 500);                       // 500 ms of a 2.3 ms wave
  EXPECT_EQ(LoudFrames(during.left), during.left.size() - 1);  // from the first crossing on
  EXPECT_EQ(item.PlayingCopies(), 1);
  item.Stop();
  EXPECT_EQ(Peak(AfterFade(Render(loopback, 50).left)), 0.0);
}

TEST(Playback, PlayingALoopedWaveAgainRestartsItsOneCopy) {
  Loopback loopback;
  loopback.Waves().LoadFromWaves({Stored("ramp", Ramp(kDeviceRate, kDeviceRate), true)});
  TWaveCollectionItem& item = loopback.Waves().Find("ramp");
  item.Play(false);
  Render(loopback, 500);
  item.Play(false);
  Stereo restarted = Render(loopback, 10);
  EXPECT_EQ(item.CopyCount(), 1u);
  // Back at the bottom of the ramp, not half way up (0.45 and more).
  EXPECT_LT(restarted.left[kFadeFrames], 0.01f);
}

TEST(Playback, FrequencyAndVolumeChangeThePlayingCopy) {
  Loopback loopback;
  loopback.Waves().LoadFromWaves({Stored("snd11", OnePeriod(), true)});
  TWaveCollectionItem& item = loopback.Waves().Find("snd11");
  item.SetFrequency(64 * 500);
  item.Play(false);
  Stereo before = Render(loopback, 100);
  item.SetFrequency(64 * 1500);
  item.SetVolume(-2000);
  Render(loopback, 20);  // the mixer glides to a new gain rather than click
  Stereo after = Render(loopback, 100);
  EXPECT_NEAR(FrequencyOf(after.left, kDeviceRate), 1500.0, 2.0);
  EXPECT_NEAR(RmsDb(after.left) - RmsDb(before.left), -20.0, 0.1);
}

TEST(Playback, ChangingLoopedStopsThePlayingCopies) {
  struct Case {
    bool from;
    bool to;
    bool stops;
  };
  for (Case c :
       {Case{true, false, true}, Case{false, true, true}, Case{true, true, false}, Case{false, false, false}}) {
    Loopback loopback;
    loopback.Waves().LoadFromWaves({Stored("tone", Sine(1000, kDeviceRate, kDeviceRate), c.from)});
    TWaveCollectionItem& item = loopback.Waves().Find("tone");
    item.Play(false);
    Render(loopback, 10);
    item.SetLooped(c.to);
    Stereo out = Render(loopback, 10);
    EXPECT_EQ(Peak(AfterFade(out.left)) == 0.0, c.stops) << c.from << " to " << c.to;
    EXPECT_EQ(item.PlayingCopies(), c.stops ? 0 : 1);
  }
}

TEST(Playback, AFinishedCopyIsReused) {
  Loopback loopback;
  loopback.Waves().LoadFromWaves({Stored("click9", Sine(1000, 480, kDeviceRate))});
  TWaveCollectionItem& item = loopback.Waves().Find("click9");
  for (int play = 0; play < 5; ++play) {
    item.Play(false);
    Render(loopback, 20);
  }
  EXPECT_EQ(item.CopyCount(), 1u);
  item.Play(false);
  item.Play(false);  // the first is still playing: a second copy
  EXPECT_EQ(item.CopyCount(), 2u);
  EXPECT_EQ(item.PlayingCopies(), 2);
}

TEST(Playback, AtTheMostCopiesTheOldestStartsOver) {
  // A one-second ramp: what is heard is the sum of how far each copy has got.
  Loopback loopback;
  loopback.Waves().LoadFromWaves({Stored("ramp", Ramp(kDeviceRate, kDeviceRate), false, 2)});
  TWaveCollectionItem& item = loopback.Waves().Find("ramp");
  item.Play(false);  // the oldest
  Render(loopback, 300);
  item.Play(false);
  Render(loopback, 300);
  // Now at 0.6 s and 0.3 s of the ramp.
  float bothRunning = Render(loopback, 1).left.front();
  item.Play(false);
  // Past the restarted copy's fade, 128 frames further up both ramps.
  float afterThird = RenderFrames(loopback, kFadeFrames + 1).left.back();
  EXPECT_EQ(item.CopyCount(), 2u);
  EXPECT_EQ(item.PlayingCopies(), 2);
  // Restarting the oldest leaves 0 + 0.3 of the 0.9 heard before; restarting
  // the newer would leave 0.6 + 0.
  EXPECT_NEAR(afterThird / bothRunning, 1.0 / 3.0, 0.01);
}

TEST(Playback, PlayWithWaitReturnsWhenTheMixerHasPlayedTheWave) {
  // Nothing mixes a loopback device unless someone renders it: a thread does,
  // as a sound card's would, while the play waits.
  Loopback loopback;
  loopback.Waves().LoadFromWaves({Stored("click9", Sine(1000, 2400, kDeviceRate))});
  TWaveCollectionItem& item = loopback.Waves().Find("click9");
  BackgroundRenderer renderer(loopback);
  item.Play(true);
  long framesWhenReturned = renderer.Frames();
  EXPECT_EQ(item.PlayingCopies(), 0);
  renderer.Stop();
  EXPECT_GE(framesWhenReturned, 2400);
  EXPECT_GE(renderer.LoudFrames(), 2400 - 100);
  EXPECT_LE(renderer.LoudFrames(), static_cast<long>(2400 + kMixBlockFrames));
}

TEST(Playback, PlayWithWaitGivesUpWhenTheDeviceDoesNotMix) {
  // A device that has stopped mixing (here: a loopback device nobody renders)
  // must not hang the program in a click.
  Loopback loopback;
  loopback.Waves().LoadFromWaves({Stored("click9", Sine(1000, 480, kDeviceRate))});
  TWaveCollectionItem& item = loopback.Waves().Find("click9");
  item.Play(true);
  EXPECT_EQ(item.PlayingCopies(), 1);
}

}  // namespace
}  // namespace sedma
