#pragma once
// The host of the game in a terminal: keys are read from the input as they come
// and put into the key buffer, the screen is mirrored as a running text, and the
// waits sleep without using the processor but end at a stop signal.
#include <chrono>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>

#include "console/keydecoder.h"
#include "console/teletype.h"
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
  TerminalHost(int inputFd, std::ostream& out, std::string lineEnd, const StopSignals& stops)
      : inputFd_(inputFd), teletype_(out, std::move(lineEnd)), stops_(stops) {}

  void Attach(Runtime& runtime) { runtime_ = &runtime; }

  // Nothing is spoken yet; keys that come meanwhile still reach the buffer.
  void SpeakAndWait(const std::string&) override { HandleInput(); }
  void ProcessMessages() override;
  void PunctuationPause() override { Pause(std::chrono::milliseconds(300)); }
  void Beep() override {}
  // The length of a click, in silence, so that the key poll paces itself.
  void Click(std::int64_t) override { Pause(std::chrono::milliseconds(50)); }
  TimeOfDay LocalTime() override;
  std::uint32_t CounterSeed() override;

  void ScreenPiece(const std::string& text) override { teletype_.Piece(text); }
  void ScreenNewLine() override { teletype_.NewLine(); }
  void ScreenTab(int columns) override { teletype_.Tab(columns); }

  // Ends the text of the run, so that the shell's prompt starts on a new line.
  void EndOutput() { teletype_.EndOpenLine(); }

 private:
  void HandleInput();
  void ReadWaitingInput();
  void PutKeys(const KeyCodes& keys);
  void Pause(std::chrono::milliseconds length);
  void ThrowIfStopped() const;

  int inputFd_;
  Teletype teletype_;
  const StopSignals& stops_;
  KeyDecoder decoder_;
  Runtime* runtime_ = nullptr;
  bool inputEnded_ = false;
};

}  // namespace sedma
