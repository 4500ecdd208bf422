// The speech service lost during a game and found again, with a real
// speech-dispatcher (started by with-speech-dispatcher.sh) that is stopped or
// killed, then continued or started anew: a key never waits on it or reports
// it, the first text that it cannot speak is reported once and every such
// text is heard from the built-in voice, and once it answers it speaks again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "loopbackrecorder.h"
#include "runtime/cp1250.h"
#include "runtime/eventloop.h"
#include "speech/service/servicevoice.h"
#include "speech/speechoutput.h"

extern char** environ;

namespace sedma {
namespace {

using test::LoopbackRecorder;

const std::string kText = Cp("Hraješ ty.");

// The private service of this test program.
class Service {
 public:
  Service() {
    const char* pid = std::getenv("SEDMA_SPEECHD_PID");
    if (pid != nullptr) pid_ = std::atoi(pid);
  }
  ~Service() {
    if (ownPid_ > 0) {
      ::kill(ownPid_, SIGKILL);
      ::waitpid(ownPid_, nullptr, 0);
    }
  }
  bool Known() const { return pid_ > 0 && std::getenv("SEDMA_SPEECHD_COMMAND") != nullptr; }
  void Stop() { ::kill(pid_, SIGSTOP); }
  void Continue() { ::kill(pid_, SIGCONT); }
  void Kill() {
    ::kill(pid_, SIGKILL);
    if (pid_ == ownPid_) ::waitpid(ownPid_, nullptr, 0);
    // The script's daemon is not this program's child: wait until it is gone.
    for (int tries = 0; tries < 500 && ::kill(pid_, 0) == 0; ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  // Starts it again at the same address; returns when it listens.
  void StartAgain() {
    std::istringstream words(std::getenv("SEDMA_SPEECHD_COMMAND"));
    std::vector<std::string> parts{std::istream_iterator<std::string>(words), {}};
    std::vector<char*> argv;
    for (std::string& part : parts) argv.push_back(part.data());
    argv.push_back(nullptr);
    // Its log is of no interest here.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = ::posix_spawnp(&ownPid_, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    ASSERT_EQ(spawned, 0);
    pid_ = ownPid_;
  }

 private:
  pid_t pid_ = 0;
  pid_t ownPid_ = 0;
};

enum class Loss { Stopped, Killed };

class ServiceFallbackTest : public ::testing::TestWithParam<Loss> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service.Known()) << "run through with-speech-dispatcher.sh";
    speech.InitSpeech();
    ASSERT_TRUE(speech.Sapi4Available());
    speech.SetVoiceAllowed(true);
    speech.SetServiceLossReport([this] { ++reports; });
    speech.SetUseSapi5(true);
  }

  // Says the text; true when the built-in voice was heard saying it.
  bool SayAndHearBuiltIn(const std::string& text) {
    const std::size_t from = recorder.FramesMixed();
    speech.SpeakAndWait(text);
    return test::FirstSound(recorder.Heard(), from) >= 0;
  }

  // A call the service did not answer has returned (the service is back):
  // the next text may use it.
  void WaitUntilAnswered() {
    for (int tries = 0; tries < 1000 && voice.Stuck(); ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(voice.Stuck()) << "the service did not answer once back";
  }

  Service service;
  LoopbackRecorder recorder;
  EventLoop loop;
  std::unique_ptr<ServiceVoice> ownVoice = std::make_unique<ServiceVoice>(loop);
  // The service's own state, which only the engine knows.
  const ServiceVoice& voice = *ownVoice;
  SpeechOutput speech{loop, [device = recorder.Device()] { return device; }, std::move(ownVoice)};
  int reports = 0;
};

TEST_P(ServiceFallbackTest, ALostServiceIsReportedOnceAndTheBuiltInVoiceSpeaksUntilItIsBack) {
  const Loss loss = GetParam();
  EXPECT_FALSE(SayAndHearBuiltIn(kText));
  EXPECT_EQ(reports, 0);

  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("loss " + std::to_string(round));
    if (loss == Loss::Stopped) {
      service.Stop();
    } else {
      service.Kill();
    }
    // Keys come first: they stop nothing and report nothing, and do not wait.
    for (int key = 0; key < 3; ++key) EXPECT_NO_THROW(speech.StopSpeech());
    EXPECT_EQ(reports, round - 1);
    // Every text is heard; the loss is reported with the first.
    for (int text = 0; text < 3; ++text) {
      EXPECT_TRUE(SayAndHearBuiltIn(kText)) << "text " << text;
      speech.StopSpeech();
    }
    EXPECT_EQ(reports, round);
    EXPECT_TRUE(speech.UseSapi5());

    if (loss == Loss::Stopped) {
      service.Continue();
    } else {
      service.StartAgain();
      // Until it listens, its texts are still the built-in voice's.
      for (int tries = 0; tries < 100; ++tries) {
        speech.SpeakAndWait(kText);
        if (voice.Connected()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    }
    WaitUntilAnswered();
    // Back: the service speaks, the built-in voice is silent.
    EXPECT_FALSE(SayAndHearBuiltIn(kText));
    EXPECT_TRUE(voice.Connected());
    EXPECT_EQ(reports, round);
  }
}

INSTANTIATE_TEST_SUITE_P(Losses, ServiceFallbackTest, ::testing::Values(Loss::Stopped, Loss::Killed),
                         [](const ::testing::TestParamInfo<Loss>& info) {
                           return std::string(info.param == Loss::Stopped ? "StoppedThenContinued"
                                                                          : "KilledThenStartedAgain");
                         });

// No service at all: the keys say nothing, the first text reports it.
TEST(ServiceFallbackMissingTest, NoServiceAtAllIsReportedOnceAndNeverByAKey) {
  LoopbackRecorder recorder;
  EventLoop loop;
  SpeechOutput speech{loop, recorder.Device()};
  speech.InitSpeech();
  int reports = 0;
  speech.SetServiceLossReport([&reports] { ++reports; });
  speech.SetUseSapi5(true);
  // An address where nothing listens, for this test only.
  struct Address {
    std::string kept = std::getenv("SPEECHD_ADDRESS") != nullptr ? std::getenv("SPEECHD_ADDRESS") : "";
    Address() { ::setenv("SPEECHD_ADDRESS", "unix_socket:/nonexistent/speechd.sock", 1); }
    ~Address() { ::setenv("SPEECHD_ADDRESS", kept.c_str(), 1); }
  } address;
  for (int key = 0; key < 3; ++key) EXPECT_NO_THROW(speech.StopSpeech());
  EXPECT_EQ(reports, 0);
  for (int text = 0; text < 2; ++text) {
    const std::size_t from = recorder.FramesMixed();
    speech.SpeakAndWait(kText);
    EXPECT_GE(test::FirstSound(recorder.Heard(), from), 0) << "text " << text;
  }
  EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace sedma
