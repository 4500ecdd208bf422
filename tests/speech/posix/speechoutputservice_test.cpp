// SpeechOutput with the speech service (speech-dispatcher) where none
// listens: the service is reached only for a text, and its loss is an error
// without a loss report.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "runtime/eventloop.h"
#include "speech/service/servicevoice.h"
#include "speech/speecherror.h"
#include "speech/speechoutput.h"
#include "speechoutputtest.h"

namespace sedma {
namespace {

TEST_F(SpeechOutputTest, EmptyTextWithTheSpeechServiceNeverReachesIt) {
  // An address where nothing listens: any use of the service would fail.
  ::setenv("SPEECHD_ADDRESS", "unix_socket:/nonexistent/speechd.sock", 1);
  auto service = std::make_unique<ServiceVoice>(loop);
  const ServiceVoice& voice = *service;
  SpeechOutput withService(
      loop, [] { return nullptr; }, std::move(service));
  withService.SetUseSapi5(true);
  withService.SpeakAndWait("");
  EXPECT_FALSE(voice.Connected());
  ::unsetenv("SPEECHD_ADDRESS");
}

TEST_F(SpeechOutputTest, MissingSpeechServiceIsReportedWhenUsed) {
  ::setenv("SPEECHD_ADDRESS", "unix_socket:/nonexistent/speechd.sock", 1);
  speech.SetUseSapi5(true);
  EXPECT_TRUE(speech.SpeechReady());
  try {
    speech.SpeakAndWait(kShortText);
    ADD_FAILURE() << "no error";
  } catch (const SpeechError& error) {
    EXPECT_NE(std::string(error.what()).find("speech-dispatcher"), std::string::npos) << error.what();
  }
  // Stopping a service that is not there is nothing to report.
  EXPECT_NO_THROW(speech.StopSpeech());
  ::unsetenv("SPEECHD_ADDRESS");
}

}  // namespace
}  // namespace sedma
