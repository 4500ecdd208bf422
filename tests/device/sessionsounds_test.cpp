// The session's sound device and sounds.dat: a missing file stops the
// device, a damaged one only silences its sounds, and a sound card missing at
// start-up is taken when it comes, at Start or before a text, at most once a
// second, and only by a front end that asked for one.
#include <gtest/gtest.h>

#include <thread>

#include "device/sessionrig.h"
#include "runtime/errors.h"

namespace sedma::test {
namespace {

using namespace std::chrono_literals;

TEST(SessionSounds, AMissingSoundsFileIsFatalAndNamesItInTheSessionsLanguage) {
  SessionRig rig(false);
  DeviceSession& session = rig.Make();
  session.SetLanguageBase(3000);
  for (const std::function<void()>& step : {std::function<void()>([&] { session.RequireSoundsFile(); }),
                                            std::function<void()>([&] { session.LoadSounds(); })}) {
    try {
      step();
      ADD_FAILURE() << "no error for a missing sounds.dat";
    } catch (const MissingFileError& error) {
      EXPECT_EQ(error.Path(), rig.folder.File("sounds.dat"));
      EXPECT_EQ(error.LanguageBase(), 3000);
    }
  }
  EXPECT_EQ(rig.opens, 0) << "the files are looked at without a device";
}

TEST(SessionSounds, ADamagedSoundsFileSilencesTheSoundsOnly) {
  SessionRig rig(false);
  WriteBytes(rig.folder.File("sounds.dat"), "not a collection");
  DeviceSession& session = rig.Make();
  ASSERT_TRUE(session.OpenSoundDevice());
  EXPECT_ANY_THROW(session.LoadSounds());
  EXPECT_FALSE(session.SoundsLoaded());
  RecordingWaiter waiter(session);
  session.Click(9);
  session.Beep();
  EXPECT_EQ(waiter.waits, std::vector<std::string>{"sleep 50 ms or a key"});
}

struct LateCase {
  const char* name;
  bool wantsDevice;  // the front end asked for a device at start-up
  bool wantsSounds;  // and for the collection
  int opensAfter;    // after RetrySoundDevice(true)
  bool soundsLoaded;
};

// At Start (RetrySoundDevice(true)) the card is tried at once.
TEST(SessionSounds, ACardThatComesLaterIsTakenAtStart) {
  const std::vector<LateCase> cases = {
      {"device and sounds wanted", true, true, 2, true},
      {"a device for the voice only", true, false, 2, false},
      {"nothing wanted a device", false, false, 0, false},
  };
  for (const LateCase& c : cases) {
    SessionRig rig;
    DeviceSession& session = rig.Make(1);
    if (c.wantsDevice) {
      EXPECT_FALSE(session.OpenSoundDevice()) << c.name;
      EXPECT_EQ(session.SoundFailure(), "no sound device can be opened") << c.name;
    }
    if (c.wantsSounds) session.LoadSounds();
    EXPECT_FALSE(session.SoundsLoaded()) << c.name;
    session.RetrySoundDevice(true);
    EXPECT_EQ(rig.opens, c.opensAfter) << c.name;
    EXPECT_EQ(session.SoundsLoaded(), c.soundsLoaded) << c.name;
    EXPECT_TRUE(rig.reports.empty()) << c.name;
  }
}

// Before a text the card is tried at most once a second: keys and texts in
// quick succession never wait for the system's sound layers.
TEST(SessionSounds, ACardThatComesLaterIsTakenBeforeATextAtMostOnceASecond) {
  SessionRig rig;
  DeviceSession& session = rig.Make(1);
  session.OpenSoundDevice();
  session.LoadSounds();
  session.SpeakAndWait("a");
  session.KeyTyped('a');
  EXPECT_EQ(rig.opens, 1) << "tried again within the second";
  std::this_thread::sleep_for(DeviceSession::kSoundRetryInterval + 50ms);
  session.SpeakAndWait("b");
  EXPECT_EQ(rig.opens, 2);
  EXPECT_TRUE(session.SoundsLoaded());
}

// A collection that the late card cannot load is told through the report, as
// no command waits for it.
TEST(SessionSounds, ACollectionALateCardCannotLoadIsReported) {
  SessionRig rig;
  DeviceSession& session = rig.Make(1);
  session.OpenSoundDevice();
  session.LoadSounds();
  WriteBytes(rig.folder.File("sounds.dat"), "damaged meanwhile");
  session.RetrySoundDevice(true);
  EXPECT_FALSE(session.SoundsLoaded());
  ASSERT_EQ(rig.reports.size(), 1u);
  EXPECT_FALSE(rig.reports[0].empty());
}

}  // namespace
}  // namespace sedma::test
