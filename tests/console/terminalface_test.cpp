#include "console/terminalface.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstring>
#include <functional>
#include <sstream>

#include "device/devicesession.h"
#include "device/stopsignals.h"
#include "runtime/cp1250.h"
#include "runtime/errors.h"
#include "runtime/runtime.h"
#include "sound/audiodevice.h"
#include "sound/dxsound.h"
#include "sound/wavecollection.h"
#include "support/tempfiles.h"

namespace sedma {
namespace {

// The keyboard of a test: what is written to one end is read from the other.
struct KeyPipe {
  KeyPipe() { EXPECT_EQ(::pipe(ends), 0); }
  ~KeyPipe() {
    for (int end : ends) {
      if (end >= 0) ::close(end);
    }
  }
  int ends[2] = {-1, -1};
};

// A session in a terminal over a pipe for the keys and a string for the
// screen text, without a sound device or a voice unless the setup gives them.
struct TerminalRig {
  explicit TerminalRig(SessionSetup setup = {}, std::string lineEnd = "\n")
      : session(loop, screen, std::move(setup)), face(keys.ends[0], shown, std::move(lineEnd), stops, loop, session) {
    // The terminal without speech: a text only lets the keys in.
    StartUpChoices silent;
    silent.voice = StartUpChoices::Voice::None;
    session.StartUp(silent, {});
  }
  KeyPipe keys;
  std::ostringstream shown;
  StopSignals stops;
  EventLoop loop;
  ScreenBuffer screen;
  DeviceSession session;
  TerminalFace face;
};

class TerminalFaceTest : public ::testing::Test {
 protected:
  void Type(const std::string& bytes) {
    ASSERT_EQ(::write(keys_.ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void EndInput() {
    ::close(keys_.ends[1]);
    keys_.ends[1] = -1;
  }

  TerminalRig rig_{{}, "\r\n"};
  KeyPipe& keys_ = rig_.keys;
  std::ostringstream& shown_ = rig_.shown;
  EventLoop& loop_ = rig_.loop;
  DeviceSession& session_ = rig_.session;
  TerminalFace& face_ = rig_.face;
  Runtime& runtime_ = rig_.session.runtime();
};

TEST_F(TerminalFaceTest, ShowsPrintsAsATeletype) {
  runtime_.printstring(std::string(100, 'x'), 0);
  EXPECT_EQ(shown_.str(), std::string(80, 'x') + "\r\n" + std::string(20, 'x') + "\r\n");

  shown_.str("");
  runtime_.printstring(Cp("číslo"), 2);  // column 5: on to the tab stop at 8
  runtime_.printnumber(7, 1);
  runtime_.printstring("", 1);
  runtime_.printstring("!", 0);
  EXPECT_EQ(shown_.str(), "číslo   7!\r\n");

  shown_.str("");
  runtime_.printstring(std::string(74, 'y'), 2);  // past the last tab stop: a new line
  runtime_.printstring(std::string("a\x1B[2Jb"), 1);
  face_.EndOutput();
  EXPECT_EQ(shown_.str(), std::string(74, 'y') + "\r\n" + "a?[2Jb\r\n");
}

TEST_F(TerminalFaceTest, EndOutputLeavesAnEndedLineAlone) {
  runtime_.printstring("done", 0);
  face_.EndOutput();
  EXPECT_EQ(shown_.str(), "done\r\n");
}

TEST_F(TerminalFaceTest, PutsTheLastKeyWaitingIntoTheKeyBuffer) {
  Type("\x1B[D");
  EXPECT_EQ(runtime_.inkey(), "\x84");
  EXPECT_EQ(runtime_.inkey(), "");

  // One slot: of two keys typed between polls only the second is seen.
  Type("ač");
  EXPECT_EQ(runtime_.inkey(), "\xE8");

  // Keys typed while the program speaks reach the buffer too.
  Type("\x1B[17;2~");
  session_.SpeakAndWait("text");
  EXPECT_EQ(runtime_.KeyBuffer, "\x19");
}

// Shared with the window's waits: a click serves what the engines posted
// meanwhile, but a key typed then waits for the poll.
TEST_F(TerminalFaceTest, AClickServesPostedWorkButLeavesTheKeysForThePoll) {
  for (int click : {9, 13}) {
    bool served = false;
    loop_.Post([&served] { served = true; });
    session_.Click(click);
    EXPECT_TRUE(served) << click;
    Type("a");
    session_.Click(click);
    EXPECT_EQ(runtime_.KeyBuffer, "") << click;
    EXPECT_EQ(runtime_.inkey(), "a") << click;
  }
}

// Shared with the window: the key poll's click gives way to a key, so that
// the poll takes it at once, and plays on to its end; a key typed during any
// other click waits for its end. The loopback device is mixed only by work
// posted to the loop, 5 ms a time, so what was mixed when the click returned
// tells where its wait ended, whatever the machine's speed.
TEST(TerminalFaceKeys, AKeyEndsTheWaitForThePollsClickWhichPlaysOn) {
  struct Case {
    const char* name;
    int click;
    int typedAtStep;  // 0: typed before the click began
    bool endsEarly;
  };
  constexpr int kStep = 240;  // 5 ms at 48 kHz
  for (const Case& c :
       {Case{"typed during the poll's click", 9, 1, true}, Case{"typed before the poll's click", 9, 0, true},
        Case{"typed during another click", 13, 1, false}}) {
    test::TempFolder folder;
    test::WriteBytes(folder.File("sounds.dat"), test::ReadBytes(SEDMA_SOUNDS_FILE));
    SessionSetup setup;
    setup.dataFolder = folder.path.string();
    setup.openSound = [](TDXSound& device) { device.Initialize(AudioDevice::OpenLoopback(48000)); };
    TerminalRig rig(std::move(setup));
    DeviceSession& session = rig.session;
    ASSERT_TRUE(session.OpenSoundDevice());
    session.LoadSounds();
    ASSERT_TRUE(session.SoundsLoaded());
    AudioDevice& device = session.sound().Device();
    auto typeKey = [&] { ASSERT_EQ(::write(rig.keys.ends[1], "a", 1), 1); };
    if (c.typedAtStep == 0) typeKey();
    int steps = 0;
    std::function<void()> mix = [&] {
      device.Render(kStep);
      if (++steps == c.typedAtStep) typeKey();
      // A click lasts 50 ms at most: 200 ms of mixing sees any to its end.
      if (steps < 40) rig.loop.Post(mix);
    };
    rig.loop.Post(mix);
    session.Click(c.click);
    const int mixedInClick = steps;
    EXPECT_EQ(session.runtime().KeyBuffer, "") << c.name << ": the key was read inside the click";
    const int playing = session.waveList().Items().Find("click" + std::to_string(c.click)).PlayingCopies();
    if (c.endsEarly) {
      EXPECT_LE(mixedInClick, c.typedAtStep) << c.name << ": the wait went on after the key";
      EXPECT_EQ(playing, 1) << c.name << ": the click did not play on";
    } else {
      EXPECT_GE(mixedInClick, 10) << c.name << ": a key cut another click's wait short";
      EXPECT_EQ(playing, 0) << c.name;
    }
    EXPECT_EQ(session.runtime().inkey(), "a") << c.name;
  }
}

// Shared with the window: Ctrl, in the combinations a terminal sends, keeps
// the running program silent until its next key poll.
TEST(TerminalFaceKeys, CtrlSilencesTheProgramUntilItsNextPoll) {
  struct Case {
    const char* name;
    const char* bytes;
    const char* keyBuffer;
    bool silent;
  };
  for (const Case& c : {Case{"Ctrl+Left", "\x1B[1;5D", "\x85", true}, Case{"Ctrl+Right", "\x1B[1;5C", "\x89", true},
                        Case{"Left", "\x1B[D", "\x84", false}, Case{"Shift+Left", "\x1B[1;2D", "\x94", false},
                        Case{"a letter", "a", "a", false}}) {
    // Inside a Start, as a program that runs meets it; a data.dta whose
    // first read fails ends the Start after it.
    test::TempFolder folder;
    test::WriteBytes(folder.File("data.dta"), "only,three,texts");
    SessionSetup setup;
    setup.dataFolder = folder.path.string();
    TerminalRig* rig = nullptr;
    bool checked = false;
    setup.prepareVoice = [&] {
      DeviceSession& session = rig->session;
      ASSERT_EQ(::write(rig->keys.ends[1], c.bytes, std::strlen(c.bytes)), static_cast<ssize_t>(std::strlen(c.bytes)));
      // Typed while the program speaks, and printing goes on unheard.
      session.SpeakAndWait("text");
      EXPECT_EQ(session.runtime().KeyBuffer, c.keyBuffer) << c.name;
      EXPECT_EQ(session.runtime().SilentUntilKeyPoll, c.silent) << c.name;
      session.runtime().inkey();
      EXPECT_FALSE(session.runtime().SilentUntilKeyPoll) << c.name << ": the poll ends the silence";
      checked = true;
    };
    TerminalRig started(std::move(setup));
    rig = &started;
    EXPECT_THROW(started.session.Start(), RunError) << c.name;
    EXPECT_TRUE(checked) << c.name;
  }
}

TEST_F(TerminalFaceTest, EndedInputStopsTheKeyPollOnceItsLastKeyIsTaken) {
  Type("\x1B");
  EndInput();
  EXPECT_EQ(runtime_.inkey(), "\x1B");
  // The program may still print its last words.
  EXPECT_NO_THROW(runtime_.printstring("bye", 0));
  EXPECT_THROW(runtime_.inkey(), InputEnded);
}

// The session's waits are the face's while it lives, and wait on no waiter
// once it is gone.
TEST(TerminalFaceStops, TheSessionWaitsOnTheFacesWaiterWhileItLives) {
  KeyPipe keys;
  std::ostringstream shown;
  StopSignals stops;
  EventLoop loop;
  ScreenBuffer screen;
  DeviceSession session(loop, screen, {});
  {
    TerminalFace face(keys.ends[0], shown, "\n", stops, loop, session);
    EXPECT_NE(session.Waiter(), nullptr);
  }
  EXPECT_EQ(session.Waiter(), nullptr);
}

TEST(TerminalFaceStops, WaitsEndAtAStopSignal) {
  for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
    TerminalRig rig;
    DeviceSession& session = rig.session;
    ::raise(signalNumber);
    try {
      session.Click(9);
      ADD_FAILURE() << "no stop at signal " << signalNumber;
    } catch (const StoppedBySignal& stop) {
      EXPECT_EQ(stop.signalNumber, signalNumber);
    }
    EXPECT_THROW(session.PunctuationPause(), StoppedBySignal);
    EXPECT_THROW(session.ProcessMessages(), StoppedBySignal);
  }
}

// Shared with the window's waits: a device sound that plays ends at a stop
// signal too (nobody mixes the loopback device here, so its wait would last
// its full limit), as the silent click and the pause do.
TEST(TerminalFaceStops, ADeviceSoundThatPlaysEndsAtAStopSignal) {
  for (auto [name, sound] :
       {std::pair<const char*, void (*)(DeviceSession&)>{"click", [](DeviceSession& s) { s.Click(9); }},
        {"beep", [](DeviceSession& s) { s.Beep(); }}}) {
    test::TempFolder folder;
    test::WriteBytes(folder.File("sounds.dat"), test::ReadBytes(SEDMA_SOUNDS_FILE));
    SessionSetup setup;
    setup.dataFolder = folder.path.string();
    setup.openSound = [](TDXSound& device) { device.Initialize(AudioDevice::OpenLoopback()); };
    TerminalRig rig(std::move(setup));
    DeviceSession& session = rig.session;
    ASSERT_TRUE(session.OpenSoundDevice());
    session.LoadSounds();
    ASSERT_TRUE(session.SoundsLoaded());
    ::raise(SIGTERM);
    try {
      sound(session);
      ADD_FAILURE() << name << " played to its end";
    } catch (const StoppedBySignal& stop) {
      EXPECT_EQ(stop.signalNumber, SIGTERM) << name;
    }
  }
}

}  // namespace
}  // namespace sedma
