#pragma once
// What every voice of the program offers, whatever speaks behind it: the
// built-in espeak-ng voice (speech/espeak/), the system's own speech
// (speech/service/, or speech/sapi5/ on Windows) and the tests' fake.
// SpeechOutput speaks through this alone, so the wait for a text and the
// fallback are written once.
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "speech/ttsmodeinfo.h"

namespace sedma {

class SpeechEngine {
 public:
  // Both arrive on the main thread, through the message pump, never on an
  // engine's thread. Every text handed over is answered by one ended, after
  // its started or without one (a text that gave no sound, or was stopped
  // before it sounded).
  struct Notices {
    std::function<void()> started;
    std::function<void()> ended;
  };

  virtual ~SpeechEngine() = default;

  // Set once, before the first text.
  virtual void SetNotices(Notices notices) = 0;

  // Hands a code page 1250 text over and returns at once. Throws SpeechError
  // when the engine cannot take it (nothing is then answered).
  virtual void Speak(const std::string& cp1250) = 0;
  // Drops what is being said and what is queued; a text in progress is
  // answered by its ended. Throws SpeechError when the engine does not
  // answer, and the text is then left unanswered.
  virtual void Stop() = 0;

  // The voices it offers, and the one of them that speaks from now on;
  // Select throws SpeechError for a voice it does not offer.
  virtual std::vector<TtsModeInfo> Voices() = 0;
  virtual void Select(std::string_view modeId) = 0;

  // How long a text of this length may take before the wait gives up on
  // the engine; none for an engine that always answers.
  virtual std::optional<std::chrono::milliseconds> TimeLimit(std::size_t /*characters*/) const { return std::nullopt; }
  // How the player's messages name it ("the speech service (speech-dispatcher)").
  virtual std::string Name() const = 0;
};

}  // namespace sedma
