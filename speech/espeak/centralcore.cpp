#include "speech/espeak/centralcore.h"

#include "speech/espeak/espeaklibrary.h"

namespace sedma {
namespace {

// What the synthesis thread is doing now; only that thread reads or writes it.
struct SynthesisTarget {
  PcmStream* stream = nullptr;
  const std::atomic<std::uint64_t>* generation = nullptr;
  std::uint64_t textGeneration = 0;
  bool sounded = false;
  bool aborted = false;
};
thread_local SynthesisTarget target;

// espeak_Cancel does not stop a synchronous synthesis; returning 1 here does.
int OnSamples(short* samples, int count, espeak_EVENT* /*events*/) {
  if (target.generation->load() != target.textGeneration) {
    target.aborted = true;
    return 1;
  }
  if (samples != nullptr && count > 0) {
    // No audio device open: the rest of the text would go nowhere either. The
    // text is answered as one that gave no sound.
    if (!target.stream->Write(samples, count, target.textGeneration)) return 1;
    target.sounded = true;
  }
  return 0;
}

// The voice and parameters last given to espeak-ng, which keeps them globally.
thread_local std::string appliedVoice;

}  // namespace

CentralCore::CentralCore(MessagePump& pump, int sampleRate, std::string voiceId, std::function<AudioDevice*()> device)
    : pump_(pump),
      voiceId_(std::move(voiceId)),
      stream_(sampleRate, std::move(device),
              PcmStream::Events{
                  [this] { Post(&ITtsNotifySink::AudioStart); },
                  [this] { Post(&ITtsNotifySink::AudioStop); },
                  [this] { return pendingTexts_.load() > 0; },
              }) {
  ApplyGain();
}

void CentralCore::Post(void (ITtsNotifySink::*notify)()) {
  std::weak_ptr<SinkTable> sinks = sinks_;
  pump_.Post([sinks, notify] {
    // A sink unregistered (or a central released) meanwhile hears nothing.
    if (auto table = sinks.lock()) {
      SinkTable copy = *table;  // a sink may unregister itself
      for (auto& [key, sink] : copy) (sink->*notify)();
    }
  });
}

void CentralCore::PostAttribChanged(TtsAttribute attribute) {
  std::weak_ptr<SinkTable> sinks = sinks_;
  pump_.Post([sinks, attribute] {
    if (auto table = sinks.lock()) {
      SinkTable copy = *table;
      for (auto& [key, sink] : copy) sink->AttribChanged(attribute);
    }
  });
}

std::uint64_t CentralCore::TextQueued() {
  ++pendingTexts_;
  return generation_.load();
}

void CentralCore::Reset() {
  std::uint64_t generation = ++generation_;
  stream_.Reset(generation, pendingTexts_.load() > 0);
}

void CentralCore::Synthesize(const std::string& utf8, std::uint64_t generation) {
  struct Done {
    std::atomic<int>& pending;
    ~Done() { --pending; }
  } done{pendingTexts_};
  if (generation_.load() != generation) return;  // reset before its turn came

  if (appliedVoice != voiceId_) {
    if (Espeak().SetVoiceByName(voiceId_.c_str()) != EE_OK) {
      stream_.Empty(generation);  // unspeakable, but answered: nobody waits for it
      return;
    }
    appliedVoice = voiceId_;
  }
  VoiceSettings::Values values = settings_.Get();
  Espeak().SetParameter(espeakRATE, static_cast<int>(values.speed), 0);
  Espeak().SetParameter(espeakPITCH, values.pitch, 0);
  Espeak().SetParameter(espeakVOLUME, 100, 0);  // loudness is the source's gain

  target = SynthesisTarget{&stream_, &generation_, generation, false, false};
  Espeak().SetSynthCallback(OnSamples);
  Espeak().Synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
  bool answered = target.sounded || target.aborted;
  target = SynthesisTarget{};
  if (!answered) stream_.Empty(generation);
}

}  // namespace sedma
