#pragma once
// The voice and the device sounds of the terminal front end: opened as the
// options ask, plugged into the terminal host. Whatever fails, the player is
// not left in silence: an unknown voice gives way to the default one, a failing
// speech service to the espeak-ng voice, each reported once on stderr and aloud.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/options.h"
#include "runtime/messagepump.h"

namespace sedma {

class AudioDevice;
class TerminalHost;
class TDXSound;
class TDXWaveList;
class DeviceSounds;
class SpeechOutput;

class ConsoleAudio {
 public:
  using Report = std::function<void(const std::string& utf8Message)>;
  using DeviceOpener = std::function<std::unique_ptr<AudioDevice>()>;

  // Throws FatalError when sounds are wanted and sounds.dat is missing. Other
  // failures are reported and leave that part silent or replaced. The device is
  // opened by openDevice (the system's default output unless a test gives
  // another), and only when something needs it.
  ConsoleAudio(const ConsoleOptions& options, MessagePump& pump, Report report,
               DeviceOpener openDevice = nullptr);
  ~ConsoleAudio();
  ConsoleAudio(const ConsoleAudio&) = delete;
  ConsoleAudio& operator=(const ConsoleAudio&) = delete;

  // Speech, sounds and the key press that stops both.
  void Plug(TerminalHost& host);

  // Speaks a code page 1250 text with the current voice and returns when it
  // has been spoken. A speech service that fails here is replaced by the
  // espeak-ng voice, which then says the text.
  void Say(const std::string& text);
  // Stops the voice; a service that cannot stop is left to the wait's limit.
  void StopSpeech();
  // The voice in use; null when nothing can speak.
  const SpeechOutput* Speech() const { return speech_.get(); }

 private:
  // Opens the device once; on failure returns false with the reason.
  bool OpenDevice(std::string& failure);
  void OpenSounds();
  // Makes the espeak-ng voice the current one, with the voice the options
  // name when it is installed; returns false with the reason when it cannot.
  // The voice then says notice (when not empty) and what the voice change is
  // reported with on stderr.
  bool StartEspeak(std::string& failure);

  ConsoleOptions options_;
  MessagePump& pump_;
  Report report_;
  DeviceOpener openDevice_;
  bool deviceFailed_ = false;

  // Declared in the order of creation; destroyed in reverse, the device last.
  std::unique_ptr<TDXSound> sound_;
  std::unique_ptr<TDXWaveList> waveList_;
  std::unique_ptr<DeviceSounds> deviceSounds_;
  // Voices replaced during the run: kept, as their engines may still post
  // notifications that name them.
  std::vector<std::unique_ptr<SpeechOutput>> replaced_;
  std::unique_ptr<SpeechOutput> speech_;
};

}  // namespace sedma
