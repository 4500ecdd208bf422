#pragma once
// What a front end adds to the device's own behaviour: the output it shows
// before the device waits (the terminal's running text), what it settles after
// messages (keys held back by the terminal's decoder), and the screen mirror
// (the runtime's own observers, HostObserver). The voice is the session's: a
// face only shows and reports. Every hook does nothing by default.
#include <cstdint>

#include "runtime/host.h"

namespace sedma {

// What the device is about to wait for, so that a front end can tell a key
// poll's click (9) from the other waits.
struct DeviceWait {
  enum class Kind { Speech, Beep, Click, Pause, Messages };
  Kind kind;
  std::int64_t click = 0;
};

class DeviceFace : public HostObserver {
 public:
  // Before the device speaks, sounds, pauses or handles messages. May throw to
  // end the run (a stop signal, the end of the input).
  virtual void BeforeWait(const DeviceWait& /*wait*/) {}
  // After a text was spoken or the waiting messages were handled.
  virtual void AfterWait(const DeviceWait& /*wait*/) {}
};

}  // namespace sedma
