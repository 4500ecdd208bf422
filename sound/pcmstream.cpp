#include "sound/pcmstream.h"

#include <AL/al.h>

#include <chrono>

#include "sound/audiodevice.h"

namespace sedma {
namespace {

// How often the watcher looks at a playing source: the end of speech is noticed
// this late at most. Stopping does not wait for it.
constexpr std::chrono::milliseconds kWatchInterval{2};

}  // namespace

void PcmStream::HoldDevice() {
  held_ = device_();
  if (held_ != nullptr) held_->Hold();
}

void PcmStream::ReleaseDevice() {
  if (held_ != nullptr) held_->Release();
  held_ = nullptr;
}

PcmStream::PcmStream(int sampleRate, std::function<AudioDevice*()> device, Events events)
    : sampleRate_(sampleRate), device_(std::move(device)), events_(std::move(events)) {
  MakeSource();
  watcher_ = std::thread([this] { Watch(); });
}

bool PcmStream::MakeSource() {
  if (source_ != 0) return true;
  // The source is made on the device's context (the current one: the program
  // has one device); without a device there is nothing to play on yet.
  if (device_() == nullptr) return false;
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR || source == 0) return false;
  source_ = source;
  // A voice from the middle of the listener, never moved by the 3D mixer.
  alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source_, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcef(source_, AL_ROLLOFF_FACTOR, 0.0f);
  alSourcef(source_, AL_GAIN, gain_);
  return true;
}

PcmStream::~PcmStream() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closing_ = true;
  }
  wake_.notify_one();
  watcher_.join();
  if (source_ == 0) return;
  alSourceStop(source_);
  if (active_) ReleaseDevice();
  alSourcei(source_, AL_BUFFER, 0);
  alDeleteSources(1, &source_);
  if (!allBuffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(allBuffers_.size()), allBuffers_.data());
}

bool PcmStream::Write(const std::int16_t* samples, int count, std::uint64_t generation) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!MakeSource()) return false;
  if (count <= 0 || generation < generation_ || closing_) return true;
  RecycleProcessed();
  ALuint buffer = 0;
  if (freeBuffers_.empty()) {
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return true;  // out of buffers: this piece is lost, not the program
    allBuffers_.push_back(buffer);
  } else {
    buffer = freeBuffers_.back();
    freeBuffers_.pop_back();
  }
  if (!active_) HoldDevice();
  alBufferData(buffer, AL_FORMAT_MONO16, samples, count * static_cast<ALsizei>(sizeof(std::int16_t)), sampleRate_);
  alSourceQueueBuffers(source_, 1, &buffer);
  ALint state = AL_INITIAL;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  // A source that ran dry while the synthesiser was behind plays on from the
  // new buffer (the played ones were unqueued above).
  if (state != AL_PLAYING) alSourcePlay(source_);
  if (!active_) {
    active_ = true;
    if (events_.started) events_.started();
    wake_.notify_one();
  }
  return true;
}

void PcmStream::Empty(std::uint64_t generation) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (generation < generation_ || closing_ || active_) return;
  if (events_.started) events_.started();
  if (events_.stopped) events_.stopped();
}

void PcmStream::Reset(std::uint64_t newGeneration, bool droppedText) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (newGeneration > generation_) generation_ = newGeneration;
  if (source_ != 0) alSourceStop(source_);
  RecycleProcessed();
  if (active_) ReleaseDevice();
  if (active_ || droppedText) {
    active_ = false;
    if (events_.stopped) events_.stopped();
  }
}

void PcmStream::SetGain(float gain) {
  std::lock_guard<std::mutex> lock(mutex_);
  gain_ = gain;
  if (source_ != 0) alSourcef(source_, AL_GAIN, gain);
}

void PcmStream::RecycleProcessed() {
  if (source_ == 0) return;
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  while (processed-- > 0) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source_, 1, &buffer);
    freeBuffers_.push_back(buffer);
  }
}

void PcmStream::CheckEnd() {
  if (!active_) return;
  ALint state = AL_INITIAL;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  ALint queued = 0;
  alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
  if (state == AL_PLAYING || queued > 0) return;
  if (events_.moreToCome && events_.moreToCome()) return;
  ReleaseDevice();
  active_ = false;
  if (events_.stopped) events_.stopped();
}

void PcmStream::Watch() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!closing_) {
    if (!active_) {
      wake_.wait(lock, [this] { return closing_ || active_; });
      continue;
    }
    wake_.wait_for(lock, kWatchInterval, [this] { return closing_; });
    if (closing_) break;
    RecycleProcessed();
    CheckEnd();
  }
}

}  // namespace sedma
