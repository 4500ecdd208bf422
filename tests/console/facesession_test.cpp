// The terminal's face of the device session meeting the cases the window meets
// too (device/facecases.h): a late sound card taken at Start, and a lost speech
// service whose texts the espeak-ng voice says, told once. What is played is
// heard on a loopback device; what is told is the stderr line and the notice.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "console/consoleaudio.h"
#include "console/terminalface.h"
#include "device/devicesession.h"
#include "device/facecases.h"
#include "device/stopsignals.h"
#include "runtime/errors.h"
#include "runtime/eventloop.h"
#include "sound/audiodevice.h"
#include "sound/dxsound.h"
#include "speech/loopbackrecorder.h"
#include "support/tempfiles.h"

namespace sedma::test {
namespace {

// The terminal program's pieces as RunInteractive puts them together, with
// its input a pipe that stays open and its device a loopback one that fails
// to open failingOpens times first.
class Terminal {
 public:
  Terminal(bool speechService, int failingOpens) {
    WriteBytes(folder.File("sounds.dat"), ReadBytes(SEDMA_SOUNDS_FILE));
    EXPECT_EQ(::pipe(input_), 0);
    SessionSetup setup;
    setup.dataFolder = folder.path.string();
    setup.ramFile = folder.File("ram.dat");
    setup.openSound = [this, failingOpens](TDXSound& sound) {
      if (++opens <= failingOpens) throw SoundError("no sound device can be opened");
      sound.Initialize(recorder->GiveDevice());
    };
    session = std::make_unique<DeviceSession>(loop, screen, std::move(setup));
    face = std::make_unique<TerminalFace>(input_[0], out, "\n", stops, loop, *session);
    ConsoleOptions options;
    options.dataFolder = folder.path.string();
    options.speechDispatcher = speechService;
    audio =
        std::make_unique<ConsoleAudio>(options, *session, [this](const std::string& line) { told.push_back(line); });
  }
  ~Terminal() {
    // The recorder mixes the device the session owns: it stops first.
    recorder.reset();
    audio.reset();
    face.reset();
    session.reset();
    ::close(input_[0]);
    ::close(input_[1]);
  }

  std::unique_ptr<LoopbackRecorder> recorder = std::make_unique<LoopbackRecorder>();
  TempFolder folder;
  int opens = 0;
  std::vector<std::string> told;
  StopSignals stops;
  EventLoop loop;
  ScreenBuffer screen;
  std::ostringstream out;
  std::unique_ptr<DeviceSession> session;
  std::unique_ptr<TerminalFace> face;
  std::unique_ptr<ConsoleAudio> audio;

 private:
  int input_[2] = {-1, -1};
};

// A card missing at start-up is tried at Start whichever engine is chosen,
// and the device sounds are heard on it from then on.
TEST(TerminalFaceSession, AStartTakesASoundCardThatFailedAtStartUp) {
  ::setenv("SPEECHD_ADDRESS", kNoServiceAddress, 1);
  for (const EngineCase& c : EngineCases()) {
    Terminal terminal(c.speechService, 1);
    ASSERT_EQ(terminal.told.size(), 1u) << c.name;
    EXPECT_EQ(terminal.told[0].find("no sound device can be opened"), 0u) << c.name;
    // A data.dta whose first read fails: the run ends idle, as an error ends it.
    WriteBytes(terminal.folder.File("data.dta"), "only,three,texts");
    EXPECT_THROW(terminal.session->Start(), RunError) << c.name;
    EXPECT_FALSE(terminal.session->Running()) << c.name;
    EXPECT_EQ(terminal.opens, 2) << c.name;
    const std::size_t from = terminal.recorder->FramesMixed();
    terminal.session->Beep();
    terminal.recorder->WaitFrames(LoopbackRecorder::kPeriodFrames * 2);
    EXPECT_GE(FirstSound(terminal.recorder->Heard(), from), 0) << c.name << ": the beep was not heard";
  }
  ::unsetenv("SPEECHD_ADDRESS");
}

// The texts the lost service cannot say are said by the espeak-ng voice; the
// loss is told once over them, on stderr and aloud.
TEST(TerminalFaceSession, ALostSpeechServiceIsToldOnceAndTheEspeakVoiceSpeaks) {
  ::setenv("SPEECHD_ADDRESS", kNoServiceAddress, 1);
  Terminal terminal(true, 0);
  EXPECT_TRUE(terminal.told.empty());
  for (const std::string& text : TextsWhileTheServiceIsLost()) {
    const std::size_t from = terminal.recorder->FramesMixed();
    terminal.session->SpeakAndWait(text);
    EXPECT_GE(FirstSound(terminal.recorder->Heard(), from), 0) << Cp1250ToUtf8(text) << " was not heard";
  }
  ::unsetenv("SPEECHD_ADDRESS");
  ASSERT_EQ(terminal.told.size(), 1u);
  // The reason, then what the game does about it.
  EXPECT_EQ(terminal.told[0].rfind("the speech service (speech-dispatcher) cannot be reached: ", 0), 0u)
      << terminal.told[0];
  EXPECT_TRUE(terminal.told[0].ends_with("; the game goes on with the espeak-ng voice")) << terminal.told[0];
  EXPECT_TRUE(terminal.session->UsesSpeechService()) << "the service is tried again with the next text";
}

}  // namespace
}  // namespace sedma::test
