#pragma once
// The engine of "Use SAPI5 voice": the system's own speech with the user's
// voice and settings (speech-dispatcher here, SAPI 5 on Windows; the build
// picks the engine's folder). SpeechOutput makes it here and knows no more of
// which it is.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "runtime/messagepump.h"
#include "speech/speechengine.h"

namespace sedma {

std::unique_ptr<SpeechEngine> MakeSystemVoice(MessagePump& pump);

// How long a text may take before the system's speech counts as lost: far
// beyond the slowest voice, so that a busy machine does not pass for a lost
// service.
inline std::chrono::milliseconds SystemVoiceTimeLimit(std::size_t characters) {
  return std::chrono::milliseconds(5000 + 500 * static_cast<std::int64_t>(characters));
}

}  // namespace sedma
