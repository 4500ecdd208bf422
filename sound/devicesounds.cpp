/*
 * Sends the beep and the clicks down one path that sounds the named wave or, with device sounds
 * off, only waits out a click's length.
 */
#include "sound/devicesounds.h"

#include "runtime/blockingwait.h"

namespace sedma {

DeviceSounds::DeviceSounds(TDXWaveList& waveList, MessagePump& pump, Sleep sleep)
    : waveList_(waveList), pump_(pump), sleep_(std::move(sleep)) {}

void DeviceSounds::Beep() { PlayDeviceSound("beep", false); }

void DeviceSounds::Click(std::int64_t number, const KeyIn& keyIn) {
  PlayDeviceSound("click" + std::to_string(number), true, keyIn);
}

void DeviceSounds::PlayDeviceSound(const std::string& name, bool silentWait, const KeyIn& keyIn) {
  TWaveCollection& waves = waveList_.Items();
  if (!deviceSoundsOn_) {
    // Here -1 stands both for the beep and for a click whose wave is missing: either returns
    // without waiting.
    int index = silentWait ? waves.IndexOf(name) : -1;
    if (index < 0) return;
    const std::chrono::microseconds length = waves.Items(static_cast<std::size_t>(index)).Duration();
    if (sleep_) {
      sleep_(length, keyIn);
    } else {
      WaitFor(waiter_, length, keyIn);
    }
    return;
  }
  TWaveCollectionItem& item = waves.Find(name);
  // Set before each play, so a changed volume counts from the next sound.
  item.SetVolume(soundVolume_);
  item.Play(true, waiter_, keyIn);
}

}  // namespace sedma
