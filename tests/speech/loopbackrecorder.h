#pragma once
// Plays the loopback device in real time on a thread of its own, as a sound
// card would, and keeps everything it mixed, so tests can look at what was
// heard. The device mixes in periods of kPeriodFrames: the mixer period of
// these tests.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "sound/audiodevice.h"

namespace sedma::test {

class LoopbackRecorder {
 public:
  static constexpr int kRate = 48000;
  static constexpr int kPeriodFrames = kRate * kMixPeriodMs / 1000;  // the program's own period

  LoopbackRecorder();
  ~LoopbackRecorder();

  AudioDevice* Device() { return mixed_; }
  // Hands the device to an owner of its own (the window's sound object), which
  // must outlive this recorder: the recorder goes on mixing it.
  std::unique_ptr<AudioDevice> GiveDevice();

  // Left channel of everything mixed so far.
  std::vector<float> Heard();
  std::size_t FramesMixed();
  // Runs action between two mixer periods and returns the frame it happened at.
  std::size_t AtFrame(const std::function<void()>& action);
  // Blocks until at least frames more have been mixed.
  void WaitFrames(std::size_t frames);
  // Calls onSound (on the mixer thread, once) when a non-silent sample has
  // been mixed.
  void OnFirstSound(std::function<void()> onSound);

 private:
  void Run();

  std::unique_ptr<AudioDevice> device_;
  AudioDevice* mixed_;
  std::mutex mutex_;
  std::vector<float> heard_;
  std::function<void()> onSound_;
  std::atomic<bool> stopping_{false};
  std::thread mixer_;
};

// Index of the last sample louder than the threshold, or -1.
long LastSound(const std::vector<float>& samples, std::size_t from = 0, float threshold = 1e-4f);
// Index of the first such sample at or after from, or -1.
long FirstSound(const std::vector<float>& samples, std::size_t from = 0, float threshold = 1e-4f);
// Root mean square of samples[from, to).
double Rms(const std::vector<float>& samples, std::size_t from, std::size_t to);

}  // namespace sedma::test
