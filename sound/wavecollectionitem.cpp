#include "sound/wavecollectionitem.h"

#include <AL/al.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "runtime/blockingwait.h"
#include "sound/audiodevice.h"

namespace sedma {
namespace {

ALenum Format(const WaveData& wave) {
  if (wave.channels == 1) return wave.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
  return wave.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

bool IsPlaying(ALuint source) {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING || state == AL_PAUSED;
}

// Mixers cap how many samples of a buffer they step through per output
// sample, silently (OpenAL Soft 1.19 at 255, 1.24 at 10): holding every wave
// to the lower keeps what is heard, and how long it lasts, the same on both.
constexpr double kMaxStep = 10.0;

// Loads the wave's samples into the buffer; false when the device refuses.
bool Upload(ALuint buffer, const WaveData& wave) {
  std::vector<std::uint8_t> samples = wave.samples;
  if constexpr (std::endian::native == std::endian::big) {
    if (wave.bitsPerSample == 16) {
      for (std::size_t i = 0; i + 1 < samples.size(); i += 2) std::swap(samples[i], samples[i + 1]);
    }
  }
  alGetError();
  alBufferData(buffer, Format(wave), samples.data(), static_cast<ALsizei>(samples.size()), wave.sampleRate);
  return alGetError() == AL_NO_ERROR;
}

}  // namespace

TWaveCollectionItem::TWaveCollectionItem(const StoredWave& stored, int deviceRate)
    : name_(stored.name),
      wave_(stored.wave),
      deviceRate_(deviceRate),
      looped_(stored.settings.looped),
      mostCopies_(std::clamp(stored.settings.mostCopies, 0, kMaxCopies)),
      frequency_(std::clamp(stored.settings.frequency, kMinFrequency, kMaxFrequency)),
      pan_(std::clamp(stored.settings.pan, -kMaxPan, kMaxPan)),
      volume_(std::clamp(stored.settings.volume, kMinVolume, kMaxVolume)) {
  alGetError();
  alGenBuffers(1, &buffer_);
  if (alGetError() != AL_NO_ERROR) throw SoundError("no sound buffer for the wave " + name_);
  if (!Upload(buffer_, wave_)) {
    alDeleteBuffers(1, &buffer_);
    throw SoundError("the wave " + name_ + " cannot be loaded into the sound device");
  }
}

TWaveCollectionItem::~TWaveCollectionItem() {
  Stop();
  for (const Copy& copy : copies_) alDeleteSources(1, &copy.source);
  alDeleteBuffers(1, &buffer_);
  if (loopBuffer_ != 0) alDeleteBuffers(1, &loopBuffer_);
}

void TWaveCollectionItem::SetLooped(bool looped) {
  if (looped == looped_) return;
  Stop();
  looped_ = looped;
}

void TWaveCollectionItem::SetFrequency(int samplesPerSecond) {
  frequency_ = std::clamp(samplesPerSecond, kMinFrequency, kMaxFrequency);
  if (looped_ && !copies_.empty() && IsPlaying(copies_.front().source) && loopFrequency_ != frequency_) {
    // A playing loop is made anew for its new frequency and goes on from its
    // start.
    ALuint source = copies_.front().source;
    alSourceStop(source);
    Attach(source);
    Apply(source);
    alSourcePlay(source);
    return;
  }
  for (const Copy& copy : copies_) Apply(copy.source);
}

void TWaveCollectionItem::SetVolume(int volume) {
  volume_ = std::clamp(volume, kMinVolume, kMaxVolume);
  for (const Copy& copy : copies_) Apply(copy.source);
}

unsigned TWaveCollectionItem::LoopBuffer() {
  if (loopFrequency_ != frequency_) {
    if (!loop_) loop_ = std::make_unique<DeviceLoop>(wave_);
    WaveData rendered = loop_->Render(frequency_, deviceRate_);
    loopFrequency_ = frequency_;
    if (loopBuffer_ == 0 && !rendered.samples.empty()) {
      alGetError();
      alGenBuffers(1, &loopBuffer_);
      if (alGetError() != AL_NO_ERROR) loopBuffer_ = 0;
    }
    // Without a buffer of its own the loop plays as stored, as it would on
    // a library that loops it well.
    loopRendered_ = loopBuffer_ != 0 && !rendered.samples.empty() && Upload(loopBuffer_, rendered);
  }
  return loopRendered_ ? loopBuffer_ : 0;
}

void TWaveCollectionItem::Attach(unsigned source) {
  // A buffer a source holds cannot be filled anew.
  if (looped_ && loopFrequency_ != frequency_) alSourcei(source, AL_BUFFER, 0);
  unsigned loop = looped_ ? LoopBuffer() : 0;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(loop != 0 ? loop : buffer_));
}

double TWaveCollectionItem::PlayedRate() const { return std::min<double>(frequency_, kMaxStep * deviceRate_); }

void TWaveCollectionItem::Apply(unsigned source) const {
  ALint attached = 0;
  alGetSourcei(source, AL_BUFFER, &attached);
  // The device-rate loop already sounds at the frequency it was made for.
  bool deviceLoop = loopBuffer_ != 0 && static_cast<ALuint>(attached) == loopBuffer_;
  alSourcef(source, AL_PITCH, deviceLoop ? 1.0f : static_cast<ALfloat>(PlayedRate() / wave_.sampleRate));
  alSourcef(source, AL_GAIN, static_cast<ALfloat>(std::pow(10.0, volume_ / 2000.0)));
  // Pan places a mono wave on a half circle in front of the listener; OpenAL
  // plays stereo waves as they are.
  double x = static_cast<double>(pan_) / kMaxPan;
  alSource3f(source, AL_POSITION, static_cast<ALfloat>(x), 0.0f, static_cast<ALfloat>(-std::sqrt(1.0 - x * x)));
  alSourcei(source, AL_LOOPING, looped_ ? AL_TRUE : AL_FALSE);
}

TWaveCollectionItem::Copy& TWaveCollectionItem::CopyToPlay() {
  for (Copy& copy : copies_) {
    if (!IsPlaying(copy.source)) return copy;
  }
  auto oldest = [this]() -> Copy& {
    return *std::min_element(copies_.begin(), copies_.end(),
                             [](const Copy& a, const Copy& b) { return a.startedAt < b.startedAt; });
  };
  if (mostCopies_ > 0 && copies_.size() >= static_cast<std::size_t>(mostCopies_)) return oldest();
  Copy copy;
  alGetError();
  alGenSources(1, &copy.source);
  if (alGetError() != AL_NO_ERROR) {
    // The device has no more voices: take the oldest copy rather than fail.
    if (!copies_.empty()) return oldest();
    throw SoundError("no sound source for the wave " + name_);
  }
  alSourcei(copy.source, AL_BUFFER, static_cast<ALint>(buffer_));
  alSourcei(copy.source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(copy.source, AL_ROLLOFF_FACTOR, 0.0f);
  copies_.push_back(copy);
  return copies_.back();
}

void TWaveCollectionItem::Play(bool wait, BlockingWaiter* waiter, const std::function<bool()>& keyIn) {
  // The device pauses its mixer while nothing plays: a loop holds it awake
  // until stopped, a single play for the wave's length.
  AudioDevice* device = AudioDevice::Current();
  if (looped_) {
    // One copy only; leftovers from unlooped plays were stopped by SetLooped.
    Copy& copy = copies_.empty() ? CopyToPlay() : copies_.front();
    if (device != nullptr && !holding_) device->Hold();
    holding_ = device != nullptr;
    alSourceRewind(copy.source);
    Attach(copy.source);
    Apply(copy.source);
    alSourcePlay(copy.source);
    copy.startedAt = ++plays_;
    return;
  }
  Copy& copy = CopyToPlay();
  if (device != nullptr) device->KeepAwakeFor(Duration());
  alSourceRewind(copy.source);
  Attach(copy.source);
  Apply(copy.source);
  alSourcePlay(copy.source);
  copy.startedAt = ++plays_;
  if (wait) WaitUntilFinished(copy.source, WaitClock::now(), waiter, keyIn);
}

void TWaveCollectionItem::WaitUntilFinished(unsigned source, std::chrono::steady_clock::time_point started,
                                            BlockingWaiter* waiter, const std::function<bool()>& keyIn) const {
  // The mixer says when the copy has finished, never before the wave's length:
  // until then the wait sleeps. If it stops mixing (a device that was
  // unplugged, a loopback device that nobody renders), give up after twice
  // the wave's length and half a second, so a click can never hang.
  // Meanwhile no input is handled, but the front end may serve the rest.
  const WaitClock::time_point giveUp = started + 2 * Duration() + std::chrono::milliseconds(500);
  auto finished = [source] { return !IsPlaying(source); };
  if (keyIn) {
    WaitUntilKey(waiter, giveUp, finished, started + Duration(), keyIn);
  } else {
    WaitWithoutInput(waiter, giveUp, finished, started + Duration());
  }
}

void TWaveCollectionItem::Stop() {
  for (const Copy& copy : copies_) alSourceStop(copy.source);
  if (holding_) {
    if (AudioDevice* device = AudioDevice::Current()) device->Release();
    holding_ = false;
  }
}

std::chrono::microseconds TWaveCollectionItem::Duration() const {
  return std::chrono::microseconds(static_cast<std::int64_t>(1e6 * static_cast<double>(wave_.Frames()) / PlayedRate()));
}

int TWaveCollectionItem::PlayingCopies() const {
  return static_cast<int>(
      std::count_if(copies_.begin(), copies_.end(), [](const Copy& copy) { return IsPlaying(copy.source); }));
}

}  // namespace sedma
