#pragma once
// The terminal's start-up of the sound device, sounds.dat and the voice, as
// the options ask, and how the player is told what could not start: once on
// stderr and aloud. The parts and their order are the device session's, and
// so are the voice and the policy for a speech service that stops speaking.
#include <functional>
#include <string>

#include "console/options.h"

namespace sedma {

class DeviceSession;

class ConsoleAudio {
 public:
  using Report = std::function<void(const std::string& utf8Message)>;

  // Throws FatalError when sounds are wanted and sounds.dat is missing. Other
  // failures are reported and leave that part silent or replaced; without
  // speech, or without a voice that could start, the session's voice is not
  // allowed. The runtime's language is the options' by now: the messages are
  // worded in it.
  ConsoleAudio(const ConsoleOptions& options, DeviceSession& session, Report report);
  ~ConsoleAudio();
  ConsoleAudio(const ConsoleAudio&) = delete;
  ConsoleAudio& operator=(const ConsoleAudio&) = delete;

 private:
  // The speech service is lost: one line on stderr, and the notice aloud.
  void ReportServiceLoss();

  ConsoleOptions options_;
  DeviceSession& session_;
  Report report_;
};

}  // namespace sedma
