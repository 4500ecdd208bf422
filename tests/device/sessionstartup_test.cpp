// The one start-up both front ends take: which parts start, in which order,
// and what is told when one cannot (a missing sounds.dat stops it before the
// device opens; a missing card, a damaged file or a voice not installed are
// told and cost only what needs them).
#include <gtest/gtest.h>

#include "device/sessionrig.h"
#include "runtime/errors.h"

namespace sedma::test {
namespace {

using Voice = StartUpChoices::Voice;

struct StartCase {
  const char* name;
  const char* soundsFile;  // nullptr: missing; "": the default one
  int failingOpens;
  bool deviceSounds;
  Voice voice;
  const char* voiceName;
  std::vector<std::string> told;
  int opens;
  bool soundsLoaded;
  bool voiceAllowed;
  bool speechService;
  const char* speaking;  // the espeak-ng voice selected
};

TEST(SessionStartUp, StartsThePartsChosenAndTellsWhatItCouldNotDo) {
  // clang-format off
  const std::vector<StartCase> cases = {
      // name, sounds.dat, failing opens, device sounds, voice, its name;
      // told; opens, sounds loaded, voice allowed, speech service, speaking
      {"all there", "", 0, true, Voice::AsItIs, "",
       {}, 1, true, false, false, ""},
      {"no card", "", -1, true, Voice::AsItIs, "",
       {"no device: no sound device can be opened"}, 1, false, false, false, ""},
      {"a damaged sounds.dat", "damaged", 0, true, Voice::AsItIs, "",
       {"unreadable sounds"}, 1, false, false, false, ""},
      {"no sounds.dat", nullptr, 0, true, Voice::AsItIs, "",
       {"fatal"}, 0, false, false, false, ""},
      {"a device for the voice only", nullptr, 0, false, Voice::BuiltIn, "",
       {}, 1, false, true, false, "Czech"},
      {"sounds and the voice", "", 0, true, Voice::BuiltIn, "Slovak",
       {}, 1, true, true, false, "Slovak"},
      {"a damaged sounds.dat, and the voice still starts", "damaged", 0, true, Voice::BuiltIn, "",
       {"unreadable sounds"}, 1, false, true, false, "Czech"},
      {"no sounds.dat refuses before the device and the voice", nullptr, 0, true, Voice::BuiltIn, "",
       {"fatal"}, 0, false, false, false, ""},
      {"no card: the voice would be mute and does not start", "", -1, true, Voice::BuiltIn, "",
       {"no device: no sound device can be opened"}, 1, false, false, false, ""},
      {"a voice not installed gives way to the default", nullptr, 0, false, Voice::BuiltIn, "Vulcan",
       {"not installed: Vulcan, speaking Czech"}, 1, false, true, false, "Czech"},
      {"the speech service needs no device", nullptr, 0, false, Voice::SpeechService, "",
       {}, 0, false, true, true, ""},
      {"sounds and no voice", "", 0, true, Voice::None, "",
       {}, 1, true, false, false, ""},
      {"nothing at all", nullptr, 0, false, Voice::None, "",
       {}, 0, false, false, false, ""},
  };
  // clang-format on
  for (const StartCase& c : cases) {
    SessionRig rig(c.soundsFile != nullptr && *c.soundsFile == '\0');
    if (c.soundsFile != nullptr && *c.soundsFile != '\0') WriteBytes(rig.folder.File("sounds.dat"), c.soundsFile);
    DeviceSession& session = rig.Make(c.failingOpens);
    std::vector<std::string> told;
    StartUpReports reports;
    reports.noDevice = [&told](const std::string& reason) { told.push_back("no device: " + reason); };
    reports.unreadableSounds = [&told](const std::string&) { told.push_back("unreadable sounds"); };
    reports.noBuiltInVoice = [&told](const std::string& reason) { told.push_back("no voice: " + reason); };
    reports.voiceNotInstalled = [&told, &session](const std::string& name) {
      told.push_back("not installed: " + name + ", speaking " + session.BuiltInVoiceName());
    };
    StartUpChoices choices;
    choices.deviceSounds = c.deviceSounds;
    choices.voice = c.voice;
    choices.voiceName = c.voiceName;
    try {
      session.StartUp(choices, reports);
    } catch (const FatalError&) {
      told.push_back("fatal");
    }
    EXPECT_EQ(told, c.told) << c.name;
    EXPECT_EQ(rig.opens, c.opens) << c.name;
    EXPECT_EQ(session.SoundsLoaded(), c.soundsLoaded) << c.name;
    EXPECT_EQ(session.VoiceAllowed(), c.voiceAllowed) << c.name;
    EXPECT_EQ(session.UsesSpeechService(), c.speechService) << c.name;
    // The espeak-ng voices start for a voice chosen, also to stand in for
    // the service; never past a missing sounds.dat.
    const bool voicesStarted =
        (c.voice == Voice::BuiltIn && c.opens > 0 && c.failingOpens >= 0) || c.voice == Voice::SpeechService;
    EXPECT_EQ(session.BuiltInVoicesAvailable(), voicesStarted) << c.name;
    EXPECT_EQ(session.BuiltInVoiceName(), c.speaking) << c.name;
    // A device tried at start-up is not opened again until a retry.
    if (c.opens > 0) {
      session.OpenSoundDevice();
      EXPECT_EQ(rig.opens, c.opens) << c.name;
    }
  }
}

// What a text does when nothing says it: a session started without a voice
// lets the waiting messages in (the terminal's keys come then, as they would
// while a voice speaks); one whose voice is only not allowed (switched off,
// or none could start) leaves them for the next wait. Either way the text is
// kept for the history's keys.
TEST(SessionStartUp, ATextWithoutAVoiceLetsTheKeysInOnlyInASessionWithoutOne) {
  struct Case {
    const char* name;
    bool startedWithoutAVoice;
    std::size_t pendingAfterText;
  };
  for (const Case& c : {Case{"started without a voice", true, 0}, Case{"a voice not allowed", false, 1}}) {
    SessionRig rig;
    DeviceSession& session = rig.Make(-1);
    if (c.startedWithoutAVoice) {
      StartUpChoices choices;
      choices.voice = Voice::None;
      session.StartUp(choices, {});
    }
    bool keyIn = false;
    rig.pump.Post([&keyIn] { keyIn = true; });
    session.SpeakAndWait("text");
    EXPECT_EQ(rig.pump.Pending(), c.pendingAfterText) << c.name;
    EXPECT_EQ(keyIn, c.pendingAfterText == 0) << c.name;
    EXPECT_EQ(session.History().Size(), 1u) << c.name;
    EXPECT_EQ(rig.opens, 0) << c.name << ": no device was asked for";
  }
}

}  // namespace
}  // namespace sedma::test
