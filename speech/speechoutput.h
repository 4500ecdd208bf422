#pragma once
// Everything the program says goes through here: SpeakAndWait and StopSpeech,
// with the espeak-ng voice (SAPI 4 stand-in) or the system's speech service
// (voice5). Use on the main thread only; the engines' notifications arrive
// through the message pump and only set or clear the busy flags.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/messagepump.h"
#include "speech/ttsmodeinfo.h"

namespace sedma {

class AudioDestination;
class AudioDevice;
class TTTSNotifySink;
class TtsCentral;
class TtsEnum;
class Voice5;

class SpeechOutput {
 public:
  // device gives the audio device open now, or null (no sound card yet): the
  // espeak-ng voices are listed and selected all the same, stay mute and
  // speak once a device is open.
  SpeechOutput(MessagePump& pump, std::function<AudioDevice*()> device);
  // Always this device (or none).
  SpeechOutput(MessagePump& pump, AudioDevice* device);
  SpeechOutput(MessagePump& pump, std::nullptr_t) : SpeechOutput(pump, static_cast<AudioDevice*>(nullptr)) {}
  ~SpeechOutput();
  SpeechOutput(const SpeechOutput&) = delete;
  SpeechOutput& operator=(const SpeechOutput&) = delete;

  // Releases the espeak-ng voice and forgets the picked mode, then creates the
  // audio destination and the enumerator. Failing (espeak-ng cannot start),
  // it clears VoiceAllowed and leaves the enumerator absent. Otherwise VoiceAllowed is left as it was:
  // the settings decide (see Sapi4Available).
  void InitSpeech();
  // Whether InitSpeech found the espeak-ng voices.
  bool Sapi4Available() const { return enumerator_ != nullptr; }
  // Why InitSpeech found no espeak-ng voices (the library or its data
  // missing); empty when they are there.
  const std::string& Sapi4Failure() const { return sapi4Failure_; }

  // Speaks a code page 1250 text and returns when it has been spoken or
  // stopped, handling messages meanwhile. A text that the speech service
  // cannot speak is spoken by the espeak-ng voice (the picked one, else the
  // first), after the service's loss has been reported: once for each loss,
  // through the report given to SetServiceLossReport; without one, it throws
  // SpeechError instead. The engine switch stays as it is, and the service is
  // tried again for each text: once it speaks one, it is back.
  void SpeakAndWait(const std::string& text);
  // Stops what the current engine says and drops what is queued. Never
  // throws: a service that is not there has nothing to stop, and one that
  // does not answer is left to the next text.
  void StopSpeech();
  // What tells the player that the speech service is lost; it may speak
  // (the espeak-ng voice then says it).
  void SetServiceLossReport(std::function<void()> report) { serviceLossReport_ = std::move(report); }

  // The names of the installed espeak-ng voices in the enumerator's order
  // (empty without an enumerator).
  std::vector<std::string> Sapi4VoiceNames();
  // The installed espeak-ng voices in the enumerator's order (empty without
  // an enumerator).
  std::vector<TtsModeInfo> Sapi4Modes();
  // Picks the voice named so (letter case aside) as SelectedModeInfo; an empty
  // name picks the first (a Czech voice when one is installed). Nothing without
  // an enumerator; throws SpeechError for a name that is not installed.
  void PickSapi4Voice(std::string_view name);
  // Picks the voice whose identifier is modeId; throws SpeechError when none
  // is, nothing without an enumerator.
  void PickSapi4Mode(std::string_view modeId);
  // Picks the mode at this place in the enumerator's order (Reset, then Next
  // index + 1 times) as SelectedModeInfo, as the voice list does. Nothing
  // without an enumerator; throws SpeechError past the last mode.
  void PickSapi4VoiceAt(std::size_t index);
  // Selects SelectedModeInfo in the engine: the old central's sink is
  // unregistered, the new central's registered, SpeechReady set. Nothing
  // without a picked voice.
  void SelectSapi4Voice();

  // The engine switch: UseSapi5 and SpeechReady both follow it.
  void SetUseSapi5(bool on);

  bool VoiceAllowed() const { return voiceAllowed_; }
  void SetVoiceAllowed(bool allowed) { voiceAllowed_ = allowed; }
  bool UseSapi5() const { return useSapi5_; }
  bool SpeechReady() const { return speechReady_; }
  bool Sapi4Busy() const { return sapi4Busy_; }
  bool Sapi5Busy() const { return sapi5Busy_; }
  const std::optional<TtsModeInfo>& SelectedModeInfo() const { return selectedModeInfo_; }

  // The engines, for the voice dialog and tests; null until made.
  TtsCentral* Central() { return central_.get(); }
  Voice5& voice5() { return *voice5_; }

  // voice5's event handlers.
  void voice5StartStream() {
    sapi5Busy_ = true;
    sapi5Started_ = true;
  }

  // How long the speech service may take over a text before the wait gives
  // up on it: far beyond the slowest voice.
  static std::chrono::milliseconds ServiceTimeLimit(std::size_t characters) {
    return std::chrono::milliseconds(5000 + 500 * static_cast<std::int64_t>(characters));
  }
  void voice5EndStream() { sapi5Busy_ = false; }

 private:
  void ReleaseSapi4();
  // The espeak-ng voice says text and the wait returns when it ends.
  void SpeakSapi4(const std::string& text);
  // Whether the service spoke the text (or a key stopped it).
  bool SpeakThroughService(const std::string& text);
  // Selects the espeak-ng voice when none is; false when there is none.
  bool Sapi4Selectable();

  MessagePump& pump_;
  std::function<AudioDevice*()> device_;
  std::string sapi4Failure_;

  bool voiceAllowed_ = false;
  bool useSapi5_ = false;
  bool speechReady_ = false;
  bool sapi4Busy_ = false;
  bool sapi5Busy_ = false;
  // The service has started the text being waited for.
  bool sapi5Started_ = false;
  // Times a key found the service not answering: its wait then ends.
  std::uint64_t serviceStopFailures_ = 0;
  // Why the service could not speak the last text.
  std::string serviceFailure_;
  // The present loss of the service has been reported.
  bool serviceLossReported_ = false;
  std::function<void()> serviceLossReport_;
  // AudioStart/AudioStop notifications so far: a text is answered when this moves.
  std::uint64_t sapi4Answers_ = 0;
  // A text was handed to the espeak-ng voice and has not yet been answered.
  bool sapi4Awaited_ = false;

  std::unique_ptr<AudioDestination> destination_;
  std::unique_ptr<TtsEnum> enumerator_;
  std::optional<TtsModeInfo> selectedModeInfo_;
  std::unique_ptr<TtsCentral> central_;
  std::uint32_t notifyKey_ = 0;
  std::unique_ptr<TTTSNotifySink> notifySink_;
  std::unique_ptr<Voice5> voice5_;
};

}  // namespace sedma
