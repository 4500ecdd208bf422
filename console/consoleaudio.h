#pragma once
// The voice and the device sounds of the terminal front end: opened as the
// options ask, plugged into the terminal host, and silent (reported once) when
// the machine has no sound device.
#include <functional>
#include <memory>
#include <string>

#include "console/options.h"
#include "runtime/messagepump.h"

namespace sedma {

class TerminalHost;
class TDXSound;
class TDXWaveList;
class DeviceSounds;
class SpeechOutput;

class ConsoleAudio {
 public:
  using Report = std::function<void(const std::string& utf8Message)>;

  // Throws FatalError when sounds are wanted and sounds.dat is missing. Other
  // failures (no sound device, no speech service, an unknown voice) are
  // reported and leave that part silent.
  ConsoleAudio(const ConsoleOptions& options, MessagePump& pump, const Report& report);
  ~ConsoleAudio();
  ConsoleAudio(const ConsoleAudio&) = delete;
  ConsoleAudio& operator=(const ConsoleAudio&) = delete;

  // Speech, sounds and the key press that stops both.
  void Plug(TerminalHost& host);

 private:
  void OpenSounds(const ConsoleOptions& options, MessagePump& pump, const Report& report);
  void OpenSpeech(const ConsoleOptions& options, MessagePump& pump, const Report& report);

  // Declared in the order of creation; destroyed in reverse, the device last.
  std::unique_ptr<TDXSound> sound_;
  std::unique_ptr<TDXWaveList> waveList_;
  std::unique_ptr<DeviceSounds> deviceSounds_;
  std::unique_ptr<SpeechOutput> speech_;
};

}  // namespace sedma
