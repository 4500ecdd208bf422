// SpeakAndWait and StopSpeech with the espeak-ng voice, and the flags that
// decide whether anything is spoken at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "loopbackrecorder.h"
#include "runtime/cp1250.h"
#include "runtime/eventloop.h"
#include "speech/speecherror.h"
#include "speech/speechoutput.h"
#include "speechoutputtest.h"

namespace sedma {
namespace {

using test::LoopbackRecorder;

TEST_F(SpeechOutputTest, SpeakAndWaitReturnsWhenTheTextHasPlayed) {
  SelectFirstVoice();
  EXPECT_TRUE(speech.SpeechReady());
  std::size_t from = recorder.FramesMixed();
  speech.SpeakAndWait(kShortText);
  std::size_t returnedAt = recorder.FramesMixed();
  EXPECT_FALSE(speech.Sapi4Busy());
  std::vector<float> heard = recorder.Heard();
  long first = test::FirstSound(heard, from);
  ASSERT_GE(first, 0);
  // All of it was heard before the wait ended, none after.
  EXPECT_LT(test::LastSound(heard, from), static_cast<long>(returnedAt));
  recorder.WaitFrames(LoopbackRecorder::kRate / 4);
  EXPECT_LT(test::LastSound(recorder.Heard(), from), static_cast<long>(returnedAt));
}

TEST_F(SpeechOutputTest, StopSpeechDuringTheWaitSilencesWithinOneMixerPeriod) {
  SelectFirstVoice();
  // A key press arrives a quarter of a second into the speech, as the key
  // handler does it: on the main thread, while SpeakAndWait waits.
  std::size_t stoppedAt = 0;
  recorder.OnFirstSound([&] {
    std::thread([&] {
      recorder.WaitFrames(LoopbackRecorder::kRate / 4);
      loop.Post([&] { stoppedAt = recorder.AtFrame([&] { speech.StopSpeech(); }); });
    }).detach();
  });
  speech.SpeakAndWait(kLongText);
  ASSERT_GT(stoppedAt, 0u) << "the wait ended before the key";
  EXPECT_FALSE(speech.Sapi4Busy());
  recorder.WaitFrames(LoopbackRecorder::kRate / 2);
  std::vector<float> heard = recorder.Heard();
  EXPECT_LT(test::LastSound(heard), static_cast<long>(stoppedAt + LoopbackRecorder::kPeriodFrames));
  // The text lasts several seconds: it was really cut short.
  EXPECT_LT(test::LastSound(heard) - test::FirstSound(heard), LoopbackRecorder::kRate);
}

TEST_F(SpeechOutputTest, StopSpeechWhenSilentDoesNothing) {
  SelectFirstVoice();
  speech.StopSpeech();
  speech.SpeakAndWait(kShortText);
  EXPECT_GE(test::FirstSound(recorder.Heard()), 0);
}

TEST_F(SpeechOutputTest, NothingIsSpokenWhenTheFlagsSaySo) {
  struct Case {
    const char* name;
    bool selectVoice;
    bool voiceAllowed;
    std::string text;
  };
  const Case cases[] = {
      {"empty text", true, true, ""},
      {"voice not allowed", true, false, kShortText},
      {"no voice selected yet", false, true, kShortText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    speech.InitSpeech();
    if (c.selectVoice) SelectFirstVoice();
    speech.SetVoiceAllowed(c.voiceAllowed);
    std::size_t from = recorder.FramesMixed();
    speech.SpeakAndWait(c.text);
    EXPECT_FALSE(speech.Sapi4Busy());
    recorder.WaitFrames(LoopbackRecorder::kRate / 2);
    EXPECT_EQ(test::FirstSound(recorder.Heard(), from), -1);
  }
}

TEST_F(SpeechOutputTest, SwitchingTheServiceOffLeavesTheVoiceToBeSelectedAgain) {
  SelectFirstVoice();
  speech.SetUseSapi5(true);
  speech.SetUseSapi5(false);
  EXPECT_FALSE(speech.UseSapi5());
  EXPECT_FALSE(speech.SpeechReady());
  SelectFirstVoice();
  EXPECT_TRUE(speech.SpeechReady());
  speech.SpeakAndWait(kShortText);
  EXPECT_GE(test::FirstSound(recorder.Heard()), 0);
}

TEST_F(SpeechOutputTest, VoicesArePickedByNameInAnyLetterCase) {
  std::vector<std::string> names = speech.Sapi4VoiceNames();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "Czech");

  speech.PickSapi4Voice("");
  ASSERT_TRUE(speech.SelectedModeInfo());
  EXPECT_EQ(speech.SelectedModeInfo()->modeName, "Czech");
  speech.PickSapi4Voice("sLOVAK");
  EXPECT_EQ(speech.SelectedModeInfo()->modeName, "Slovak");
  EXPECT_THROW(speech.PickSapi4Voice("Jakub"), SpeechError);
  EXPECT_EQ(speech.SelectedModeInfo()->modeName, "Slovak");

  speech.SelectSapi4Voice();
  ASSERT_NE(speech.SelectedVoice(), nullptr);
  EXPECT_EQ(speech.SelectedVoice()->modeId, "zlw/sk");
  // Selecting again replaces the central; the old one's sink is unregistered.
  speech.PickSapi4Voice("Czech");
  speech.SelectSapi4Voice();
  EXPECT_EQ(speech.SelectedVoice()->modeId, "zlw/cs");
  speech.SpeakAndWait(kShortText);
  EXPECT_GE(test::FirstSound(recorder.Heard()), 0);
}

// A sound card missing at start-up: the voices are there all the same; the
// selected voice says nothing and answers at once, then speaks on the device
// that is opened later, without being selected again.
TEST(SpeechOutputWithoutDeviceTest, TheVoiceIsListedMuteAndSpeaksOnceADeviceOpens) {
  EventLoop loop;
  std::optional<LoopbackRecorder> card;  // comes later
  SpeechOutput speech(loop, [&card]() -> AudioDevice* { return card ? card->Device() : nullptr; });
  speech.SetVoiceAllowed(true);
  speech.InitSpeech();
  EXPECT_TRUE(speech.Sapi4Available());
  EXPECT_TRUE(speech.VoiceAllowed());
  ASSERT_FALSE(speech.Sapi4VoiceNames().empty());
  EXPECT_EQ(speech.Sapi4VoiceNames().front(), "Czech");
  speech.PickSapi4Voice("Czech");
  speech.SelectSapi4Voice();
  EXPECT_TRUE(speech.SpeechReady());
  ASSERT_NE(speech.SelectedVoice(), nullptr);
  speech.SpeakAndWait(kLongText);
  EXPECT_FALSE(speech.Sapi4Busy());
  speech.StopSpeech();

  LoopbackRecorder& recorder = card.emplace();
  std::size_t from = recorder.FramesMixed();
  speech.SpeakAndWait(kShortText);
  EXPECT_GE(test::FirstSound(recorder.Heard(), from), 0);
  speech.InitSpeech();  // the voice goes before the device it plays on
}

}  // namespace
}  // namespace sedma
