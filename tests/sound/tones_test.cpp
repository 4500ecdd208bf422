// Tone signals: which voices play at what rate for how long, what a call
// remembers for the next, and how a key ends them.
#include "sound/tones.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <thread>

#include "runtime/errors.h"
#include "runtime/eventloop.h"
#include "scriptedpump.h"
#include "sound/devicesounds.h"
#include "soundtestsupport.h"

namespace sedma {
namespace {

using namespace soundtest;
using std::chrono::milliseconds;

// A loopback device, a scripted pump and forty looped one-period waves: voices 1 to 4 in each of
// the sets 0 to 9. The voice comes first in a name, so snd25 is voice 2 of set 5. The sounds
// member is built from the two above it and must stay below them.
struct ToneRig {
  Loopback loopback;
  ScriptedPump pump;
  DeviceSounds sounds{loopback.waveList, pump};
  // What played when the timer came due: name -> rate.
  std::map<std::string, int> playing;

  ToneRig() {
    std::vector<StoredWave> waves;
    for (int set = 0; set <= 9; ++set) {
      for (int voice = 1; voice <= 4; ++voice) waves.push_back(Stored(ToneName(voice, set), OnePeriod(), true));
    }
    loopback.Waves().LoadFromWaves(waves);
    // The voices are stopped before PlayTones returns, so what played can only be seen from inside
    // its wait. Some tests replace this handler.
    pump.onTimerDue = [this](milliseconds) { playing = Playing(); };
  }
  std::map<std::string, int> Playing() {
    std::map<std::string, int> now;
    for (std::size_t i = 0; i < loopback.Waves().Count(); ++i) {
      TWaveCollectionItem& item = loopback.Waves().Items(i);
      if (item.PlayingCopies() > 0) now[item.Name()] = item.Frequency();
    }
    return now;
  }
};

// The fraction is dropped before the multiplication: 3.5 gives 3 x 64 = 192. If less than 1 is
// left, the rate is 2 x 64 = 128, so 0.99 plays faster than 1. NaN gives 128 too, and a huge value
// ends at the greatest multiple of 64 within kMaxFrequency.
TEST(ToneRate, SixtyFourTimesTheWholeFrequencyAndTwoHertzAtTheLeast) {
  const std::pair<double, int> cases[] = {
      {1000, 64000},
      {1000.99, 64000},
      {3.5, 192},
      {2.9, 128},
      {1, 64},
      {0.99, 128},
      {0, 128},
      {-3, 128},
      {std::numeric_limits<double>::quiet_NaN(), 128},
      {1e300, kMaxFrequency / 64 * 64},
  };
  for (auto [hz, rate] : cases) EXPECT_EQ(ToneRate(hz), rate) << hz;
}

TEST(PlayTones, EachCallPlaysItsVoicesAndRemembersSetAndDuration) {
  struct Step {
    const char* what;
    std::vector<double> frequencies;
    double duration;
    double set;
    std::map<std::string, int> playing;
    int interval;
    bool resetFirst = false;
  };
  // The order of the rows matters, since one rig runs them all and a call may fall back on the
  // last set and duration. Row 2 leaves set 5 and 20 ms, so row 3, with set 12 and duration -1,
  // plays snd15 for 20 ms. The range is checked before the fraction is dropped: 9.5 keeps the
  // remembered set 2 instead of becoming 9.
  const Step steps[] = {
      {"before any call, set 12 and a negative duration are 1", {440}, -5, 12, {{"snd11", 64 * 440}}, 1},
      {"two frequencies play voices 1 and 2 together", {300, 450}, 20.9, 5, {{"snd15", 19200}, {"snd25", 28800}}, 20},
      {"set 12 and duration -1 repeat the last call's", {1000}, -1, 12, {{"snd15", 64000}}, 20},
      {"set 2.7 plays set 2; frequency 0 plays at 128", {0}, 30, 2.7, {{"snd12", 128}}, 30},
      {"set 9.5 is above 9",
       {3.5, 2.9, 1, 0.3},
       40,
       9.5,
       {{"snd12", 192}, {"snd22", 128}, {"snd32", 64}, {"snd42", 128}},
       40},
      {"a reset brings back 1 and 1", {440}, -1, 12, {{"snd11", 64 * 440}}, 1, true},
      {"set 0 exists", {440}, 10, 0, {{"snd10", 64 * 440}}, 10},
  };
  ToneRig rig;
  for (const Step& step : steps) {
    if (step.resetFirst) rig.sounds.ResetToneDefaults();
    // Otherwise a call that never reached the timer could pass with the last step's voices.
    rig.playing.clear();
    rig.sounds.PlayTones(step.frequencies, step.duration, step.set);
    EXPECT_EQ(rig.playing, step.playing) << step.what;
    ASSERT_FALSE(rig.pump.timersStarted.empty());
    EXPECT_EQ(rig.pump.timersStarted.back(), milliseconds(step.interval)) << step.what;
    EXPECT_EQ(rig.sounds.LastDuration(), step.interval) << step.what;
    EXPECT_TRUE(rig.Playing().empty()) << step.what << ": voices still play after the call";
    EXPECT_FALSE(rig.sounds.TonePlaying()) << step.what;
    EXPECT_FALSE(rig.pump.TimerRunning()) << step.what;
  }
}

TEST(PlayTones, TheVolumeTestToneIsHeardAt1000HzFor100msAtTheSoundVolume) {
  // The mixer runs on the timer's clock: it renders exactly the interval.
  auto play = [](int volume) {
    ToneRig rig;
    Stereo heard;
    // Renders while the voice still plays: 100 ms at 48000 Hz are 4800 frames.
    rig.pump.onTimerDue = [&](milliseconds interval) { heard = Render(rig.loopback, interval.count()); };
    rig.sounds.SetSoundVolume(volume);
    rig.sounds.PlayTones({1000}, 100, 1);
    Stereo after = Render(rig.loopback, 50);
    EXPECT_EQ(Peak(AfterFade(after.left)), 0.0) << "the tone goes on after the call";
    return heard;
  };
  Stereo full = play(0);
  Stereo half = play(-5000);  // the dialog's volume 50
  EXPECT_NEAR(FrequencyOf(half.left, kDeviceRate), 1000.0, 0.5);
  EXPECT_LT(LevelSpreadDb(half.left, kDeviceRate, 1000), 0.5);
  // The sine's first sample is 0, hence one frame less. At -50 dB the peak is about 0.5 x 10^-2.5
  // = 0.0016, so the default threshold of 1e-3 would miss quiet samples at both ends.
  EXPECT_EQ(LoudFrames(half.left, 1e-5f), half.left.size() - 1);  // sounding from the first sample on
  EXPECT_EQ(half.left.size(), 4800u);
  // Volume counts in hundredths of a decibel, so -5000 is -50 dB.
  EXPECT_NEAR(RmsDb(half.left) - RmsDb(full.left), -50.0, 0.1);
}

TEST(PlayTones, WithDeviceSoundsOffReturnsAtOnceAndRemembersNothing) {
  ToneRig rig;
  rig.sounds.SetDeviceSoundsOn(false);
  rig.sounds.PlayTones({440}, 500, 5);
  EXPECT_TRUE(rig.pump.timersStarted.empty());
  EXPECT_EQ(rig.pump.waits, 0);
  // Still the initial 1, not the 5 just passed.
  EXPECT_EQ(rig.sounds.LastSoundSet(), 1);
  EXPECT_EQ(rig.sounds.LastDuration(), 1);
  EXPECT_EQ(Peak(Render(rig.loopback, 20).left), 0.0);
}

TEST(PlayTones, AKeyEndsTheToneAtOnce) {
  ToneRig rig;
  rig.pump.onTimerDue = [](milliseconds) { ADD_FAILURE() << "the tone waited for its timer"; };
  std::map<std::string, int> whenKeyCame;
  // Posted beforehand, so it is handled within the wait of PlayTones; if it never ran, the map
  // would stay empty.
  rig.pump.Post([&] {
    whenKeyCame = rig.Playing();
    rig.sounds.EndTone();
  });
  rig.sounds.PlayTones({400}, 50, 3);
  EXPECT_EQ(whenKeyCame, (std::map<std::string, int>{{"snd13", 25600}}));
  EXPECT_TRUE(rig.Playing().empty());
  EXPECT_FALSE(rig.pump.TimerRunning());
  EXPECT_FALSE(rig.sounds.TonePlaying());
}

TEST(PlayTones, AMissingVoiceStopsTheOthersAndEndsTheTone) {
  ToneRig rig;
  try {
    rig.sounds.PlayTones({400, 500, 600, 700, 800}, 50, 3);
    ADD_FAILURE() << "a fifth voice was found";
  } catch (const RunError& error) {
    // The fifth frequency asks for voice 5 of set 3, and the rig has only four voices.
    EXPECT_STREQ(error.what(), "Wave 'snd53' not found");
  }
  EXPECT_TRUE(rig.Playing().empty());
  EXPECT_FALSE(rig.sounds.TonePlaying());
  EXPECT_TRUE(rig.pump.timersStarted.empty());
  // A negative set wraps in 8 bits to a set no collection holds.
  EXPECT_THROW(rig.sounds.PlayTones({400}, 50, -1), RunError);
  // The set is remembered even though the call failed.
  EXPECT_EQ(rig.sounds.LastSoundSet(), 255);
}

TEST(PlayTones, ADurationOf0StopsAtTheFirstWait) {
  ToneRig rig;
  // 0.7 is cut to 0, which counts as a duration of its own; a negative one would repeat the last.
  rig.sounds.PlayTones({440}, 0.7, 1);
  EXPECT_EQ(rig.pump.timersStarted.back(), milliseconds(0));
  EXPECT_EQ(rig.pump.waits, 1);
  EXPECT_TRUE(rig.Playing().empty());
}

TEST(PlayTones, OnTheEventLoopTheTimerOrAPostedKeyEndsTheWait) {
  Loopback loopback;
  loopback.Waves().LoadFromWaves({Stored("snd11", OnePeriod(), true)});
  EventLoop loop;
  DeviceSounds sounds(loopback.waveList, loop);
  sounds.PlayTones({440}, 20, 1);
  EXPECT_FALSE(sounds.TonePlaying());
  EXPECT_EQ(loopback.Waves().Find("snd11").PlayingCopies(), 0);

  // A minute-long tone that a key from the terminal's thread ends.
  std::thread key([&loop, &sounds] {
    std::this_thread::sleep_for(milliseconds(20));
    // Posting makes EndTone run on the thread that waits in PlayTones, not on this one.
    loop.Post([&sounds] { sounds.EndTone(); });
  });
  sounds.PlayTones({440}, 60000, 1);
  // The thread uses loop and sounds, so it must finish before they are destroyed.
  key.join();
  EXPECT_FALSE(sounds.TonePlaying());
  EXPECT_EQ(loopback.Waves().Find("snd11").PlayingCopies(), 0);
}

}  // namespace
}  // namespace sedma
