// The audio device pauses its mixer while nothing plays and wakes before
// anything does: on OpenAL's null device, which mixes in real time like a sound
// card (every test waits for a state with a guard against hanging, and asserts
// the state, never a time).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "runtime/cp1250.h"
#include "runtime/eventloop.h"
#include "sound/audiodevice.h"
#include "sound/dxsound.h"
#include "soundtestsupport.h"
#include "speech/speechoutput.h"

namespace sedma {
namespace {

using namespace std::chrono_literals;
using soundtest::Sine;
using soundtest::Stored;

// OpenAL reads its drivers at its first call, before any test runs.
const bool kNullDriver = soundtest::SetUnlessSet("ALSOFT_DRIVERS", "null");

// Waits until the device's pause state is wanted; false if it never gets there.
bool BecomesPaused(const AudioDevice& device, bool wanted = true) {
  auto giveUp = std::chrono::steady_clock::now() + 10s;
  while (device.Paused() != wanted && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(5ms);
  }
  return device.Paused() == wanted;
}

// Long enough for the pauser to act had it wanted to.
void PastTheGrace() { std::this_thread::sleep_for(3 * AudioDevice::kPauseGrace); }

class DevicePauseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kNullDriver);
    sound.Initialize();
    if (!Device().CanPause()) GTEST_SKIP() << "this OpenAL cannot pause a device";
  }
  AudioDevice& Device() { return sound.Device(); }

  TDXSound sound;
};

TEST_F(DevicePauseTest, AnIdleDevicePausesAndAHoldWakesItUntilReleased) {
  EXPECT_EQ(AudioDevice::Current(), &Device());
  ASSERT_TRUE(BecomesPaused(Device()));
  Device().Hold();
  EXPECT_FALSE(Device().Paused()) << "a hold resumes before the caller plays";
  Device().Hold();
  Device().Release();
  PastTheGrace();
  EXPECT_FALSE(Device().Paused()) << "one hold is left";
  Device().Release();
  EXPECT_TRUE(BecomesPaused(Device()));
  Device().Release();  // one too many changes nothing
  Device().Hold();
  EXPECT_FALSE(Device().Paused());
  Device().Release();
}

TEST_F(DevicePauseTest, ASoundOfKnownLengthKeepsItAwakeThatLong) {
  ASSERT_TRUE(BecomesPaused(Device()));
  Device().KeepAwakeFor(60s);
  EXPECT_FALSE(Device().Paused());
  PastTheGrace();
  EXPECT_FALSE(Device().Paused());
  sound.Initialize();  // a fresh device: the old one closes while awake
  ASSERT_TRUE(BecomesPaused(Device()));
  Device().KeepAwakeFor(1ms);
  EXPECT_TRUE(BecomesPaused(Device()));
}

TEST_F(DevicePauseTest, WavesPlayOnAPausedDevice) {
  TDXWaveList waveList;
  waveList.SetDXSound(&sound);
  const int rate = Device().SampleRate();
  waveList.Items().LoadFromWaves(
      {Stored("click", Sine(1000, rate / 20, rate)), Stored("tone", Sine(440, rate / 100, rate), /*looped=*/true)});
  ASSERT_TRUE(BecomesPaused(Device()));
  // A paused mixer would leave the copy playing until the wait gives up.
  TWaveCollectionItem& click = waveList.Items().Find("click");
  click.Play(/*wait=*/true);
  EXPECT_EQ(click.PlayingCopies(), 0);
  EXPECT_TRUE(BecomesPaused(Device()));

  TWaveCollectionItem& tone = waveList.Items().Find("tone");
  tone.Play(false);
  tone.Play(false);  // played again: still one hold
  PastTheGrace();
  EXPECT_FALSE(Device().Paused()) << "a loop plays until stopped";
  tone.Stop();
  EXPECT_TRUE(BecomesPaused(Device()));
}

TEST_F(DevicePauseTest, TheVoiceSpeaksOnAPausedDevice) {
  EventLoop loop;
  SpeechOutput speech(loop, &Device());
  speech.InitSpeech();
  ASSERT_TRUE(speech.Sapi4Available());
  speech.SetVoiceAllowed(true);
  speech.PickSapi4Voice("");
  speech.SelectSapi4Voice();
  ASSERT_TRUE(BecomesPaused(Device()));
  // A paused mixer never plays the text to its end: the timer ends the wait.
  bool gaveUp = false;
  loop.StartTimer(20s, [&] {
    gaveUp = true;
    speech.StopSpeech();
  });
  speech.SpeakAndWait(Cp("Dobrý den."));
  loop.StopTimer();
  EXPECT_FALSE(gaveUp);
  EXPECT_TRUE(BecomesPaused(Device()));
}

TEST(DevicePauseLoopback, ALoopbackDeviceNeverPausesAndStillRenders) {
  auto device = AudioDevice::OpenLoopback();
  EXPECT_FALSE(device->CanPause());
  device->Hold();
  device->Release();
  device->KeepAwakeFor(1ms);
  device->Pause();
  EXPECT_FALSE(device->Paused());
  EXPECT_EQ(device->Render(480).size(), 960u);
}

}  // namespace
}  // namespace sedma
