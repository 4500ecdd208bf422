// Keys as the device meets them: each stops the voice and a tone being waited
// for, from the window's key preview and the terminal's input alike.
#include "device/devicesession.h"
#include "keyboard/keycodes.h"
#include "sound/devicesounds.h"
#include "speech/speechoutput.h"

namespace sedma {

void DeviceSession::KeyStopsVoiceAndTone() {
  speech_->StopSpeech();
  if (deviceSounds_->TonePlaying()) deviceSounds_->EndTone();
}

KeyboardInput::KeyDownResult DeviceSession::KeyDown(int virtualKey, ShiftState shift) {
  KeyStopsVoiceAndTone();
  ++keysDown_;
  if (virtualKey == vk::Control || shift.ctrl) CtrlPressed();
  return keyboard_.FormKeyDown(virtualKey, shift);
}

// Ctrl, alone or in a combination, silences the running program as screen
// readers do: it goes on printing, unheard, until it polls for a key. The
// poll that follows its click counts it as its own. While no program runs
// there is nothing to silence.
void DeviceSession::CtrlPressed() {
  if (!running_) return;
  SilenceUntilKeyPoll();
  if (inPollClick_) ctrlDuringPollClick_ = true;
}

void DeviceSession::SilenceUntilKeyPoll() {
  if (running_) runtime_.SilentUntilKeyPoll = true;
}

void DeviceSession::KeyPress(char cp1250) { keyboard_.FormKeyPress(cp1250); }

void DeviceSession::KeyUp(int virtualKey, ShiftState shift) { keyboard_.FormKeyUp(virtualKey, shift); }

void DeviceSession::KeyHeld(int virtualKey) { keyboard_.Press(virtualKey); }

void DeviceSession::KeyReleased(int virtualKey) { keyboard_.Release(virtualKey); }

void DeviceSession::ChordRepeatReleased(int virtualKey) {
  keyboard_.Release(virtualKey);
  keyboard_.ChordDots.clear();
}

void DeviceSession::KeyTyped(unsigned char code, bool withCtrl) {
  KeyStopsVoiceAndTone();
  ++keysDown_;
  if (withCtrl) CtrlPressed();
  keyboard_.KeyTyped(code);
}

void DeviceSession::ReleaseHeldKeys() {
  for (int key = 0; key < 256; ++key) {
    if (keyboard_.Held(key)) keyboard_.Release(key);
  }
}

}  // namespace sedma
