// What happens when the speech service fails, with a fake service in its
// place: the built-in voice (real, on a loopback device) says each text the
// service cannot, the loss is reported once until the service speaks again,
// and a key that the service does not answer is silence, not a loss.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "fakeengine.h"
#include "loopbackrecorder.h"
#include "runtime/cp1250.h"
#include "runtime/eventloop.h"
#include "speech/speecherror.h"
#include "speech/speechoutput.h"

namespace sedma {
namespace {

using test::FakeEngine;
using test::LoopbackRecorder;

const std::string kText = Cp("Hraješ ty.");

class ServicePolicyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    speech.InitSpeech();
    ASSERT_TRUE(speech.Sapi4Available());
    speech.SetServiceLossReport([this] { ++reports; });
    speech.SetUseSapi5(true);
  }

  // Says the text; true when the built-in voice was heard saying it.
  bool SayAndHearBuiltIn(const std::string& text) {
    const std::size_t from = recorder.FramesMixed();
    speech.SpeakAndWait(text);
    recorder.WaitFrames(LoopbackRecorder::kRate / 10);
    return test::FirstSound(recorder.Heard(), from) >= 0;
  }

  LoopbackRecorder recorder;
  EventLoop loop;
  // Quick to speak, so that its texts end well within the time limit below.
  std::unique_ptr<FakeEngine> ownService = std::make_unique<FakeEngine>(loop, std::chrono::milliseconds(2));
  FakeEngine& service = *ownService;
  SpeechOutput speech{loop, [device = recorder.Device()] { return device; }, std::move(ownService)};
  int reports = 0;
};

TEST_F(ServicePolicyTest, EachWayOfLosingTheServiceIsReportedOnceAndTheBuiltInVoiceSpeaks) {
  struct Case {
    const char* name;
    FakeEngine::Fault fault;
  };
  const Case cases[] = {
      {"refuses every text", FakeEngine::Fault::RefusesTexts},
      {"takes texts and never answers", FakeEngine::Fault::NeverAnswers},
  };
  service.SetTimeLimit(std::chrono::milliseconds(200));
  int losses = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Speaking: the built-in voice is silent.
    EXPECT_FALSE(SayAndHearBuiltIn(kText));
    service.SetFault(c.fault);
    ++losses;
    for (int text = 0; text < 3; ++text) EXPECT_TRUE(SayAndHearBuiltIn(kText)) << "text " << text;
    EXPECT_EQ(reports, losses);
    EXPECT_TRUE(speech.UseSapi5());
    // Back: the next text is the service's, and a later loss is a new one.
    service.SetFault(FakeEngine::Fault::None);
    const std::size_t given = service.texts.size();
    EXPECT_FALSE(SayAndHearBuiltIn(kText));
    EXPECT_EQ(service.texts.size(), given + 1);
    EXPECT_EQ(reports, losses);
  }
}

TEST_F(ServicePolicyTest, AStopTheServiceDoesNotAnswerEndsTheWaitWithoutALoss) {
  service.SetFault(FakeEngine::Fault::StopUnanswered);
  bool stopped = false;
  loop.StartTimer(std::chrono::milliseconds(20), [&] {
    loop.StopTimer();
    speech.StopSpeech();
    stopped = true;
  });
  // Long enough that only the stop can end the wait first.
  speech.SpeakAndWait(std::string(2000, 'a'));
  EXPECT_TRUE(stopped);
  // The wait ended at the stop, not at the text's own end.
  EXPECT_TRUE(service.Speaking());
  EXPECT_FALSE(speech.Sapi5Busy());
  EXPECT_EQ(reports, 0);
}

TEST_F(ServicePolicyTest, WithoutAReportALostServiceIsAnError) {
  speech.SetServiceLossReport(nullptr);
  service.SetFault(FakeEngine::Fault::RefusesTexts);
  EXPECT_THROW(speech.SpeakAndWait(kText), SpeechError);
}

}  // namespace
}  // namespace sedma
