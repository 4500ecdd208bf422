// voice5 against a real speech-dispatcher, which with-speech-dispatcher.sh
// starts for this program: StartStream, EndStream and purging.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/cp1250.h"
#include "runtime/eventloop.h"
#include "speech/answeralarm.h"
#include "speech/service/servicevoice.h"
#include "speech/service/voice5.h"
#include "speech/speechoutput.h"

namespace sedma {
namespace {

const std::string kLongText =
    "The cards are dealt. Seven beats every card. Tens and aces count, and whoever has more points wins the "
    "match. You lead: choose a card with the arrows and play it with F8.";

class Voice5Test : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("SPEECHD_ADDRESS"), nullptr) << "run through with-speech-dispatcher.sh";
  }
  // The guard only keeps a service that loses an event from hanging the run:
  // the expectations then fail on what did arrive.
  void WaitForEvents(std::size_t count) {
    bool givenUp = false;
    AnswerAlarm guard(loop, std::chrono::seconds(30), [&givenUp] { givenUp = true; });
    while (events.size() < count && !givenUp) loop.WaitForMessages();
    ASSERT_GE(events.size(), count) << "the service sent too few events";
  }

  EventLoop loop;
  std::vector<std::string> events;
  Voice5 voice{loop, [this] { events.push_back("start"); }, [this] { events.push_back("end"); }};
};

TEST_F(Voice5Test, ConnectsAtItsFirstSpeak) {
  EXPECT_FALSE(voice.Connected());
  voice.Speak("Hello.", SVSFlagsAsync);
  EXPECT_TRUE(voice.Connected());
  WaitForEvents(2);
}

TEST_F(Voice5Test, TextStartsAndEnds) {
  voice.Speak("Hello.", SVSFlagsAsync);
  WaitForEvents(2);
  voice.Speak("Seven.", SVSFlagsAsync);
  WaitForEvents(4);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "end", "start", "end"}));
}

TEST_F(Voice5Test, PurgeEndsTheTextAndDropsTheQueue) {
  voice.Speak(kLongText, SVSFlagsAsync);
  // The second text is queued only once the first is heard: the service stops
  // a text that it is still handing to its synthesizer when another one comes.
  WaitForEvents(1);
  ASSERT_EQ(events.front(), "start");
  voice.Speak("This was queued and must never be heard.", SVSFlagsAsync);
  voice.Speak("", SVSFPurgeBeforeSpeak);
  // The spoken text and the queued one both end, and the queued one never
  // starts: what starts next is the next text. The service does not keep the
  // two cancellations in order with the first start, so only counts are sure.
  voice.Speak("Ace.", SVSFlagsAsync);
  WaitForEvents(5);
  loop.ProcessMessages();
  EXPECT_EQ(std::count(events.begin(), events.end(), "start"), 2);
  EXPECT_EQ(std::count(events.begin(), events.end(), "end"), 3);
  EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()), (std::vector<std::string>{"start", "end"}));
}

TEST_F(Voice5Test, PurgeBeforeANewTextSpeaksOnlyTheNewOne) {
  voice.Speak(kLongText, SVSFlagsAsync);
  WaitForEvents(1);
  voice.Speak("Ace.", SVSFlagsAsync | SVSFPurgeBeforeSpeak);
  WaitForEvents(4);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "end", "start", "end"}));
}

TEST(SpeechOutputServiceTest, SpeakAndWaitSpeaksEvenWhenTheVoiceIsNotAllowed) {
  EventLoop loop;
  auto service = std::make_unique<ServiceVoice>(loop);
  const ServiceVoice& voice = *service;
  SpeechOutput speech(
      loop, [] { return nullptr; }, std::move(service));
  speech.InitSpeech();
  speech.SetVoiceAllowed(false);
  speech.SetUseSapi5(true);
  speech.SpeakAndWait(Cp("Dobrý den."));
  EXPECT_TRUE(voice.Connected());
  EXPECT_FALSE(speech.Sapi5Busy());
}

TEST(SpeechOutputServiceTest, StopSpeechEndsTheSpokenText) {
  EventLoop loop;
  SpeechOutput speech(loop, nullptr);
  speech.InitSpeech();
  speech.SetUseSapi5(true);
  // The text takes some twenty seconds to speak; the service answers a stop
  // within a fraction of one. An end that comes seconds after the stop is the
  // text running on to its natural end: the stop was not made.
  const std::string text = kLongText + " " + kLongText;
  const auto stopAnswered = std::chrono::seconds(5);
  // The key press comes once the text is being spoken, as the key handler
  // does it: on the main thread, inside the wait.
  bool stopped = false;
  bool ranOn = false;
  std::optional<AnswerAlarm> afterStop;
  loop.StartTimer(std::chrono::milliseconds(300), [&] {
    loop.StopTimer();
    EXPECT_TRUE(speech.Sapi5Busy());
    speech.StopSpeech();
    stopped = true;
    afterStop.emplace(loop, stopAnswered, [&ranOn] { ranOn = true; });
  });
  speech.SpeakAndWait(text);
  EXPECT_TRUE(stopped) << "the wait ended before the key";
  EXPECT_FALSE(ranOn) << "the text ran on after the stop";
  EXPECT_FALSE(speech.Sapi5Busy());
}

}  // namespace
}  // namespace sedma
