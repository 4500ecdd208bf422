#pragma once
// The device session in script mode: keys come from a script, one whenever a
// key poll finds the key buffer empty, every print, beep, click and poke is
// written as one line of events, and no wait of the device waits.
#include <cstdint>
#include <deque>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/scriptkeys.h"
#include "device/deviceface.h"
#include "runtime/blockingwait.h"

namespace sedma {

class DeviceSession;

// Thrown when a poll finds no key and the script has nothing left.
class ScriptUsedUp : public std::runtime_error {
 public:
  ScriptUsedUp() : std::runtime_error("the key script is used up") {}
};

class ScriptFace : public DeviceFace {
 public:
  // Becomes the session's face, and the session's waits return at once,
  // while it lives.
  ScriptFace(std::vector<ScriptEntry> script, std::ostream& events, DeviceSession& session);
  ~ScriptFace() override;
  ScriptFace(const ScriptFace&) = delete;
  ScriptFace& operator=(const ScriptFace&) = delete;

  // Writes the beep and every click but the key poll's; before the messages
  // of a key poll, hands the script's next key to the session, or counts a
  // poll of an idle entry off. Throws ScriptUsedUp when no key and no entry
  // is left.
  void BeforeWait(const DeviceWait& wait) override;
  void Printed(int mode, const std::string& text) override;
  void Poked(std::int64_t address, unsigned byte) override;

 private:
  // A script runs as fast as the program does: a click, the beep or a pause
  // lasts no time, and the key poll's click finds its key at once.
  class NoWaits : public BlockingWaiter {
   public:
    void WaitWithoutInput(WaitClock::time_point, const std::function<bool()>&, WaitClock::time_point) override {}
    void WaitUntilKey(WaitClock::time_point, const std::function<bool()>&, WaitClock::time_point,
                      const std::function<bool()>&) override {}
    void WaitFor(std::chrono::microseconds, const std::function<bool()>&) override {}
  };

  void TypeNextKey();
  // Each event is one write of a whole line: a script run writes a line for
  // nearly every statement of the program.
  void WriteLine();

  std::deque<ScriptEntry> script_;
  std::ostream& events_;
  DeviceSession& session_;
  NoWaits waiter_;
  std::uint64_t idleLeft_ = 0;
  std::string line_;
};

}  // namespace sedma
