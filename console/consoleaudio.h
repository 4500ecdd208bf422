#pragma once
// The voice of the terminal front end, as the options ask, and what it falls
// back to: an unknown voice gives way to the default one, a failing speech
// service to the espeak-ng voice, each reported once on stderr and aloud. The
// sound device, sounds.dat and the voice object are the device session's.
#include <functional>
#include <string>

#include "console/options.h"

namespace sedma {

class DeviceSession;
class SpeechOutput;
class TerminalFace;

class ConsoleAudio {
 public:
  using Report = std::function<void(const std::string& utf8Message)>;

  // Throws FatalError when sounds are wanted and sounds.dat is missing. Other
  // failures are reported and leave that part silent or replaced. The session
  // opens the device only when something needs it. The runtime's language is
  // the options' by now: the messages are worded in it.
  ConsoleAudio(const ConsoleOptions& options, DeviceSession& session, Report report);
  ConsoleAudio(const ConsoleAudio&) = delete;
  ConsoleAudio& operator=(const ConsoleAudio&) = delete;

  // The voice of the terminal's texts.
  void Plug(TerminalFace& face);

  // Speaks a code page 1250 text with the current voice and returns when it
  // has been spoken. A speech service that fails here is replaced by the
  // espeak-ng voice, which then says the text.
  void Say(const std::string& text);
  // The voice in use; null when nothing can speak.
  const SpeechOutput* Speech() const;

 private:
  // Opens the session's device unless it is open; false with the reason.
  bool OpenDevice(std::string& failure);
  // Makes the espeak-ng voice the current one, with the voice the options
  // name when it is installed; returns false with the reason when it cannot.
  // A voice named but not installed is reported, and said by the default one.
  bool StartEspeak(std::string& failure);

  ConsoleOptions options_;
  DeviceSession& session_;
  Report report_;
  // The session's voice speaks for the terminal.
  bool speaking_ = false;
};

}  // namespace sedma
