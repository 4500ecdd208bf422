#pragma once
// The device runtime reaches the outside world only through this interface. The
// device session (device/devicesession.h) implements it for every front end
// (the window, the terminal, script mode), on their message pumps; the tests
// implement it on recorders.
#include <cstdint>
#include <string>

namespace sedma {

struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// What a front end that mirrors the screen or records events sees of the
// runtime's work; the device's front ends take the same observers (DeviceFace).
class HostObserver {
 public:
  virtual ~HostObserver() = default;

  virtual void Printed(int /*mode*/, const std::string& /*text*/) {}
  virtual void Poked(std::int64_t /*address*/, unsigned /*byte*/) {}
  // The screen writer placed a piece of text at the cursor, advanced the line,
  // or moved the cursor right by a tab.
  virtual void ScreenPiece(const std::string& /*text*/) {}
  virtual void ScreenNewLine() {}
  virtual void ScreenTab(int /*columns*/) {}
};

class Host : public HostObserver {
 public:
  // Speaks a CP1250 text and returns when it has been spoken or stopped. Keys
  // that arrive meanwhile are handled as in ProcessMessages.
  virtual void SpeakAndWait(const std::string& text) = 0;
  // A text that would have been spoken now, had Ctrl not silenced the
  // program until its next key poll (for the history of what was said).
  virtual void SpeechSilenced(const std::string& /*text*/) {}

  // Handles whatever input is waiting now (may fill the key buffer); never waits
  // for new input.
  virtual void ProcessMessages() = 0;

  // The pause before a leading punctuation mark; blocks without handling input.
  virtual void PunctuationPause() = 0;

  // Device sounds; both return when the sound has ended and handle no input.
  virtual void Beep() = 0;
  virtual void Click(std::int64_t number) = 0;

  // Each run starts the tone statement's remembered sound set and duration
  // afresh.
  virtual void ResetToneDefaults() {}

  // The base of the language block that the device's own messages (a data
  // file gone missing) are worded in: the front end's language, which the
  // player may change between runs.
  virtual int LanguageBase() const = 0;

  virtual TimeOfDay LocalTime() = 0;
  // The low 32 bits of a fast-running counter, used to seed the generator.
  virtual std::uint32_t CounterSeed() = 0;
};

}  // namespace sedma
