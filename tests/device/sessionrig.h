#pragma once
// A device session on the edges a test fakes: a scripted message pump, a
// folder of its own for the data files and ram.dat, a loopback audio device
// (or none), and a blocking waiter that records what each wait asked for.
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/deviceface.h"
#include "device/devicesession.h"
#include "runtime/blockingwait.h"
#include "runtime/cp1250.h"
#include "sound/audiodevice.h"
#include "sound/dxsound.h"
#include "sound/scriptedpump.h"
#include "support/tempfiles.h"

namespace sedma::test {

// Records the length each blocking wait of the session asked for, to the
// millisecond, whether it had something to look at, and whether a key would
// end it (and is in); returns at once. The session's waiter while it lives.
class RecordingWaiter : public BlockingWaiter {
 public:
  explicit RecordingWaiter(DeviceSession& session) : session_(session), previous_(session.Waiter()) {
    session_.SetWaiter(this);
  }
  ~RecordingWaiter() override { session_.SetWaiter(previous_); }
  void WaitWithoutInput(WaitClock::time_point deadline, const std::function<bool()>& finished,
                        WaitClock::time_point) override {
    auto left = std::chrono::round<std::chrono::milliseconds>(deadline - WaitClock::now());
    waits.push_back(std::string(finished ? "look " : "sleep ") + std::to_string(left.count()) + " ms");
  }
  void WaitUntilKey(WaitClock::time_point deadline, const std::function<bool()>& finished,
                    WaitClock::time_point firstLook, const std::function<bool()>& keyIn) override {
    WaitWithoutInput(deadline, finished, firstLook);
    waits.back() += keyIn && keyIn() ? " or a key: one is in" : " or a key";
  }
  std::vector<std::string> waits;

 private:
  DeviceSession& session_;
  BlockingWaiter* previous_;
};

// Writes down each hook the session calls, in order.
class RecordingFace : public DeviceFace {
 public:
  std::vector<std::string> events;
  bool speaks = true;
  // Where a test acts as a player would: as a text is said, before a wait.
  std::function<void(const std::string&)> onSpeak;
  std::function<void(const DeviceWait&)> onWait;

  void BeforeWait(const DeviceWait& wait) override {
    events.push_back("before " + Name(wait));
    if (onWait) onWait(wait);
  }
  void AfterWait(const DeviceWait& wait) override { events.push_back("after " + Name(wait)); }
  // The session's texts while this is its face (SessionRig's textVoice):
  // recorded in place of the voice, or left to it.
  bool Said(const std::string& text) {
    if (speaks) events.push_back("say " + Cp1250ToUtf8(text));
    if (onSpeak) onSpeak(text);
    return speaks;
  }
  void ScreenPiece(const std::string& text) override { events.push_back("piece " + Cp1250ToUtf8(text)); }
  void ScreenNewLine() override { events.push_back("new line"); }

 private:
  static std::string Name(const DeviceWait& wait) {
    switch (wait.kind) {
      case DeviceWait::Kind::Speech: return "speech";
      case DeviceWait::Kind::Beep: return "beep";
      case DeviceWait::Kind::Click: return "click " + std::to_string(wait.click);
      case DeviceWait::Kind::Pause: return "pause";
      case DeviceWait::Kind::Messages: return "messages";
    }
    return "?";
  }
};

struct SessionRig {
  // The data folder holds the default sounds.dat unless told otherwise.
  explicit SessionRig(bool withSounds = true) {
    if (withSounds) WriteBytes(folder.File("sounds.dat"), ReadBytes(SEDMA_SOUNDS_FILE));
  }
  // A data.dta whose first read fails: a Start that an error ends.
  void WithDamagedGame() { WriteBytes(folder.File("data.dta"), "only,three,texts"); }
  // The game's texts, for a Start that plays.
  void WithGame() {
    WriteBytes(folder.File("data.dta"), ReadBytes(std::string(std::getenv("SEDMA_DATA_DIR")) + "/data.dta"));
  }
  // Makes the session; its device opens as a loopback one once failingOpens
  // opens have failed (-1: every open fails).
  DeviceSession& Make(int failingOpens = 0) {
    SessionSetup setup;
    setup.dataFolder = folder.path.string();
    setup.ramFile = folder.File("ram.dat");
    setup.openSound = [this, failingOpens](TDXSound& sound) {
      ++opens;
      if (failingOpens < 0 || opens <= failingOpens) throw SoundError("no sound device can be opened");
      sound.Initialize(AudioDevice::OpenLoopback());
    };
    setup.report = [this](const std::string& failure) { reports.push_back(failure); };
    setup.runningChanged = [this](bool running) { starts.push_back(running ? "running" : "idle"); };
    // A RecordingFace as the session's face takes its texts.
    setup.textVoice = [this](const std::string& text) {
      auto* face = dynamic_cast<RecordingFace*>(session->Face());
      return face != nullptr && face->Said(text);
    };
    setup.prepareVoice = [this] {
      starts.push_back("voice prepared after " + std::to_string(opens) + " opens");
      if (duringStart) duringStart();
    };
    session = std::make_unique<DeviceSession>(pump, screen, std::move(setup));
    return *session;
  }

  TempFolder folder;
  soundtest::ScriptedPump pump;
  ScreenBuffer screen;
  int opens = 0;
  std::vector<std::string> reports;
  // What Start told the front end, in order.
  std::vector<std::string> starts;
  // Runs inside Start, as the front end prepares its voice.
  std::function<void()> duringStart;
  std::unique_ptr<DeviceSession> session;
};

}  // namespace sedma::test
