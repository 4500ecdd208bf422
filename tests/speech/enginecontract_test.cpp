// The same cases against every engine behind SpeechOutput: the fake always,
// espeak-ng always (on a loopback device), and the system's speech where the
// system can speak (systemenginekind.h). What the
// program's wait relies on is checked here once for all of them: each text is
// started and answered by exactly one end, a stop ends the text in progress,
// and the voices an engine offers are the ones it takes.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fakeengine.h"
#include "loopbackrecorder.h"
#include "runtime/cp1250.h"
#include "runtime/eventloop.h"
#include "speech/answeralarm.h"
#include "speech/espeak/espeakvoice.h"
#include "speech/speecherror.h"
#include "systemenginekind.h"

namespace sedma {
namespace {

using test::LoopbackRecorder;

const std::string kShortText = Cp("Hraješ ty.");
const std::string kSentences =
    Cp("Sedma bije všetko. Desiatky a esá sa počítajú. Kto má na konci viac bodov, vyhráva hru, a potom sa "
       "miešajú karty znova a hrá sa ďalšia hra, kým to hráča baví.");
const std::string kLongText = kSentences + " " + kSentences;

std::unique_ptr<SpeechEngine> MakeEspeak(EventLoop& loop, LoopbackRecorder& recorder) {
  auto voice = std::make_unique<EspeakVoice>(loop, [device = recorder.Device()] { return device; });
  voice->Start();
  voice->Select(voice->Voices().front().modeId);
  return voice;
}

const std::vector<EngineKind>& Kinds() {
  static const std::vector<EngineKind> kinds = {
      {"fake", [](EventLoop& loop, LoopbackRecorder&) { return std::make_unique<test::FakeEngine>(loop); }, {}},
      {"espeak", MakeEspeak, {}},
      SystemEngineKind(),
  };
  return kinds;
}

class EngineContractTest : public ::testing::TestWithParam<EngineKind> {
 protected:
  void SetUp() override {
    if (GetParam().skipReason) {
      const std::string reason = GetParam().skipReason();
      if (!reason.empty()) GTEST_SKIP() << reason;
    }
    engine = GetParam().make(loop, recorder);
    engine->SetNotices({[this] { notices.push_back("started"); }, [this] { notices.push_back("ended"); }});
  }

  // Handles messages until the condition holds; fails, rather than hangs, on
  // an engine that never gets there.
  void WaitUntil(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(60)) {
    bool givenUp = false;
    AnswerAlarm guard(loop, limit, [&givenUp] { givenUp = true; });
    while (!condition() && !givenUp) loop.WaitForMessages();
    ASSERT_FALSE(givenUp) << "the engine did not answer";
  }
  // Handles what comes in a while: a notice that should not come has had its
  // chance.
  void Settle() {
    bool over = false;
    AnswerAlarm alarm(loop, std::chrono::milliseconds(300), [&over] { over = true; });
    while (!over) loop.WaitForMessages();
  }
  bool Ended() const { return !notices.empty() && notices.back() == "ended"; }

  LoopbackRecorder recorder;
  EventLoop loop;
  std::unique_ptr<SpeechEngine> engine;
  std::vector<std::string> notices;
};

TEST_P(EngineContractTest, EachTextIsStartedAndAnsweredByOneEnd) {
  for (const std::string& text : {kShortText, Cp("Máš eso."), kShortText}) {
    SCOPED_TRACE(text);
    notices.clear();
    engine->Speak(text);
    WaitUntil([this] { return Ended(); });
    Settle();
    EXPECT_EQ(notices, (std::vector<std::string>{"started", "ended"}));
  }
}

TEST_P(EngineContractTest, AStopEndsTheTextInProgressAndTheNextIsSpoken) {
  engine->Speak(kLongText);
  WaitUntil([this] { return !notices.empty(); });
  ASSERT_EQ(notices, std::vector<std::string>{"started"});
  engine->Stop();
  // The text takes twenty seconds and more to its own end; every engine
  // answers a stop within a fraction of one. An end seconds after the stop
  // is the text running on: the stop was not made.
  WaitUntil([this] { return Ended(); }, std::chrono::seconds(5));
  Settle();
  EXPECT_EQ(notices, (std::vector<std::string>{"started", "ended"}));

  notices.clear();
  engine->Speak(kShortText);
  WaitUntil([this] { return Ended(); });
  Settle();
  EXPECT_EQ(notices, (std::vector<std::string>{"started", "ended"}));
}

TEST_P(EngineContractTest, AStopWithNothingToSayIsNoErrorAndNoNotice) {
  EXPECT_NO_THROW(engine->Stop());
  Settle();
  EXPECT_TRUE(notices.empty());
  // Nor after a text that has ended.
  engine->Speak(kShortText);
  WaitUntil([this] { return Ended(); });
  EXPECT_NO_THROW(engine->Stop());
  Settle();
  EXPECT_EQ(notices, (std::vector<std::string>{"started", "ended"}));
}

TEST_P(EngineContractTest, TheVoicesItOffersAreTakenAndNoOther) {
  for (const TtsModeInfo& voice : engine->Voices()) {
    SCOPED_TRACE(voice.modeId);
    EXPECT_FALSE(voice.modeName.empty());
    EXPECT_NO_THROW(engine->Select(voice.modeId));
  }
  EXPECT_THROW(engine->Select("no/such-voice"), SpeechError);
  EXPECT_FALSE(engine->Name().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryEngine, EngineContractTest, ::testing::ValuesIn(Kinds()),
                         [](const ::testing::TestParamInfo<EngineKind>& info) { return info.param.name; });

}  // namespace
}  // namespace sedma
