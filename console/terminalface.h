#pragma once
// The device session in a terminal: keys are read from the input as they come
// and handed to the session, the screen is mirrored as a running text, and the
// waits block in the message loop (no processor time) but end at a stop
// signal; the blocking waits serve posted work meanwhile. The voice is the
// session's; without one the game is silent and a text only lets the keys in.
#include <ostream>
#include <stdexcept>
#include <string>

#include "console/keydecoder.h"
#include "console/teletype.h"
#include "console/terminalinput.h"
#include "device/deviceface.h"
#include "device/stopwait.h"
#include "runtime/eventloop.h"
#include "runtime/waithandle.h"

namespace sedma {

class DeviceSession;
class StopSignals;

// Thrown by a key poll once the input has ended (a pipe is used up) and its
// last key has been taken: no key can come any more.
class InputEnded : public std::runtime_error {
 public:
  InputEnded() : std::runtime_error("the keyboard input has ended") {}
};

class TerminalFace : public DeviceFace {
 public:
  // Becomes the session's face and serves the session's blocking waits while
  // it lives. input: the keyboard (see TerminalInput).
  TerminalFace(WaitHandle input, std::ostream& out, std::string lineEnd, const StopSignals& stops, EventLoop& loop,
               DeviceSession& session);
  ~TerminalFace() override;
  TerminalFace(const TerminalFace&) = delete;
  TerminalFace& operator=(const TerminalFace&) = delete;

  void BeforeWait(const DeviceWait& wait) override;
  void AfterWait(const DeviceWait& wait) override;
  // The game's list of keys ("?") is followed by a line of the terminal's
  // own keys, once it has been said.
  void Printed(int mode, const std::string& text) override;
  void ScreenPiece(const std::string& text) override { teletype_.Piece(text); }
  void ScreenNewLine() override { teletype_.NewLine(); }
  void ScreenTab(int columns) override { teletype_.Tab(columns); }

  // Ends the text of the run, so that the shell's prompt starts on a new line.
  void EndOutput() { teletype_.EndOpenLine(); }

 private:
  void ReadWaitingInput();
  void SettleHeldBytes();
  void PutKeys(const KeyCodes& keys);
  void AddOwnHelpLine();

  TerminalInput input_;
  Teletype teletype_;
  const StopSignals& stops_;
  EventLoop& loop_;
  DeviceSession& session_;
  StopWaiter waiter_;
  KeyDecoder decoder_;
  bool inputEnded_ = false;
  // The game printed the last line of its list of keys.
  bool helpListEnded_ = false;
};

}  // namespace sedma
