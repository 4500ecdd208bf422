#pragma once
// The sound object and the wave list: the owner of the audio device and the
// holder of the named waves that everything plays.
#include <memory>

#include "sound/audiodevice.h"
#include "sound/wavecollection.h"

namespace sedma {

// Owns the program's one audio device; speech plays through Device() too.
class TDXSound {
 public:
  TDXSound() = default;
  TDXSound(const TDXSound&) = delete;
  TDXSound& operator=(const TDXSound&) = delete;

  // Opens the system's default output with a short mixer period, so that
  // speech starts and stops promptly. Throws SoundError when there is none.
  void Initialize(int periodMs = kMixPeriodMs);
  // Takes a device opened elsewhere: the loopback device in tests.
  void Initialize(std::unique_ptr<AudioDevice> device);
  bool Initialized() const { return device_ != nullptr; }
  // Throws SoundError before Initialize.
  AudioDevice& Device() const;

 private:
  std::unique_ptr<AudioDevice> device_;
};

// Must be released before the sound object it is attached to: its waves are
// buffers and sources of that device.
class TDXWaveList {
 public:
  TDXWaveList() : items_(*this) {}
  TDXWaveList(const TDXWaveList&) = delete;
  TDXWaveList& operator=(const TDXWaveList&) = delete;

  void SetDXSound(TDXSound* sound) { sound_ = sound; }
  TDXSound* DXSound() const { return sound_; }
  TWaveCollection& Items() { return items_; }
  const TWaveCollection& Items() const { return items_; }

 private:
  TDXSound* sound_ = nullptr;
  TWaveCollection items_;
};

}  // namespace sedma
