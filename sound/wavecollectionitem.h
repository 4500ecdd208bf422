#pragma once
// One named wave: an OpenAL buffer, and sources as the copies that play it.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sound/deviceloop.h"
#include "sound/wavedata.h"

namespace sedma {

class BlockingWaiter;

class TWaveCollectionItem {
 public:
  // Needs the audio device's context to be current. deviceRate is the rate a
  // looped wave is rendered at, and bounds the playback rate of the others
  // to what every mixer steps alike.
  TWaveCollectionItem(const StoredWave& stored, int deviceRate);
  ~TWaveCollectionItem();
  TWaveCollectionItem(const TWaveCollectionItem&) = delete;
  TWaveCollectionItem& operator=(const TWaveCollectionItem&) = delete;

  const std::string& Name() const { return name_; }
  const WaveData& Wave() const { return wave_; }
  int Pan() const { return pan_; }
  int MostCopies() const { return mostCopies_; }

  bool Looped() const { return looped_; }
  // A change stops the playing copies first.
  void SetLooped(bool looped);
  int Frequency() const { return frequency_; }
  // Samples per second, clamped to 1..10000000; applies to the playing copies
  // and to later plays.
  void SetFrequency(int samplesPerSecond);
  int Volume() const { return volume_; }
  // Hundredths of a decibel, clamped to -10000..0; applies like SetFrequency.
  void SetVolume(int volume);

  // A looped item restarts its one copy from the beginning and returns at once.
  // Any other item plays a copy once: a finished copy is reused, and when the
  // most-copies limit is reached the oldest copy starts over. With wait, returns
  // when that copy has finished, looking from the wave's length on, every
  // 10 ms, and handling no input (a blocking wait on waiter, the front end's,
  // which may serve other events meanwhile; null sleeps). Given keyIn, the
  // wait also ends once a key comes (the key poll's click, WaitUntilKey); the
  // copy plays on.
  void Play(bool wait, BlockingWaiter* waiter = nullptr, const std::function<bool()>& keyIn = {});
  // Every copy stops.
  void Stop();

  // The wave's length at the rate it plays.
  std::chrono::microseconds Duration() const;
  std::size_t CopyCount() const { return copies_.size(); }
  int PlayingCopies() const;

 private:
  struct Copy {
    unsigned source = 0;
    std::uint64_t startedAt = 0;  // play order, to find the oldest
  };
  Copy& CopyToPlay();
  // Gives a stopped copy the buffer it plays: the device-rate loop, or the
  // wave as stored.
  void Attach(unsigned source);
  // The loop rendered for the current frequency; 0 when the wave is left to
  // the library.
  unsigned LoopBuffer();
  double PlayedRate() const;
  void Apply(unsigned source) const;
  // Returns when the copy started at started has played to its end, or a key
  // came (keyIn), waiting on waiter.
  void WaitUntilFinished(unsigned source, std::chrono::steady_clock::time_point started, BlockingWaiter* waiter,
                         const std::function<bool()>& keyIn) const;

  std::string name_;
  WaveData wave_;
  unsigned buffer_ = 0;
  // A looped wave plays from a buffer made at the device's rate for the
  // frequency it was made for (loopFrequency_, 0 before the first).
  std::unique_ptr<DeviceLoop> loop_;
  unsigned loopBuffer_ = 0;
  int loopFrequency_ = 0;
  bool loopRendered_ = false;
  int deviceRate_;
  bool looped_;
  int mostCopies_;
  int frequency_;
  int pan_;
  int volume_;
  std::vector<Copy> copies_;
  std::uint64_t plays_ = 0;
  // A looped play holds the audio device awake until stopped.
  bool holding_ = false;
};

}  // namespace sedma
