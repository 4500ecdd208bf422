/*
 * Renders the loopback device period by period at real-time pace and keeps the left channel, so an
 * index into the recording is a frame number. The mixer thread and the tests share one mutex, held
 * for a whole period, so whatever a caller does under it falls between two periods. The free
 * functions measure copies of the recording.
 */
#include "loopbackrecorder.h"

#include <chrono>
#include <cmath>

namespace sedma::test {

LoopbackRecorder::LoopbackRecorder() : device_(AudioDevice::OpenLoopback(kRate)), mixed_(device_.get()) {
  mixer_ = std::thread([this] { Run(); });
}

LoopbackRecorder::~LoopbackRecorder() {
  stopping_ = true;
  mixer_.join();
}

void LoopbackRecorder::Run() {
  auto due = std::chrono::steady_clock::now();
  while (!stopping_) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      std::vector<float> stereo = mixed_->Render(kPeriodFrames);
      bool sound = false;
      for (std::size_t i = 0; i < stereo.size(); i += 2) {
        heard_.push_back(stereo[i]);
        sound = sound || std::fabs(stereo[i]) > 1e-4f;
      }
      if (sound && onSound_) {
        auto call = std::move(onSound_);
        onSound_ = nullptr;
        // Runs with the mutex held, so the callback must not call this object's locking methods on
        // this thread: the mutex is not recursive. It can hand such work to another thread.
        call();
      }
    }
    // 480 frames at 48000 a second make 10 ms. Adding to the last due time, not to the current
    // time, keeps late wake-ups from adding up.
    due += std::chrono::milliseconds(1000 * kPeriodFrames / kRate);
    std::this_thread::sleep_until(due);
  }
}

std::unique_ptr<AudioDevice> LoopbackRecorder::GiveDevice() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::move(device_);
}

std::vector<float> LoopbackRecorder::Heard() {
  std::lock_guard<std::mutex> lock(mutex_);
  return heard_;
}

std::size_t LoopbackRecorder::FramesMixed() {
  std::lock_guard<std::mutex> lock(mutex_);
  return heard_.size();
}

std::size_t LoopbackRecorder::AtFrame(const std::function<void()>& action) {
  std::lock_guard<std::mutex> lock(mutex_);
  action();
  return heard_.size();
}

void LoopbackRecorder::WaitFrames(std::size_t frames) {
  std::size_t target = FramesMixed() + frames;
  while (FramesMixed() < target) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void LoopbackRecorder::OnFirstSound(std::function<void()> onSound) {
  std::lock_guard<std::mutex> lock(mutex_);
  onSound_ = std::move(onSound);
}

long LastSound(const std::vector<float>& samples, std::size_t from, float threshold) {
  // i stays one above the index, so the unsigned counter never passes below zero, even when from
  // is 0.
  for (std::size_t i = samples.size(); i > from; --i) {
    if (std::fabs(samples[i - 1]) > threshold) return static_cast<long>(i - 1);
  }
  return -1;
}

long FirstSound(const std::vector<float>& samples, std::size_t from, float threshold) {
  for (std::size_t i = from; i < samples.size(); ++i) {
    if (std::fabs(samples[i]) > threshold) return static_cast<long>(i);
  }
  return -1;
}

double Rms(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += double(samples[i]) * samples[i];
  return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

}  // namespace sedma::test
