#pragma once
// Speed, pitch and volume of a central object. Every Set clamps to the voice's
// range, so Set 0 then Get gives the minimum and Set of the largest value then
// Get gives the maximum. Speed and pitch apply from the next text on; volume
// applies at once.
#include <cstdint>
#include <memory>

namespace sedma {

class CentralCore;

class TtsAttributes {
 public:
  explicit TtsAttributes(std::shared_ptr<CentralCore> core) : core_(std::move(core)) {}

  std::uint32_t SpeedGet() const;  // words a minute, 80 to 450
  void SpeedSet(std::uint32_t speed);
  std::uint16_t PitchGet() const;  // 0 to 99
  void PitchSet(std::uint16_t pitch);
  std::uint32_t VolumeGet() const;  // left channel low 16 bits, right high
  void VolumeSet(std::uint32_t volume);

 private:
  std::shared_ptr<CentralCore> core_;
};

}  // namespace sedma
