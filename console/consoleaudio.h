#pragma once
// The voice of the terminal front end, as the options ask: the sound device,
// sounds.dat and the voice are the device session's, and so is the policy for
// a speech service that stops speaking. What is the terminal's own: the voice
// the options name (an unknown one gives way to the default one) and how the
// player is told, once on stderr and aloud.
#include <functional>
#include <string>

#include "console/options.h"

namespace sedma {

class DeviceSession;
class TerminalFace;

class ConsoleAudio {
 public:
  using Report = std::function<void(const std::string& utf8Message)>;

  // Throws FatalError when sounds are wanted and sounds.dat is missing. Other
  // failures are reported and leave that part silent or replaced. The session
  // opens the device only when something needs it. The runtime's language is
  // the options' by now: the messages are worded in it.
  ConsoleAudio(const ConsoleOptions& options, DeviceSession& session, Report report);
  ~ConsoleAudio();
  ConsoleAudio(const ConsoleAudio&) = delete;
  ConsoleAudio& operator=(const ConsoleAudio&) = delete;

  // The voice of the terminal's texts.
  void Plug(TerminalFace& face);

  // Speaks a code page 1250 text with the session's voice and returns when it
  // has been spoken. A speech service that does not speak it is told once
  // for each loss, and the espeak-ng voice says the text.
  void Say(const std::string& text);
  // Something can speak: the voice the options chose has started.
  bool Speaks() const { return speaking_; }

 private:
  // Makes the espeak-ng voice the current one, with the voice the options
  // name when it is installed; returns false with the reason when it cannot.
  // A voice named but not installed is reported, and said by the default one.
  bool StartEspeak(std::string& failure);
  // The speech service is lost: one line on stderr, and the notice aloud.
  void ReportServiceLoss();

  ConsoleOptions options_;
  DeviceSession& session_;
  Report report_;
  // The session's voice speaks for the terminal.
  bool speaking_ = false;
};

}  // namespace sedma
