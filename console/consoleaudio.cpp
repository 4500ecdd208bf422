// The terminal's start-up of its audio: the session starts the sound device,
// sounds.dat and the voice the options name; this words what could not start,
// and a speech service's loss, for the player.
#include "console/consoleaudio.h"

#include <optional>

#include "console/audionotices.h"
#include "device/devicesession.h"
#include "sound/audiosetup.h"
#include "speech/speechwarmup.h"

namespace sedma {
namespace {

StartUpChoices::Voice VoiceOf(const ConsoleOptions& options) {
  if (!options.speech) return StartUpChoices::Voice::None;
  return options.speechDispatcher ? StartUpChoices::Voice::SpeechService : StartUpChoices::Voice::BuiltIn;
}

}  // namespace

ConsoleAudio::ConsoleAudio(const ConsoleOptions& options, DeviceSession& session, Report report)
    : options_(options), session_(session), report_(std::move(report)) {
  const bool espeak = options.speech && !options.speechDispatcher;
  // espeak-ng starts while the device opens and the sounds load: the greeting
  // is heard that much sooner. The audio libraries' environment is set before
  // that thread starts and undone once it is done.
  AudioLibrarySetup audioSetup;
  std::optional<SpeechWarmUp> warmUp;
  if (espeak) warmUp.emplace();
  if (options.speech) session_.SetServiceLossReport([this] { ReportServiceLoss(); });

  StartUpChoices choices;
  choices.deviceSounds = options.sounds;
  choices.voice = VoiceOf(options);
  choices.voiceName = options.voice;
  StartUpReports reports;
  reports.noDevice = [this, espeak](const std::string& reason) {
    report_(reason +
            (espeak ? "; the game goes on without sound and without a voice" : "; the game goes on without sound"));
  };
  reports.unreadableSounds = [this](const std::string& reason) {
    report_(reason + "; the game goes on without device sounds");
  };
  reports.noBuiltInVoice = [this](const std::string& reason) {
    report_(reason + "; the game goes on without a voice");
  };
  reports.voiceNotInstalled = [this](const std::string& name) {
    report_("the voice \"" + name + "\" is not installed; the game goes on with the default voice (" +
            session_.BuiltInVoiceName() + ")");
    session_.Say(VoiceMissingNotice(options_.languageBase, name));
  };
  session_.StartUp(choices, reports);
}

ConsoleAudio::~ConsoleAudio() { session_.SetServiceLossReport(nullptr); }

void ConsoleAudio::ReportServiceLoss() {
  // The reason the service gave, e.g. "... cannot be reached: ...".
  const std::string lost = session_.ServiceFailure();
  if (!session_.BuiltInVoicesAvailable()) {
    report_(lost + "; the espeak-ng voices cannot be started; the game goes on without a voice");
    return;
  }
  if (!session_.SoundDeviceOpen()) {
    report_(lost + "; " + session_.SoundFailure() + "; the game goes on without a voice");
    return;
  }
  report_(lost + "; the game goes on with the espeak-ng voice");
  session_.Say(ServiceFailedNotice(options_.languageBase));
}

}  // namespace sedma
