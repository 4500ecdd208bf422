// The voice of the terminal front end: the session starts the sound device,
// sounds.dat and the voices; this picks the voice the options name and words
// what could not start, and a speech service's loss, for the player.
#include "console/consoleaudio.h"

#include <optional>
#include <stdexcept>

#include "console/audionotices.h"
#include "console/terminalface.h"
#include "device/devicesession.h"
#include "sound/audiosetup.h"
#include "speech/speechwarmup.h"

namespace sedma {

ConsoleAudio::ConsoleAudio(const ConsoleOptions& options, DeviceSession& session, Report report)
    : options_(options), session_(session), report_(std::move(report)) {
  const bool espeak = options.speech && !options.speechDispatcher;
  // espeak-ng starts while the device opens and the sounds load: the greeting
  // is heard that much sooner. The audio libraries' environment is set before
  // that thread starts and undone once it is done.
  AudioLibrarySetup audioSetup;
  std::optional<SpeechWarmUp> warmUp;
  if (espeak) warmUp.emplace();
  if (options.sounds || espeak) {
    SoundStartReports reports;
    reports.noDevice = [this, espeak](const std::string& reason) {
      report_(reason +
              (espeak ? "; the game goes on without sound and without a voice" : "; the game goes on without sound"));
    };
    reports.unreadableSounds = [this](const std::string& reason) {
      report_(reason + "; the game goes on without device sounds");
    };
    session_.StartSounds(options.sounds, reports);
  }
  if (!options.speech) return;
  session_.SetServiceLossReport([this] { ReportServiceLoss(); });
  std::string failure;
  if (options.speechDispatcher) {
    // The service connects at its first text. The espeak-ng voices are ready
    // to speak for it should it not answer.
    session_.StartBuiltInVoices();
    session_.SetUseSpeechService(true);
    speaking_ = true;
  } else if (session_.SoundDeviceOpen() && !StartEspeak(failure)) {
    report_(failure + "; the game goes on without a voice");
  }
}

ConsoleAudio::~ConsoleAudio() { session_.SetServiceLossReport(nullptr); }

bool ConsoleAudio::StartEspeak(std::string& failure) {
  speaking_ = false;
  BuiltInVoice found = BuiltInVoice::AsAsked;
  try {
    found = session_.StartBuiltInVoice(options_.voice);
  } catch (const std::runtime_error& error) {  // SpeechError: no espeak-ng voice speaks
    failure = error.what();
    return false;
  }
  speaking_ = true;
  if (found == BuiltInVoice::DefaultForMissing) {
    report_("the voice \"" + options_.voice + "\" is not installed; the game goes on with the default voice (" +
            session_.BuiltInVoiceName() + ")");
    Say(VoiceMissingNotice(options_.languageBase, options_.voice));
  }
  return true;
}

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

void ConsoleAudio::Say(const std::string& text) {
  if (!speaking_) {
    // Silent, but a sound card that comes later still brings the device sounds.
    session_.RetrySoundDevice(false);
    return;
  }
  session_.Say(text);
}

void ConsoleAudio::Plug(TerminalFace& face) {
  if (options_.speech) face.UseVoice([this](const std::string& text) { Say(text); });
}

}  // namespace sedma
