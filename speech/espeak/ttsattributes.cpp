/*
 * Setters store the value in the shared core's settings, then post the change to the registered
 * sinks; getters read those settings back.
 */
#include "speech/espeak/ttsattributes.h"

#include "speech/espeak/centralcore.h"

namespace sedma {

std::uint32_t TtsAttributes::SpeedGet() const { return core_->Settings().Get().speed; }

void TtsAttributes::SpeedSet(std::uint32_t speed) {
  core_->Settings().SetSpeed(speed);
  core_->PostAttribChanged(TtsAttribute::Speed);
}

std::uint16_t TtsAttributes::PitchGet() const { return core_->Settings().Get().pitch; }

void TtsAttributes::PitchSet(std::uint16_t pitch) {
  core_->Settings().SetPitch(pitch);
  core_->PostAttribChanged(TtsAttribute::Pitch);
}

std::uint32_t TtsAttributes::VolumeGet() const { return core_->Settings().Get().volume; }

void TtsAttributes::VolumeSet(std::uint32_t volume) {
  core_->Settings().SetVolume(volume);
  // After SetVolume, because the gain is worked out from the stored volume.
  core_->ApplyGain();
  core_->PostAttribChanged(TtsAttribute::Volume);
}

}  // namespace sedma
