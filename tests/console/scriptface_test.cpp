// Script mode's face of the device session: one key of the script whenever a
// poll finds the key buffer empty, idle entries counted in polls, the events
// written as lines, and waits that return at once.
#include "console/scriptface.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "console/scriptpump.h"
#include "device/devicesession.h"
#include "runtime/devicekeys.h"
#include "runtime/runtime.h"
#include "runtime/screen.h"

namespace sedma {
namespace {

struct ScriptRig {
  explicit ScriptRig(const std::vector<std::string>& lines) : face(Parse(lines), events, session) {}
  static std::vector<ScriptEntry> Parse(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    std::istringstream in(text);
    return ParseKeyScript(in);
  }
  ScriptPump pump;
  ScreenBuffer screen;
  DeviceSession session{pump, screen, {}};
  std::ostringstream events;
  ScriptFace face;
};

// Each poll as the key poll makes it: the session's messages, then the key
// taken, if one is in ("" for none).
std::vector<std::string> Polls(ScriptRig& rig, int polls, bool take = true) {
  std::vector<std::string> found;
  for (int poll = 0; poll < polls; ++poll) {
    rig.session.ProcessMessages();
    found.push_back(rig.session.runtime().KeyBuffer);
    if (take) rig.session.runtime().KeyBuffer.clear();
  }
  return found;
}

TEST(ScriptFace, HandsOneKeyToEachPollThatFindsTheBufferEmpty) {
  struct Case {
    const char* name;
    std::vector<std::string> script;
    int polls;
    bool take;
    std::vector<std::string> found;
  };
  const std::vector<Case> cases = {
      {"keys in order", {"a", "Enter", "#0"}, 3, true, {"a", std::string(1, devkey::Enter), std::string(1, '\0')}},
      {"idle polls find no key", {"idle 2", "b"}, 3, true, {"", "", "b"}},
      {"a key not taken keeps the rest", {"a", "b"}, 3, false, {"a", "a", "a"}},
  };
  for (const Case& c : cases) {
    ScriptRig rig(c.script);
    EXPECT_EQ(Polls(rig, c.polls, c.take), c.found) << c.name;
  }
}

TEST(ScriptFace, APollThatFindsNoKeyAndNoEntryEndsTheRun) {
  ScriptRig rig({"a", "idle 1"});
  EXPECT_EQ(Polls(rig, 2), (std::vector<std::string>{"a", ""}));
  EXPECT_THROW(rig.session.ProcessMessages(), ScriptUsedUp);
  // A key still waiting is taken first.
  ScriptRig waiting({"a"});
  Polls(waiting, 1, false);
  EXPECT_NO_THROW(waiting.session.ProcessMessages());
}

TEST(ScriptFace, WritesPrintsSoundsAndPokesButNotThePollsClick) {
  ScriptRig rig({});
  rig.session.Click(DeviceSession::kKeyPollClick);
  rig.session.Click(3);
  rig.session.Beep();
  rig.session.PunctuationPause();
  rig.session.runtime().printstring("\x9A" "est", 1);  // CP1250 "šest"
  rig.session.runtime().poke(50790, 130);
  EXPECT_EQ(rig.events.str(), "click\t3\nbeep\nprint\t1\tšest\npoke\t50790\t130\n");
}

// The session waits on the face's waiter while the face lives, and on none
// after it: a waiter that is gone is never waited on.
TEST(ScriptFace, TheSessionWaitsOnTheFacesWaiterWhileItLives) {
  ScriptPump pump;
  ScreenBuffer screen;
  DeviceSession session(pump, screen, {});
  std::ostringstream events;
  {
    ScriptFace face({}, events, session);
    EXPECT_NE(session.Waiter(), nullptr);
    EXPECT_EQ(session.Face(), &face);
  }
  EXPECT_EQ(session.Waiter(), nullptr);
  EXPECT_EQ(session.Face(), nullptr);
}

}  // namespace
}  // namespace sedma
