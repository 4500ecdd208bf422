// The device session's side of the runtime's waits, the same under the window
// and the terminal: the punctuation pause, the click without a collection, the
// front end's hooks around each wait, a key that stops the voice and a tone,
// Ctrl's silence, and the memory image that only a load allows to be written.
#include <gtest/gtest.h>

#include <filesystem>

#include "device/sessionrig.h"
#include "keyboard/keycodes.h"
#include "locale/stringids.h"
#include "locale/stringtable.h"
#include "runtime/errors.h"
#include "sound/devicesounds.h"

namespace sedma::test {
namespace {

using namespace std::chrono_literals;

struct WaitCase {
  const char* name;
  bool collection;  // sounds.dat loaded on a loopback device
  bool deviceSoundsOn;
  std::function<void(DeviceSession&)> act;
  std::vector<std::string> waits;
};

// Each wait as the device asks for it: a fixed sleep, or a look at a wave
// that plays (its length twice and half a second at most).
TEST(DeviceSessionWaits, AreTheDevicesWhateverTheFrontEnd) {
  const std::vector<WaitCase> cases = {
      {"punctuation pause", false, true, [](DeviceSession& s) { s.PunctuationPause(); }, {"sleep 300 ms"}},
      {"click without a collection", false, true, [](DeviceSession& s) { s.Click(9); }, {"sleep 50 ms or a key"}},
      {"beep without a collection", false, true, [](DeviceSession& s) { s.Beep(); }, {}},
      {"click played", true, true, [](DeviceSession& s) { s.Click(9); }, {"look 600 ms or a key"}},
      // Only the key poll's click gives way to a key.
      {"another click played", true, true, [](DeviceSession& s) { s.Click(13); }, {"look 550 ms"}},
      {"another click without a collection", false, true, [](DeviceSession& s) { s.Click(13); }, {"sleep 50 ms"}},
      {"the poll's click with a key in",
       true,
       true,
       [](DeviceSession& s) {
         s.KeyTyped('a');
         s.Click(9);
       },
       {"look 600 ms or a key: one is in"}},
      // Switched off, the click keeps its wave's length in silence.
      {"click with device sounds off", true, false, [](DeviceSession& s) { s.Click(9); }, {"sleep 50 ms or a key"}},
      {"beep with device sounds off", true, false, [](DeviceSession& s) { s.Beep(); }, {}},
      {"a text", false, true, [](DeviceSession& s) { s.SpeakAndWait(Cp("Dobrý den.")); }, {}},
  };
  for (const WaitCase& c : cases) {
    SessionRig rig;
    DeviceSession& session = rig.Make(c.collection ? 0 : -1);
    session.OpenSoundDevice();
    session.LoadSounds();
    ASSERT_EQ(session.SoundsLoaded(), c.collection) << c.name;
    session.deviceSounds().SetDeviceSoundsOn(c.deviceSoundsOn);
    RecordingWaiter waiter(session);
    c.act(session);
    EXPECT_EQ(waiter.waits, c.waits) << c.name;
  }
}

// The front end's hooks frame every wait, in the order a terminal needs
// them: its running text is shown before the device waits, and held keys are
// settled after a text and after the messages.
TEST(DeviceSessionFace, FramesEveryWaitAndMirrorsTheScreen) {
  SessionRig rig;
  DeviceSession& session = rig.Make(-1);
  RecordingFace face;
  session.SetFace(&face);
  RecordingWaiter waiter(session);
  session.runtime().printstring("ahoj", 0);
  session.ProcessMessages();
  session.Click(9);
  session.runtime().printstring(",dobre", 0);  // a leading mark is heard as a pause
  session.Beep();
  EXPECT_EQ(face.events,
            (std::vector<std::string>{"piece ahoj", "new line", "before speech", "say ahoj", "after speech",
                                      "before messages", "after messages", "before click 9", "piece ,dobre", "new line",
                                      "before pause", "before speech", "say dobre", "after speech", "before beep"}));
  EXPECT_EQ(waiter.waits, (std::vector<std::string>{"sleep 50 ms or a key", "sleep 300 ms"}));

  // A face that leaves the text to the session's voice, and no face at all.
  face.events.clear();
  face.speaks = false;
  session.SpeakAndWait("x");
  EXPECT_EQ(face.events, (std::vector<std::string>{"before speech", "after speech"}));
  session.SetFace(nullptr);
  EXPECT_NO_THROW(session.SpeakAndWait("x"));
  EXPECT_EQ(face.events.size(), 2u);
}

struct KeyCase {
  const char* name;
  std::function<void(DeviceSession&)> key;
  std::string keyBuffer;
  bool silent;
  bool duringRun;  // the key comes inside a Start
};

// Plays a game to its end: whenever the program looks for a key and none
// waits, "a" (a game), then Esc.
void RunGame(SessionRig& rig, DeviceSession& session) {
  rig.WithGame();
  session.runtime().FixedSeed = 1;
  RecordingFace face;
  session.SetFace(&face);
  int keys = 0;
  face.onWait = [&session, &keys](const DeviceWait& wait) {
    if (wait.kind != DeviceWait::Kind::Messages || !session.runtime().KeyBuffer.empty()) return;
    if (++keys > 1000) throw std::runtime_error("the game does not end at Esc");
    session.KeyTyped(keys == 1 ? 'a' : 0x1b);
  };
  RecordingWaiter waiter(session);
  session.Start();
  session.SetFace(nullptr);
}

// A key from either front end ends a tone being waited for at once (the
// tone's timer never comes due); Ctrl keeps a running program silent, and the
// session knows that its program runs.
TEST(DeviceSessionKeys, AKeyEndsAToneAndCtrlSilencesARunningProgram) {
  const std::vector<KeyCase> cases = {
      {"typed on a terminal", [](DeviceSession& s) { s.KeyTyped('x'); }, "x", false, false},
      {"typed with Ctrl on a terminal", [](DeviceSession& s) { s.KeyTyped(0x85, true); }, "\x85", true, true},
      // One Ctrl rule for both front ends: nothing to silence while idle.
      {"typed with Ctrl on a terminal while idle", [](DeviceSession& s) { s.KeyTyped(0x85, true); }, "\x85", false,
       false},
      {"down in the window", [](DeviceSession& s) { s.KeyDown(vk::Left, {}); }, "\x84", false, true},
      {"Ctrl during a run", [](DeviceSession& s) { s.KeyDown(vk::Control, {}); }, "", true, true},
      {"Ctrl+Left during a run",
       [](DeviceSession& s) {
         s.KeyDown(vk::Left, {false, false, true});
       },
       "\x85", true, true},
      {"Ctrl while idle", [](DeviceSession& s) { s.KeyDown(vk::Control, {}); }, "", false, false},
  };
  for (const KeyCase& c : cases) {
    SessionRig rig;
    DeviceSession& session = rig.Make();
    session.OpenSoundDevice();
    session.LoadSounds();
    rig.pump.onTimerDue = [&c](std::chrono::milliseconds) { ADD_FAILURE() << c.name << ": the tone ran out"; };
    bool checked = false;
    auto keyDuringTone = [&] {
      EXPECT_EQ(session.Running(), c.duringRun) << c.name;
      session.runtime().KeyBuffer.clear();
      rig.pump.Post([&session, &c] { c.key(session); });
      session.deviceSounds().PlayTones({400}, 60000, 3);
      EXPECT_FALSE(session.deviceSounds().TonePlaying()) << c.name;
      EXPECT_EQ(session.runtime().KeyBuffer, c.keyBuffer) << c.name;
      EXPECT_EQ(session.runtime().SilentUntilKeyPoll, c.silent) << c.name;
      checked = true;
    };
    if (c.duringRun) {
      rig.WithDamagedGame();
      rig.duringStart = keyDuringTone;
      EXPECT_THROW(session.Start(), RunError) << c.name;
    } else {
      keyDuringTone();
    }
    EXPECT_TRUE(checked) << c.name;
    EXPECT_FALSE(session.Running()) << c.name;
  }
}

// Start is the same in both front ends: the program counts as running around
// the run, a sound card missing so far is tried first, then the front end's
// voice is prepared; an error ends the run idle, without "ready".
TEST(DeviceSessionStart, TriesTheCardThenPreparesTheVoiceAndEndsIdle) {
  struct StartCase {
    const char* name;
    bool game;         // a whole game, else a data.dta whose first read fails
    int failingOpens;  // -1: no card comes (a game's clicks wait in silence)
    bool soundsLoaded;
  };
  const std::vector<StartCase> cases = {
      {"a game, no card", true, -1, false},
      {"an error, the card comes at Start", false, 1, true},
  };
  for (const StartCase& c : cases) {
    SessionRig rig;
    DeviceSession& session = rig.Make(c.failingOpens);
    EXPECT_FALSE(session.OpenSoundDevice()) << c.name;
    session.LoadSounds();
    if (c.game) {
      RunGame(rig, session);
    } else {
      rig.WithDamagedGame();
      RecordingWaiter waiter(session);
      EXPECT_THROW(session.Start(), RunError) << c.name;
    }
    EXPECT_EQ(rig.starts, (std::vector<std::string>{"running", "voice prepared after 2 opens", "idle"})) << c.name;
    EXPECT_FALSE(session.Running()) << c.name;
    EXPECT_EQ(session.SoundsLoaded(), c.soundsLoaded) << c.name;
    bool ready = false;
    for (int row = 0; row < 24; ++row) ready = ready || rig.screen.Line(row).find("hotovo") != std::string::npos;
    EXPECT_EQ(ready, c.game) << c.name << ": \"ready\" after the run";
  }
}

// A run speaks the session's language, which the front end sets: the closing
// word of a game, and a data.dta gone missing before the game reads it.
TEST(DeviceSessionStart, WordsTheRunInTheSessionsLanguage) {
  for (int base : {kEnglishBase, kSlovakBase}) {
    SessionRig rig;
    DeviceSession& session = rig.Make(-1);
    session.SetLanguageBase(base);
    RunGame(rig, session);
    bool ready = false;
    for (int row = 0; row < 24; ++row) {
      ready = ready || rig.screen.Line(row).find(GetString(base, StringId::Ready)) != std::string::npos;
    }
    EXPECT_TRUE(ready) << base;

    SessionRig bare;
    DeviceSession& missing = bare.Make(-1);
    missing.SetLanguageBase(base);
    RecordingFace face;
    missing.SetFace(&face);
    int keys = 0;
    face.onWait = [&missing, &keys](const DeviceWait& wait) {
      if (wait.kind != DeviceWait::Kind::Messages || !missing.runtime().KeyBuffer.empty()) return;
      if (++keys > 1000) throw std::runtime_error("the game never reads data.dta");
      missing.KeyTyped('a');
    };
    RecordingWaiter waiter(missing);
    try {
      missing.Start();
      ADD_FAILURE() << base << ": no error without data.dta";
    } catch (const MissingFileError& error) {
      EXPECT_EQ(error.Path(), bare.folder.File("data.dta")) << base;
      EXPECT_EQ(error.LanguageBase(), base);
    }
    missing.SetFace(nullptr);
  }
}

TEST(DeviceSessionKeys, KeysTypedOnATerminalKeepOneSlot) {
  SessionRig rig;
  DeviceSession& session = rig.Make(-1);
  session.KeyTyped('a');
  session.KeyTyped(0x84);
  EXPECT_EQ(session.runtime().KeyBuffer, "\x84");
}

TEST(DeviceSessionKeys, HeldKeysAreReleasedTogether) {
  SessionRig rig;
  DeviceSession& session = rig.Make(-1);
  for (int key : {vk::Shift, int{'F'}, int{'D'}}) session.KeyHeld(key);
  session.ReleaseHeldKeys();
  for (int key : {vk::Shift, int{'F'}, int{'D'}}) EXPECT_FALSE(session.keyboard().Held(key)) << key;
}

// ram.dat is written only from an image that came from it (or found it
// missing): an unreadable one is never replaced by zeros.
TEST(DeviceSessionMemory, IsWrittenOnlyFromAnImageThatWasLoaded) {
  {
    SessionRig rig;
    DeviceSession& session = rig.Make(-1);
    session.SaveMemoryImage();
    EXPECT_FALSE(std::filesystem::exists(rig.folder.File("ram.dat"))) << "written before any load";
    session.LoadMemoryImage();  // missing: an empty memory
    EXPECT_TRUE(session.RamLoaded());
    session.runtime().Ram[7] = 42;
    session.SaveMemoryImage();
    std::string bytes = ReadBytes(rig.folder.File("ram.dat"));
    ASSERT_EQ(bytes.size(), kRamSize);
    EXPECT_EQ(bytes[7], 42);
  }
  {
    SessionRig rig;
    std::filesystem::create_directory(rig.folder.File("ram.dat"));  // read fails whoever reads it
    DeviceSession& session = rig.Make(-1);
    session.runtime().Ram[3] = 1;
    EXPECT_THROW(session.LoadMemoryImage(), RunError);
    EXPECT_FALSE(session.RamLoaded());
    EXPECT_EQ(session.runtime().Ram[3], 0) << "the memory is cleared before the load";
    EXPECT_NO_THROW(session.SaveMemoryImage());
    EXPECT_TRUE(std::filesystem::is_directory(rig.folder.File("ram.dat")));
  }
}

}  // namespace
}  // namespace sedma::test

namespace sedma::test {
namespace {

// What was said is kept once, whether the face speaks it or hands it on to
// the session's voice; the history's keys say it again through the face,
// reach neither the key buffer nor the history, and at an end say so in the
// language of the messages.
TEST(DeviceSessionHistory, KeepsWhatWasSaidAndSaysItAgainThroughTheFace) {
  for (bool faceSpeaks : {true, false}) {
    SessionRig rig;
    DeviceSession& session = rig.Make(-1);
    RecordingFace face;
    face.speaks = faceSpeaks;
    session.SetFace(&face);
    session.SetLanguageBase(2000);
    session.SpeakAndWait(Cp("sedma srdcová"));
    session.Say(Cp("the service is lost"));
    session.SpeechSilenced(Cp("eso žaludové"));
    EXPECT_EQ(session.History().Size(), 3u) << faceSpeaks;

    face.events.clear();
    session.runtime().KeyBuffer.clear();
    session.SayFromHistory(DeviceSession::HistoryKey::Last);
    session.SayFromHistory(DeviceSession::HistoryKey::Previous);
    session.SayFromHistory(DeviceSession::HistoryKey::Previous);
    session.SayFromHistory(DeviceSession::HistoryKey::Previous);
    session.SayFromHistory(DeviceSession::HistoryKey::Next);
    session.SayFromHistory(DeviceSession::HistoryKey::Next);
    session.SayFromHistory(DeviceSession::HistoryKey::Next);
    if (faceSpeaks) {
      EXPECT_EQ(face.events, (std::vector<std::string>{
                                 "before speech", "say eso žaludové",         "after speech",
                                 "before speech", "say the service is lost",  "after speech",
                                 "before speech", "say sedma srdcová",        "after speech",
                                 "before speech", "say Start of the history", "after speech",
                                 "before speech", "say the service is lost",  "after speech",
                                 "before speech", "say eso žaludové",         "after speech",
                                 "before speech", "say End of the history",   "after speech",
                             }));
    }
    EXPECT_EQ(session.runtime().KeyBuffer, "") << faceSpeaks;
    EXPECT_EQ(session.History().Size(), 3u) << faceSpeaks;
  }
}

}  // namespace
}  // namespace sedma::test
