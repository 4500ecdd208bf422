// The device session: what it owns, and its side of each wait of the runtime.
// A front end's hooks (DeviceFace) frame each wait; the waits themselves, the
// silent click and the punctuation pause are the device's, the same in both.
#include "device/devicesession.h"

#include <filesystem>

#include "device/deviceface.h"
#include "locale/stringtable.h"
#include "program/returnstack.h"
#include "runtime/blockingwait.h"
#include "runtime/systemclock.h"
#include "runtime/utf8path.h"
#include "sound/devicesounds.h"
#include "sound/dxsound.h"
#include "speech/speechoutput.h"

namespace sedma {

DeviceSession::DeviceSession(MessagePump& pump, ScreenLines& screen, SessionSetup setup)
    : pump_(pump),
      setup_(std::move(setup)),
      runtime_(*this, screen),
      keyboard_(runtime_.KeyBuffer, brailleTables_),
      languageBase_(kCzechBase),
      sound_(std::make_unique<TDXSound>()),
      waveList_(std::make_unique<TDXWaveList>()),
      // A click with the device sounds off lasts as long as its wave, in a
      // wait on the session's waiter (SetWaiter), which the front end serves.
      deviceSounds_(std::make_unique<DeviceSounds>(*waveList_, pump_)),
      // The voice plays on the session's device as it is when it speaks: a
      // sound card that comes late brings the voice too.
      speech_(std::make_unique<SpeechOutput>(pump_, [sound = sound_.get()]() -> AudioDevice* {
        return sound->Initialized() ? &sound->Device() : nullptr;
      })) {
  runtime_.DataFilePath = DataFile("data.dta");
  waveList_->SetDXSound(sound_.get());
  returnStack_ = std::make_unique<ReturnStack>();
}

DeviceSession::~DeviceSession() = default;

void DeviceSession::SetWaiter(BlockingWaiter* waiter) {
  waiter_ = waiter;
  deviceSounds_->SetWaiter(waiter);
}

std::string DeviceSession::DataFile(const char* name) const { return TextOf(PathOf(setup_.dataFolder) / name); }

void DeviceSession::SpeakAndWait(const std::string& text) {
  history_.Add(text);
  SpeakThroughFace(text);
}

void DeviceSession::SpeechSilenced(const std::string& text) { history_.Add(text); }

void DeviceSession::SpeakThroughFace(const std::string& text) {
  // Kept by the caller, once: a notice said meanwhile (a lost service's) is
  // not the device's text.
  struct Unrecorded {
    int& depth;
    explicit Unrecorded(int& d) : depth(d) { ++depth; }
    ~Unrecorded() { --depth; }
  } unrecorded{unrecordedDepth_};
  const DeviceWait wait{DeviceWait::Kind::Speech};
  if (face_ != nullptr) face_->BeforeWait(wait);
  if (!setup_.textVoice || !setup_.textVoice(text)) Voice(text);
  if (face_ != nullptr) face_->AfterWait(wait);
}

void DeviceSession::Say(const std::string& text) {
  if (unrecordedDepth_ == 0) history_.Add(text);
  Voice(text);
}

void DeviceSession::Voice(const std::string& text) {
  if (voiceless_) {
    // What was waiting comes in as it would during the text (the terminal's
    // keys); no sound card is looked for, as nothing would speak on it.
    pump_.ProcessMessages();
    return;
  }
  RetrySoundDevice(false);
  speech_->SpeakAndWait(text);
}

void DeviceSession::ProcessMessages() {
  const DeviceWait wait{DeviceWait::Kind::Messages};
  // Ctrl handled during the poll's click silences from this poll on, as it
  // would had it waited for this pass.
  if (ctrlDuringPollClick_) SilenceUntilKeyPoll();
  ctrlDuringPollClick_ = false;
  if (face_ != nullptr) face_->BeforeWait(wait);
  pump_.ProcessMessages();
  if (face_ != nullptr) face_->AfterWait(wait);
}

void DeviceSession::PunctuationPause() {
  if (face_ != nullptr) face_->BeforeWait({DeviceWait::Kind::Pause});
  WaitFor(waiter_, kPunctuationPause);
}

void DeviceSession::Beep() {
  if (face_ != nullptr) face_->BeforeWait({DeviceWait::Kind::Beep});
  if (soundsLoaded_) deviceSounds_->Beep();
}

void DeviceSession::Click(std::int64_t number) {
  if (face_ != nullptr) face_->BeforeWait({DeviceWait::Kind::Click, number});
  // The key poll's click ends as soon as a key is in the key buffer or a key
  // has gone down since it began: the poll takes the key at once, and the
  // click plays on. Every other click is waited for to its end.
  DeviceSounds::KeyIn keyIn;
  if (number == kKeyPollClick) {
    keyIn = [this, keysBefore = keysDown_] { return !runtime_.KeyBuffer.empty() || keysDown_ != keysBefore; };
  }
  inPollClick_ = number == kKeyPollClick;
  try {
    if (soundsLoaded_) {
      deviceSounds_->Click(number, keyIn);
    } else {
      WaitFor(waiter_, kSilentClick, keyIn);
    }
  } catch (...) {
    inPollClick_ = false;
    throw;
  }
  inPollClick_ = false;
}

void DeviceSession::ResetToneDefaults() { deviceSounds_->ResetToneDefaults(); }

TimeOfDay DeviceSession::LocalTime() { return setup_.fixedTime ? *setup_.fixedTime : SystemLocalTime(); }

std::uint32_t DeviceSession::CounterSeed() { return SystemCounterSeed(); }

// The runtime's observers go on to the face, which takes the same ones.
void DeviceSession::Printed(int mode, const std::string& text) {
  if (face_ != nullptr) face_->Printed(mode, text);
}
void DeviceSession::Poked(std::int64_t address, unsigned byte) {
  if (face_ != nullptr) face_->Poked(address, byte);
}
void DeviceSession::ScreenPiece(const std::string& text) {
  if (face_ != nullptr) face_->ScreenPiece(text);
}
void DeviceSession::ScreenNewLine() {
  if (face_ != nullptr) face_->ScreenNewLine();
}
void DeviceSession::ScreenTab(int columns) {
  if (face_ != nullptr) face_->ScreenTab(columns);
}

}  // namespace sedma
