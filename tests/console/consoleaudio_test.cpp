// The console's audio when the player's choice cannot speak: an unknown voice,
// a speech service that cannot be reached, no sound device. Each is reported
// once and something still speaks, which the loopback device lets us hear.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "console/consoleaudio.h"
#include "device/devicesession.h"
#include "runtime/cp1250.h"
#include "runtime/eventloop.h"
#include "sound/audiodevice.h"
#include "sound/dxsound.h"
#include "speech/speechoutput.h"
#include "support/tempfiles.h"

namespace sedma {
namespace {

// How the session opens its device in these tests.
using DeviceOpener = std::function<std::unique_ptr<AudioDevice>()>;

// Mixes a loopback device in real time on a thread of its own, as a sound card
// would, and remembers whether anything was heard.
class Mixer {
 public:
  ~Mixer() { Stop(); }
  // The opener the session is given: a loopback device that this mixes.
  DeviceOpener Opener() {
    return [this] {
      auto device = AudioDevice::OpenLoopback();
      ++opened;
      Start(device.get());
      return device;
    };
  }
  void Stop() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
  }
  bool Heard() const { return heard_; }
  void Forget() { heard_ = false; }

  std::atomic<int> opened{0};

 private:
  void Start(AudioDevice* device) {
    thread_ = std::thread([this, device] {
      while (!stopping_) {
        std::vector<float> samples = device->Render(480);
        if (std::any_of(samples.begin(), samples.end(), [](float s) { return std::fabs(s) > 1e-3f; })) {
          heard_ = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    });
  }

  std::atomic<bool> stopping_{false};
  std::atomic<bool> heard_{false};
  std::thread thread_;
};

class ConsoleAudioTest : public ::testing::Test {
 protected:
  ConsoleAudioTest() { options.sounds = false; }
  ConsoleAudio* Open(DeviceOpener opener) {
    audio.reset();
    SessionSetup setup;
    setup.dataFolder = options.dataFolder;
    setup.openSound = [opener = std::move(opener)](TDXSound& sound) { sound.Initialize(opener()); };
    session = std::make_unique<DeviceSession>(loop, screen, std::move(setup));
    session->SetLanguageBase(options.languageBase);
    audio =
        std::make_unique<ConsoleAudio>(options, *session, [this](const std::string& line) { reports.push_back(line); });
    return audio.get();
  }
  ConsoleAudio* Open(Mixer& mixer) { return Open(mixer.Opener()); }
  ConsoleAudio* Open() { return Open(mixer); }

  ConsoleOptions options;
  EventLoop loop;
  ScreenBuffer screen;
  std::vector<std::string> reports;
  std::unique_ptr<DeviceSession> session;
  std::unique_ptr<ConsoleAudio> audio;
  Mixer mixer;  // destroyed first: it stops mixing the device that the session owns
};

TEST_F(ConsoleAudioTest, AnInstalledVoiceIsFoundByNameIdentifierOrLanguage) {
  for (const char* wanted : {"Slovak", "zlw/sk", "SK"}) {
    options.voice = wanted;
    reports.clear();
    Mixer own;
    Open(own);
    ASSERT_TRUE(session->VoiceAllowed()) << wanted;
    ASSERT_TRUE(session->speech().SelectedModeInfo()) << wanted;
    EXPECT_EQ(session->speech().SelectedModeInfo()->modeId, "zlw/sk") << wanted;
    EXPECT_TRUE(reports.empty()) << wanted << ": " << reports.front();
    own.Stop();
    audio.reset();
    session.reset();
  }
}

TEST_F(ConsoleAudioTest, AVoiceThatIsNotInstalledGivesWayToTheDefaultAndIsToldAloud) {
  options.voice = "Vulcan";
  Open();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], "the voice \"Vulcan\" is not installed; the game goes on with the default voice (Czech)");
  ASSERT_TRUE(session->VoiceAllowed());
  EXPECT_EQ(session->speech().SelectedModeInfo()->modeId, "zlw/cs");
  EXPECT_TRUE(mixer.Heard()) << "the notice was not spoken";
  mixer.Forget();
  session->Say(Cp("Dobrý den."));
  EXPECT_TRUE(mixer.Heard());
}

// A socket file where nothing listens: connecting is refused at once.
std::string DeadSocket() {
  std::string path = "/tmp/sedma-dead-speechd-" + std::to_string(::getpid()) + ".sock";
  ::unlink(path.c_str());
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  path.copy(address.sun_path, sizeof(address.sun_path) - 1);
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  ::close(fd);
  return path;
}

// The window's policy: the espeak-ng voice says what the service cannot, the
// loss is told once, and the service is tried again with each text.
TEST_F(ConsoleAudioTest, ASpeechServiceThatCannotBeReachedGivesWayToTheEspeakVoice) {
  std::string socket = DeadSocket();
  ::setenv("SPEECHD_ADDRESS", ("unix_socket:" + socket).c_str(), 1);
  options.speechDispatcher = true;
  Open();
  EXPECT_EQ(mixer.opened, 0) << "the device is opened only when the service fails";
  session->Say(Cp("Dobrý den."));
  ::unsetenv("SPEECHD_ADDRESS");
  ASSERT_EQ(reports.size(), 1u);
  // The reason, then what the game does about it.
  EXPECT_EQ(reports[0].rfind("the speech service (speech-dispatcher) cannot be reached: ", 0), 0u) << reports[0];
  EXPECT_TRUE(reports[0].ends_with("; the game goes on with the espeak-ng voice")) << reports[0];
  EXPECT_EQ(mixer.opened, 1) << "the espeak-ng voice needs the device";
  ASSERT_TRUE(session->VoiceAllowed());
  EXPECT_TRUE(session->UsesSpeechService());
  EXPECT_TRUE(mixer.Heard());
  // While the service is lost the espeak-ng voice speaks, with no further report.
  mixer.Forget();
  ::setenv("SPEECHD_ADDRESS", ("unix_socket:" + socket).c_str(), 1);
  session->Say(Cp("Ještě jednou."));
  ::unsetenv("SPEECHD_ADDRESS");
  ::unlink(socket.c_str());
  EXPECT_TRUE(mixer.Heard());
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(ConsoleAudioTest, WithoutADeviceOneLineSaysSoAndNothingSpeaks) {
  options.voice = "Vulcan";
  Open([]() -> std::unique_ptr<AudioDevice> { throw SoundError("no sound device can be opened"); });
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], "no sound device can be opened; the game goes on without sound and without a voice");
  EXPECT_FALSE(session->VoiceAllowed());
  session->Say(Cp("Dobrý den."));
  session->KeyStopsVoiceAndTone();
}

// Shared with the window: a sound card missing at start-up is tried again
// before a text, at most once a second, and brings the device sounds.
TEST_F(ConsoleAudioTest, ASoundCardThatComesLaterBringsTheDeviceSounds) {
  test::TempFolder folder;
  test::WriteBytes(folder.File("sounds.dat"), test::ReadBytes(SEDMA_SOUNDS_FILE));
  options.dataFolder = folder.path.string();
  options.sounds = true;
  int tries = 0;
  Open([&tries, opener = mixer.Opener()]() -> std::unique_ptr<AudioDevice> {
    if (++tries == 1) throw SoundError("no sound device can be opened");
    return opener();
  });
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], "no sound device can be opened; the game goes on without sound and without a voice");
  EXPECT_FALSE(session->SoundsLoaded());
  session->Say(Cp("Dobrý den."));
  EXPECT_EQ(tries, 1) << "tried again within the second";
  std::this_thread::sleep_for(DeviceSession::kSoundRetryInterval + std::chrono::milliseconds(50));
  session->Say(Cp("Dobrý den."));
  EXPECT_EQ(tries, 2);
  ASSERT_TRUE(session->SoundsLoaded());
  mixer.Forget();
  session->Beep();
  EXPECT_TRUE(mixer.Heard()) << "the beep was not played on the late card";
  EXPECT_EQ(reports.size(), 1u);
}

}  // namespace
}  // namespace sedma
