#pragma once
// The host of the game in a terminal: keys are read from the input as they come
// and put into the key buffer, the screen is mirrored as a running text, and the
// waits block in the message loop (no processor time) but end at a stop signal.
// The voice and the device sounds are plugged in by the front end; without
// them the game is silent and a click is a 50 ms pause.
#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "console/keydecoder.h"
#include "console/teletype.h"
#include "runtime/eventloop.h"
#include "runtime/host.h"

namespace sedma {

class Runtime;
class StopSignals;

// Thrown by a key poll once the input has ended (a pipe is used up) and its
// last key has been taken: no key can come any more.
class InputEnded : public std::runtime_error {
 public:
  InputEnded() : std::runtime_error("the keyboard input has ended") {}
};

class TerminalHost : public Host {
 public:
  TerminalHost(int inputFd, std::ostream& out, std::string lineEnd, const StopSignals& stops,
               EventLoop& loop);

  void Attach(Runtime& runtime) { runtime_ = &runtime; }

  // Besides filling the key buffer, every key press runs this (stop the voice,
  // end a tone), as the key-down handler of the device's window does.
  void OnKeyPress(std::function<void()> action) { onKeyPress_ = std::move(action); }
  void UseSpeech(std::function<void(const std::string&)> speakAndWait) {
    speakAndWait_ = std::move(speakAndWait);
  }
  void UseSounds(std::function<void()> beep, std::function<void(std::int64_t)> click,
                 std::function<void()> resetToneDefaults) {
    beep_ = std::move(beep);
    click_ = std::move(click);
    resetToneDefaults_ = std::move(resetToneDefaults);
  }

  void SpeakAndWait(const std::string& text) override;
  void ProcessMessages() override;
  void PunctuationPause() override { Pause(std::chrono::milliseconds(300)); }
  void Beep() override;
  void Click(std::int64_t number) override;
  void ResetToneDefaults() override;
  TimeOfDay LocalTime() override;
  std::uint32_t CounterSeed() override;

  void ScreenPiece(const std::string& text) override { teletype_.Piece(text); }
  void ScreenNewLine() override { teletype_.NewLine(); }
  void ScreenTab(int columns) override { teletype_.Tab(columns); }

  // Ends the text of the run, so that the shell's prompt starts on a new line.
  void EndOutput() { teletype_.EndOpenLine(); }

 private:
  void ReadWaitingInput();
  void SettleHeldBytes();
  void PutKeys(const KeyCodes& keys);
  void Pause(std::chrono::milliseconds length);
  void ThrowIfStopped() const;

  int inputFd_;
  Teletype teletype_;
  const StopSignals& stops_;
  EventLoop& loop_;
  KeyDecoder decoder_;
  Runtime* runtime_ = nullptr;
  bool inputEnded_ = false;
  std::function<void()> onKeyPress_;
  std::function<void(const std::string&)> speakAndWait_;
  std::function<void()> beep_;
  std::function<void(std::int64_t)> click_;
  std::function<void()> resetToneDefaults_;
};

}  // namespace sedma
