#pragma once
// What a central object tells its registered sink. The calls arrive on the main
// thread, through its message pump, never on an engine thread.
#include <cstdint>

namespace sedma {

// Attribute numbers of AttribChanged.
enum class TtsAttribute : std::uint32_t { Pitch = 1, Speed = 2, Volume = 3 };

class ITtsNotifySink {
 public:
  virtual ~ITtsNotifySink() = default;
  virtual void AttribChanged(TtsAttribute attribute) = 0;
  virtual void AudioStart() = 0;
  virtual void AudioStop() = 0;
  // Mouth shapes for a talking face; espeak-ng gives none, so it never comes.
  virtual void Visual() = 0;
};

}  // namespace sedma
