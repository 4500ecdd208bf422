/*
 * Connects one selected voice to its shared core. TextData queues a job that synthesises on the
 * worker thread, control tags are parsed and set as attributes, and AudioReset makes the core drop
 * the texts queued before it.
 */
#include "speech/espeak/ttscentral.h"

#include <algorithm>

#include "runtime/cp1250.h"
#include "speech/controltag.h"
#include "speech/espeak/audiodestination.h"
#include "speech/espeak/centralcore.h"
#include "speech/espeak/espeakworker.h"
#include "speech/speecherror.h"

namespace sedma {

TtsCentral::TtsCentral(std::shared_ptr<EspeakWorker> worker, const TtsModeInfo& mode, AudioDestination& destination)
    : worker_(std::move(worker)),
      mode_(mode),
      core_(
          std::make_shared<CentralCore>(destination.Pump(), worker_->SampleRate(), mode.modeId, destination.Device())),
      attributes_(core_) {}

TtsCentral::~TtsCentral() {
  // Raises the generation first, so queued texts return at once and a running one aborts at its
  // next samples; otherwise the wait below would last until all were synthesised.
  core_->Reset();
  // Let the synthesis thread drop this voice's jobs before the core goes, so
  // that its stream is closed here and not on that thread.
  worker_->RunAndWait([] {});
}

void TtsCentral::TextData(std::string_view cp1250) {
  // Taken now, not in the job: a reset in between changes the core's generation, and the job then
  // skips its text.
  std::uint64_t generation = core_->TextQueued();
  worker_->Queue([core = core_, text = Cp1250ToUtf8(cp1250), generation] { core->Synthesize(text, generation); });
}

void TtsCentral::Inject(std::string_view tag) {
  std::optional<ControlTag> parsed = ParseControlTag(tag);
  if (!parsed) throw SpeechError("unknown control tag: " + std::string(tag));
  switch (parsed->kind) {
    case ControlTag::Kind::Speed:
      // Clamped before the cast, which would wrap: -1 becomes 0, not 4294967295.
      attributes_.SpeedSet(static_cast<std::uint32_t>(std::clamp<std::int64_t>(parsed->value, 0, UINT32_MAX)));
      break;
    case ControlTag::Kind::Pitch:
      attributes_.PitchSet(static_cast<std::uint16_t>(std::clamp<std::int64_t>(parsed->value, 0, UINT16_MAX)));
      break;
    case ControlTag::Kind::Volume: {
      auto volume = static_cast<std::uint32_t>(std::clamp<std::int64_t>(parsed->value, 0, UINT32_MAX));
      // One 16-bit value is both channels.
      if (volume <= 0xFFFF) volume |= volume << 16;
      // By now 32768 (0x8000) has become 0x80008000, while 65536 is unchanged: left 0, right 1.
      attributes_.VolumeSet(volume);
      break;
    }
  }
}

void TtsCentral::AudioReset() { core_->Reset(); }

std::uint32_t TtsCentral::Register(ITtsNotifySink* sink) {
  if (sink == nullptr) throw SpeechError("no notify sink to register");
  std::uint32_t key = nextKey_++;
  core_->Sinks()[key] = sink;
  return key;
}

void TtsCentral::UnRegister(std::uint32_t key) {
  if (core_->Sinks().erase(key) == 0) throw SpeechError("no notify sink is registered with this key");
}

}  // namespace sedma
