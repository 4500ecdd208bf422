// "Use SAPI5 voice" with a SAPI 5 that cannot speak, as under Wine: each
// text is said by the built-in voice (espeak-ng from beside the program, on
// a loopback device), the loss is reported once, in words that name SAPI 5,
// and a key's stop is no error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loopbackrecorder.h"
#include "runtime/cp1250.h"
#include "runtime/eventloop.h"
#include "sapi5probe.h"
#include "speech/sapi5/sapi5voice.h"
#include "speech/speecherror.h"
#include "speech/speechoutput.h"

namespace sedma {
namespace {

using test::LoopbackRecorder;

TEST(Sapi5Fallback, EachTextIsSaidByTheBuiltInVoiceAndTheLossIsReportedOnce) {
  if (test::SapiSpeakIsAStub().empty()) GTEST_SKIP() << "SAPI 5 speaks on this system: there is no loss to show";
  LoopbackRecorder recorder;
  EventLoop loop;
  // The system's engine, as the program makes it.
  SpeechOutput speech{loop, [device = recorder.Device()] { return device; }};
  speech.InitSpeech();
  ASSERT_TRUE(speech.Sapi4Available()) << speech.Sapi4Failure();
  int reports = 0;
  speech.SetServiceLossReport([&reports] { ++reports; });
  speech.SetUseSapi5(true);

  for (const std::string& text : {Cp("Hraješ ty."), Cp("Máš eso a sedmu."), Cp("Konec hry.")}) {
    SCOPED_TRACE(text);
    const std::size_t from = recorder.FramesMixed();
    ASSERT_NO_THROW(speech.SpeakAndWait(text));
    recorder.WaitFrames(LoopbackRecorder::kRate / 10);
    EXPECT_GE(test::FirstSound(recorder.Heard(), from), 0) << "the built-in voice was not heard";
    EXPECT_NO_THROW(speech.StopSpeech());
  }
  EXPECT_EQ(reports, 1);
  EXPECT_NE(speech.SpeakFailure().find("SAPI 5"), std::string::npos) << speech.SpeakFailure();
  EXPECT_NE(speech.SpeakFailure().find("0x80004001"), std::string::npos) << speech.SpeakFailure();
}

// Listed and refused even where no text is taken (Wine's SAPI takes no
// voice either: the contract cases try each listed one where SAPI speaks).
TEST(Sapi5Fallback, TheVoicesAreListedByNameAndAnUnknownOneIsRefused) {
  EventLoop loop;
  Sapi5Voice voice(loop);
  const std::vector<TtsModeInfo> voices = voice.Voices();
  ASSERT_FALSE(voices.empty()) << "SAPI 5 lists no voice";
  for (const TtsModeInfo& mode : voices) {
    SCOPED_TRACE(mode.modeId);
    EXPECT_FALSE(mode.modeId.empty());
    EXPECT_FALSE(mode.modeName.empty());
  }
  EXPECT_THROW(voice.Select("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\NoSuchVoice"),
               SpeechError);
  // Before any text there is nothing to stop.
  EXPECT_NO_THROW(voice.Stop());
}

}  // namespace
}  // namespace sedma
