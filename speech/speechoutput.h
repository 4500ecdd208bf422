#pragma once
// Everything the program says goes through here: SpeakAndWait and StopSpeech,
// with the built-in espeak-ng voice (SAPI 4 stand-in) or the system's speech
// service, each an engine behind one interface (speechengine.h). What is
// common lives here: the choice of engine, the one wait for a text, and what
// happens when the service is lost. Use on the main thread only; the
// engines' notices arrive through the message pump and only set or clear the
// busy flags.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/messagepump.h"
#include "speech/speechengine.h"
#include "speech/ttsmodeinfo.h"

namespace sedma {

class AudioDevice;
class EspeakVoice;
class TtsAttributes;

class SpeechOutput {
 public:
  // device gives the audio device open now, or null (no sound card yet): the
  // espeak-ng voices are listed and selected all the same, stay mute and
  // speak once a device is open. service is the engine of "Use SAPI5 voice":
  // by default the system's speech service; tests give a fake.
  SpeechOutput(MessagePump& pump, std::function<AudioDevice*()> device,
               std::unique_ptr<SpeechEngine> service = nullptr);
  // Always this device (or none).
  SpeechOutput(MessagePump& pump, AudioDevice* device);
  SpeechOutput(MessagePump& pump, std::nullptr_t) : SpeechOutput(pump, static_cast<AudioDevice*>(nullptr)) {}
  ~SpeechOutput();
  SpeechOutput(const SpeechOutput&) = delete;
  SpeechOutput& operator=(const SpeechOutput&) = delete;

  // Releases the espeak-ng voice and forgets the picked mode, then starts
  // espeak-ng and lists its voices. Failing (espeak-ng cannot start), it
  // clears VoiceAllowed and leaves the voices absent. Otherwise VoiceAllowed
  // is left as it was: the settings decide (see Sapi4Available).
  void InitSpeech();
  // Whether InitSpeech found the espeak-ng voices.
  bool Sapi4Available() const;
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
  // Why the last text could not be spoken, e.g. "the speech service
  // (speech-dispatcher) cannot be reached: ...": what the loss report says.
  const std::string& SpeakFailure() const { return failure_; }

  // The names of the installed espeak-ng voices in the enumerator's order
  // (empty without them).
  std::vector<std::string> Sapi4VoiceNames();
  // The installed espeak-ng voices in the enumerator's order (empty without
  // them).
  std::vector<TtsModeInfo> Sapi4Modes();
  // Picks the voice named so (letter case aside) as SelectedModeInfo; an empty
  // name picks the first (a Czech voice when one is installed). Nothing
  // without the voices; throws SpeechError for a name that is not installed.
  void PickSapi4Voice(std::string_view name);
  // Picks the voice whose identifier is modeId; throws SpeechError when none
  // is, nothing without the voices.
  void PickSapi4Mode(std::string_view modeId);
  // Picks the mode at this place in the enumerator's order as
  // SelectedModeInfo, as the voice list does. Nothing without the voices;
  // throws SpeechError past the last mode.
  void PickSapi4VoiceAt(std::size_t index);
  // Selects SelectedModeInfo in the engine and sets SpeechReady. Nothing
  // without a picked voice.
  void SelectSapi4Voice();

  // The selected espeak-ng voice (null before SelectSapi4Voice), its
  // attributes, a control tag for it, and its own stop: what the voice's
  // settings tune.
  const TtsModeInfo* SelectedVoice() const;
  TtsAttributes* SelectedVoiceAttributes();
  void TuneSelectedVoice(std::string_view controlTag);
  void StopSelectedVoice();

  // The engine switch: UseSapi5 and SpeechReady both follow it.
  void SetUseSapi5(bool on);

  bool VoiceAllowed() const { return voiceAllowed_; }
  void SetVoiceAllowed(bool allowed) { voiceAllowed_ = allowed; }
  bool UseSapi5() const { return useSapi5_; }
  bool SpeechReady() const { return speechReady_; }
  bool Sapi4Busy() const { return builtIn_.busy; }
  bool Sapi5Busy() const { return service_.busy; }
  const std::optional<TtsModeInfo>& SelectedModeInfo() const { return selectedModeInfo_; }

 private:
  // An engine and its state as the wait sees it.
  struct Voice {
    SpeechEngine* engine = nullptr;
    // Between a text handed over and its end.
    bool busy = false;
    // The text waited for has started.
    bool started = false;
    // Times a stop found the engine not answering: its wait then ends.
    std::uint64_t stopFailures = 0;
  };
  void Listen(Voice& voice);
  enum class Spoken {
    Yes,
    // A key stopped it and the engine did not answer the stop.
    StoppedUnanswered,
    // Not spoken; the reason is in failure_.
    No,
  };
  // Hands the text to the voice and waits for its end, within the engine's
  // time limit.
  Spoken SpeakWith(Voice& voice, const std::string& text);
  void Stop(Voice& voice);
  // Selects the espeak-ng voice when none is; false when there is none.
  bool Sapi4Selectable();

  MessagePump& pump_;
  std::string sapi4Failure_;
  bool voiceAllowed_ = false;
  bool useSapi5_ = false;
  bool speechReady_ = false;
  // Why the engine could not speak the last text.
  std::string failure_;
  // The present loss of the service has been reported.
  bool serviceLossReported_ = false;
  std::function<void()> serviceLossReport_;
  std::optional<TtsModeInfo> selectedModeInfo_;

  std::unique_ptr<EspeakVoice> espeak_;
  std::unique_ptr<SpeechEngine> serviceEngine_;
  Voice builtIn_;
  Voice service_;
};

}  // namespace sedma
