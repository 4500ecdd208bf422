// The Start command as both front ends give it: one rule for the running state,
// the late sound card and the front end's voice around one run of the program.
#include "device/devicesession.h"
#include "device/startcommand.h"

namespace sedma {

void DeviceSession::SetRunning(bool running) {
  running_ = running;
  if (setup_.runningChanged) setup_.runningChanged(running);
}

void DeviceSession::Start() {
  SetRunning(true);
  try {
    // A sound card missing so far (a headset plugged in, a sound server
    // started late) is tried at each Start, whichever engine speaks.
    RetrySoundDevice(true);
    if (setup_.prepareVoice) setup_.prepareVoice();
    RunStartCommand(runtime_, *returnStack_, languageBase_);
  } catch (...) {
    // An error ends the run: the program is idle again, without "ready".
    SetRunning(false);
    throw;
  }
  SetRunning(false);
}

}  // namespace sedma
