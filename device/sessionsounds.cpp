// The session's audio device and sounds.dat: opened and loaded at start-up
// (sessionstartup.cpp), and tried again later when the sound card was missing.
// Without a card nothing else stops: the voices, the keys and the screen do
// not depend on it.
#include "device/devicesession.h"
#include "runtime/errors.h"
#include "runtime/wholefile.h"
#include "sound/devicesounds.h"
#include "sound/dxsound.h"

namespace sedma {
namespace {

constexpr const char* kSoundsFile = "sounds.dat";

}  // namespace

bool DeviceSession::OpenSoundDevice() {
  if (sound_->Initialized() || deviceWanted_) return sound_->Initialized();
  return TryToOpenSoundDevice();
}

bool DeviceSession::SoundDeviceOpen() const { return sound_->Initialized(); }

bool DeviceSession::TryToOpenSoundDevice() {
  deviceWanted_ = true;
  lastSoundTry_ = std::chrono::steady_clock::now();
  try {
    if (setup_.openSound) {
      setup_.openSound(*sound_);
    } else {
      sound_->Initialize();
    }
  } catch (const std::exception& error) {
    soundFailure_ = error.what();
    return false;
  }
  return sound_->Initialized();
}

void DeviceSession::RequireSoundsFile() const {
  const std::string sounds = DataFile(kSoundsFile);
  // A name that holds something else is there: it is refused as it is read.
  if (!NamePresent(sounds)) throw MissingFileError(sounds, languageBase_);
}

void DeviceSession::LoadSounds() {
  RequireSoundsFile();
  soundsWanted_ = true;
  LoadSoundCollection();
}

void DeviceSession::LoadSoundCollection() {
  if (!sound_->Initialized()) return;  // loaded once a device opens
  waveList_->Items().LoadFromFile(DataFile(kSoundsFile));
  soundsLoaded_ = true;
}

void DeviceSession::RetrySoundDevice(bool now) {
  if (sound_->Initialized() || !deviceWanted_) return;
  // A failing open costs a fraction of a millisecond, but the system's sound
  // layers may take longer: at most one try a second.
  const auto moment = std::chrono::steady_clock::now();
  if (!now && moment - lastSoundTry_ < kSoundRetryInterval) return;
  if (!TryToOpenSoundDevice()) return;
  // The voice finds the device by itself at its next text; the device
  // sounds need their collection.
  if (!soundsWanted_) return;
  try {
    LoadSoundCollection();
  } catch (const std::exception& failure) {
    if (setup_.report) setup_.report(failure.what());
  }
}

bool DeviceSession::DeviceSoundsOn() const { return deviceSounds_->DeviceSoundsOn(); }
void DeviceSession::SetDeviceSoundsOn(bool on) { deviceSounds_->SetDeviceSoundsOn(on); }
int DeviceSession::SoundVolume() const { return deviceSounds_->SoundVolume(); }
void DeviceSession::SetSoundVolume(int volume) { deviceSounds_->SetSoundVolume(volume); }

void DeviceSession::PlayTones(const std::vector<double>& frequencies, double durationMs, double soundSet) {
  if (soundsLoaded_) deviceSounds_->PlayTones(frequencies, durationMs, soundSet);
}

}  // namespace sedma
