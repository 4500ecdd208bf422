#include "sound/audiodevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "sound/audiosetup.h"

namespace sedma {
namespace {

ALCdevice* Device(void* p) { return static_cast<ALCdevice*>(p); }

LPALCLOOPBACKOPENDEVICESOFT LoopbackOpen() {
  return reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
}

LPALCRENDERSAMPLESSOFT RenderSamples(ALCdevice* device) {
  return reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device, "alcRenderSamplesSOFT"));
}

std::atomic<AudioDevice*>& CurrentDevice() {
  static std::atomic<AudioDevice*> device{nullptr};
  return device;
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::OpenDefault(int periodMs) {
  std::unique_ptr<AudioDevice> audio(new AudioDevice);
  AudioLibrarySetup setup(periodMs);
  ALCdevice* device = alcOpenDevice(nullptr);
  if (device == nullptr) throw SoundError("no sound device can be opened");
  audio->device_ = device;
  const ALCint frequency = 48000;
  // No output limiter: it looks a millisecond ahead, which delays every
  // stop, and costs a third of the mixing of each period (a key poll mixes
  // its ticks all the while). Our sounds are made to sum below full scale.
  // A user's own configuration may still ask for it. No effect sends either:
  // nothing here uses effects, and each of the mixer's 256 voices would keep
  // state for them (most of a megabyte).
  // clang-format off
  const ALCint attributes[] = {ALC_FREQUENCY, frequency,
                               ALC_REFRESH, 1000 / std::max(1, periodMs),
                               ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
                               ALC_MAX_AUXILIARY_SENDS, 0,
                               0};
  // clang-format on
  ALCcontext* context = alcCreateContext(device, attributes);
  // Owned before it is made current, so that a failure frees it with the device.
  audio->context_ = context;
  if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
    throw SoundError("the sound device cannot be initialised");
  }
  ALCint rate = frequency;
  ALCint refresh = 0;
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
  alcGetIntegerv(device, ALC_REFRESH, 1, &refresh);
  audio->sampleRate_ = rate;
  audio->periodFrames_ = refresh > 0 ? rate / refresh : rate / 100;
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  audio->name_ = name != nullptr ? name : "";
  if (alcIsExtensionPresent(device, "ALC_SOFT_pause_device") == ALC_TRUE) {
    audio->pause_ = reinterpret_cast<void (*)(void*)>(alcGetProcAddress(device, "alcDevicePauseSOFT"));
    audio->resume_ = reinterpret_cast<void (*)(void*)>(alcGetProcAddress(device, "alcDeviceResumeSOFT"));
    if (audio->resume_ == nullptr) audio->pause_ = nullptr;
  }
  audio->StartPauser();
  CurrentDevice() = audio.get();
  return audio;
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback(int sampleRate) {
  std::unique_ptr<AudioDevice> audio(new AudioDevice);
  auto open = LoopbackOpen();
  if (open == nullptr) throw SoundError("OpenAL has no loopback device");
  ALCdevice* device = open(nullptr);
  if (device == nullptr) throw SoundError("the loopback device cannot be opened");
  audio->device_ = device;
  audio->loopback_ = true;
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, sampleRate,
                               // as the device of the system mixes
                               ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0};
  ALCcontext* context = alcCreateContext(device, attributes);
  audio->context_ = context;
  if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
    throw SoundError("the loopback device cannot be initialised");
  }
  audio->sampleRate_ = sampleRate;
  audio->periodFrames_ = 0;  // mixed exactly as much as Render asks
  audio->name_ = "loopback";
  CurrentDevice() = audio.get();
  return audio;
}

AudioDevice::~AudioDevice() {
  AudioDevice* self = this;
  CurrentDevice().compare_exchange_strong(self, nullptr);
  if (pauser_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      closing_ = true;
    }
    awakeChanged_.notify_all();
    pauser_.join();
  }
  if (context_ != nullptr) {
    if (alcGetCurrentContext() == static_cast<ALCcontext*>(context_)) alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
  }
  if (device_ != nullptr) alcCloseDevice(Device(device_));
}

AudioDevice* AudioDevice::Current() { return CurrentDevice().load(); }

void AudioDevice::StartPauser() {
  if (pause_ == nullptr) return;
  awakeUntil_ = std::chrono::steady_clock::now();
  pauser_ = std::thread([this] { PauseWhenIdle(); });
}

void AudioDevice::PauseWhenIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!closing_) {
    if (paused_ || holds_ > 0) {
      awakeChanged_.wait(lock);
      continue;
    }
    auto due = awakeUntil_ + kPauseGrace;
    if (std::chrono::steady_clock::now() < due) {
      awakeChanged_.wait_until(lock, due);
      continue;
    }
    PauseLocked();
  }
}

void AudioDevice::Hold() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++holds_;
  ResumeLocked();
}

void AudioDevice::Release() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (holds_ > 0) --holds_;
    awakeUntil_ = std::max(awakeUntil_, std::chrono::steady_clock::now());
  }
  awakeChanged_.notify_all();
}

void AudioDevice::KeepAwakeFor(std::chrono::microseconds length) {
  bool resumed = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    awakeUntil_ = std::max(awakeUntil_, std::chrono::steady_clock::now() + length);
    resumed = paused_;
    ResumeLocked();
  }
  // A later end needs no word to the pauser, which looks again when the
  // earlier one is due: waking it for every click of a key poll would cost
  // more than the click.
  if (resumed) awakeChanged_.notify_all();
}

void AudioDevice::Pause() {
  std::lock_guard<std::mutex> lock(mutex_);
  PauseLocked();
}

void AudioDevice::Resume() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    awakeUntil_ = std::max(awakeUntil_, std::chrono::steady_clock::now());
    ResumeLocked();
  }
  awakeChanged_.notify_all();
}

void AudioDevice::PauseLocked() {
  if (pause_ == nullptr || paused_) return;
  pause_(device_);
  paused_ = true;
}

void AudioDevice::ResumeLocked() {
  if (!paused_) return;
  resume_(device_);
  paused_ = false;
}

bool AudioDevice::Paused() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return paused_;
}

std::vector<float> AudioDevice::Render(int frames) {
  if (!loopback_) throw SoundError("only a loopback device renders into memory");
  std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
  RenderSamples(Device(device_))(Device(device_), samples.data(), frames);
  return samples;
}

}  // namespace sedma
