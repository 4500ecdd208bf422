// The beep and click statements: the device sound rule and its silent mend.
#include "sound/devicesounds.h"

#include <gtest/gtest.h>

#include "runtime/errors.h"
#include "scriptedpump.h"
#include "soundtestsupport.h"

namespace sedma {
namespace {

using namespace soundtest;

// Members are built in the order declared, so the collection, the pump and the list of sleeps
// exist before the sounds that use them, and outlive them. The lambda holds this, so a rig must
// stay where it was built.
struct DeviceSoundsRig {
  Loopback loopback;
  ScriptedPump pump;
  std::vector<std::chrono::microseconds> sleeps;
  // The sleep only records its length and returns at once, so silent clicks cost the tests no
  // time.
  DeviceSounds sounds{loopback.waveList, pump, [this](std::chrono::microseconds length, const DeviceSounds::KeyIn&) {
                        sleeps.push_back(length);
                      }};
  DeviceSoundsRig() {
    // 50 ms, 25 ms and 150 ms at the device's rate.
    loopback.Waves().LoadFromWaves({Stored("click9", Sine(1000, 2400, kDeviceRate)),
                                    Stored("click13", Sine(2000, 1200, kDeviceRate)),
                                    Stored("beep", Sine(880, 7200, kDeviceRate))});
  }
  TWaveCollectionItem& Item(const char* name) { return loopback.Waves().Find(name); }
};

TEST(DeviceSoundRule, PlaysTheWaveToItsEndAtTheSoundVolume) {
  struct Case {
    const char* name;
    std::function<void(DeviceSounds&)> statement;
    long frames;
  };
  const Case cases[] = {
      {"click9", [](DeviceSounds& s) { s.Click(9); }, 2400},
      {"click13", [](DeviceSounds& s) { s.Click(13); }, 1200},
      {"beep", [](DeviceSounds& s) { s.Beep(); }, 7200},
  };
  for (const Case& c : cases) {
    DeviceSoundsRig rig;
    // A volume other than full shows that the statement hands it on to the item, which is checked
    // below.
    rig.sounds.SetSoundVolume(-600);
    // This work fails the test if it runs: a device sound must wait without handling messages, and
    // leave this one pending.
    rig.pump.Post([] { ADD_FAILURE() << "a device sound handled a message"; });
    // A loopback device mixes only when rendered, so the thread must be running before the
    // statement starts to wait.
    BackgroundRenderer renderer(rig.loopback);
    c.statement(rig.sounds);
    // Read before Stop, because the renderer goes on counting after the statement has returned.
    long framesWhenReturned = renderer.Frames();
    renderer.Stop();
    EXPECT_GE(framesWhenReturned, c.frames) << c.name << " returned before its end";
    // For click9 that is 2300 loud frames at least, and at most one mix block over 2400.
    EXPECT_GE(renderer.LoudFrames(), c.frames - 100) << c.name;
    EXPECT_LE(renderer.LoudFrames(), c.frames + static_cast<long>(kMixBlockFrames)) << c.name;
    EXPECT_EQ(rig.Item(c.name).Volume(), -600) << c.name;
    EXPECT_EQ(rig.pump.Pending(), 1u) << c.name;
    EXPECT_TRUE(rig.sleeps.empty()) << c.name;
  }
}

// A silent click sleeps once for its wave's length: click13 has 1200 frames at 48000 a second, so
// 25 ms. A silent beep returns at once.
TEST(DeviceSoundRule, WithSoundsOffNothingPlaysAndAClickKeepsItsLength) {
  struct Case {
    const char* what;
    std::function<void(DeviceSounds&)> statement;
    std::vector<std::chrono::microseconds> sleeps;
  };
  const Case cases[] = {
      {"click 9", [](DeviceSounds& s) { s.Click(9); }, {std::chrono::milliseconds(50)}},
      {"click 13", [](DeviceSounds& s) { s.Click(13); }, {std::chrono::milliseconds(25)}},
      {"beep", [](DeviceSounds& s) { s.Beep(); }, {}},
      // Nothing to play, so nothing to miss: no error, as with the sounds on
      // there would be.
      {"click 5, which the collection lacks", [](DeviceSounds& s) { s.Click(5); }, {}},
  };
  for (const Case& c : cases) {
    DeviceSoundsRig rig;
    rig.sounds.SetDeviceSoundsOn(false);
    rig.pump.Post([] { ADD_FAILURE() << "a silent device sound handled a message"; });
    c.statement(rig.sounds);
    EXPECT_EQ(rig.sleeps, c.sleeps) << c.what;
    // 200 ms outlasts the longest wave, the 150 ms beep, so a sound started by mistake would be
    // heard.
    EXPECT_EQ(Peak(Render(rig.loopback, 200).left), 0.0) << c.what;
    EXPECT_EQ(rig.pump.Pending(), 1u) << c.what;
  }
}

TEST(DeviceSoundRule, AMissingWaveIsARunErrorWithItsName) {
  DeviceSoundsRig rig;
  // The name is "click" followed by the number in decimal, sign included, so -3 looks for click-3.
  const std::pair<std::int64_t, const char*> cases[] = {{5, "Wave 'click5' not found"},
                                                        {-3, "Wave 'click-3' not found"}};
  for (const auto& [number, message] : cases) {
    try {
      rig.sounds.Click(number);
      // Reached only if Click returned without an error. It records a failure and throws nothing
      // the catch could take.
      ADD_FAILURE() << number;
    } catch (const RunError& error) {
      EXPECT_STREQ(error.what(), message);
    }
  }
}

}  // namespace
}  // namespace sedma
