#pragma once
// A streaming OpenAL source on the program's audio device that plays 16-bit
// mono PCM as the synthesiser delivers it, and says when playing starts and
// when it ends. A watcher thread recycles played buffers and notices the end;
// it sleeps while nothing plays. Without an open device the stream is mute:
// its source is made at the first write after a device has been opened.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sedma {

class AudioDevice;

class PcmStream {
 public:
  struct Events {
    // Both run on the stream's threads, under its lock: post, do not block.
    std::function<void()> started;
    std::function<void()> stopped;
    // Asked when the queued audio has all played: is more text on its way?
    std::function<bool()> moreToCome;
  };

  // device: the audio device open now, or null (AudioDestination).
  PcmStream(int sampleRate, std::function<AudioDevice*()> device, Events events);
  ~PcmStream();
  PcmStream(const PcmStream&) = delete;
  PcmStream& operator=(const PcmStream&) = delete;

  // Queues samples and plays them. Samples of a generation older than the
  // last Reset are dropped: they belong to text that was reset. False when no
  // audio device is open: the samples are dropped, nothing starts.
  bool Write(const std::int16_t* samples, int count, std::uint64_t generation);
  // The synthesiser finished a text that gave no samples at all: a session that
  // starts and stops at once, so that the text is still answered.
  void Empty(std::uint64_t generation);
  // Silences the source at once (the next mixed sample is silent), forgets what
  // was queued, and drops later writes of older generations. Stopped follows
  // when something played, or when text that had not yet sounded was dropped
  // (its speaker is waiting for an answer).
  void Reset(std::uint64_t newGeneration, bool droppedText);
  // Linear gain, 0 to 1; applies to what is playing too.
  void SetGain(float gain);

 private:
  void Watch();
  bool MakeSource();        // under mutex_ (or before the watcher runs)
  void RecycleProcessed();  // under mutex_
  void CheckEnd();          // under mutex_
  // The device pauses its mixer while nothing plays: a stream holds it awake
  // from its first buffer to its end, and releases the device it held.
  void HoldDevice();     // under mutex_
  void ReleaseDevice();  // under mutex_

  const int sampleRate_;
  const std::function<AudioDevice*()> device_;
  AudioDevice* held_ = nullptr;
  Events events_;
  std::mutex mutex_;
  std::condition_variable wake_;
  unsigned source_ = 0;  // 0 until a device is open
  float gain_ = 1.0f;
  std::vector<unsigned> freeBuffers_;
  std::vector<unsigned> allBuffers_;
  std::uint64_t generation_ = 0;
  bool active_ = false;  // between started and stopped
  bool closing_ = false;
  std::thread watcher_;
};

}  // namespace sedma
