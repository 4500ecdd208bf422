#pragma once
// The device's beep and clicks, and tone signals: what the runtime and the
// settings switch, and the state that PlayTones keeps between calls.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/messagepump.h"
#include "sound/dxsound.h"

namespace sedma {

class BlockingWaiter;

class DeviceSounds {
 public:
  // What ends the key poll's click early: a key has come.
  using KeyIn = std::function<bool()>;
  using Sleep = std::function<void(std::chrono::microseconds, const KeyIn&)>;
  // The silence of a click with device sounds off is waited through on the
  // waiter (SetWaiter), which a key may end as it ends the click; a sleep given
  // here takes its place (so that tests need not wait).
  DeviceSounds(TDXWaveList& waveList, MessagePump& pump, Sleep sleep = {});

  // The waiter that a click or the beep, played or silent, waits on (the
  // front end's); null sleeps. Must outlive its setting.
  void SetWaiter(BlockingWaiter* waiter) { waiter_ = waiter; }

  bool DeviceSoundsOn() const { return deviceSoundsOn_; }
  void SetDeviceSoundsOn(bool on) { deviceSoundsOn_ = on; }
  // Hundredths of a decibel, -10000 (silent) to 0 (full).
  int SoundVolume() const { return soundVolume_; }
  void SetSoundVolume(int volume) { soundVolume_ = volume; }

  // The beep and click statements: wave "beep" or "click<n>" at SoundVolume,
  // played to its end without handling messages. With device sounds off the
  // beep is nothing and a click lasts as long as its wave, in silence, so a key
  // poll never turns into a busy loop. A missing wave throws RunError (not
  // with sounds off, where nothing is played). Given keyIn (the key poll's
  // click), the wait ends as soon as a key comes; the click plays on.
  void Beep();
  void Click(std::int64_t number, const KeyIn& keyIn = {});

  // Plays voice v (1, 2, ...) of the sound set at each frequency, together,
  // for durationMs; a sound set above 9 or a negative duration repeats the last
  // call's. Handles messages while it waits; a key (EndTone) ends it early.
  void PlayTones(const std::vector<double>& frequencies, double durationMs, double soundSet);
  // A key press during a tone: the wait ends at once.
  void EndTone();
  // Before each run of the built-in program: last sound set and duration are 1.
  void ResetToneDefaults();

  bool TonePlaying() const { return tonePlaying_; }
  int LastSoundSet() const { return lastSoundSet_; }
  int LastDuration() const { return lastDuration_; }

 private:
  void PlayDeviceSound(const std::string& name, bool silentWait, const KeyIn& keyIn = {});
  void TimerTimer();
  void StopVoices(std::size_t count, std::uint8_t soundSet);

  TDXWaveList& waveList_;
  MessagePump& pump_;
  Sleep sleep_;
  BlockingWaiter* waiter_ = nullptr;
  bool deviceSoundsOn_ = true;
  int soundVolume_ = 0;
  std::uint8_t lastSoundSet_ = 1;
  std::int32_t lastDuration_ = 1;
  bool tonePlaying_ = false;
};

}  // namespace sedma
