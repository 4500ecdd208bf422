#pragma once
// The built-in voice as one engine among others: espeak-ng's voices through
// the enumerator, the central object of the selected one and its notify sink.
// Beside the engine's operations it offers what only this voice has: its
// attributes and control tags, which the voice's settings tune.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/messagepump.h"
#include "speech/speechengine.h"

namespace sedma {

class AudioDestination;
class AudioDevice;
class TTTSNotifySink;
class TtsAttributes;
class TtsCentral;
class TtsEnum;

class EspeakVoice : public SpeechEngine {
 public:
  // device gives the audio device open now, or null: the voices are listed
  // and selected all the same, stay mute and speak once a device is open.
  EspeakVoice(MessagePump& pump, std::function<AudioDevice*()> device);
  ~EspeakVoice() override;
  EspeakVoice(const EspeakVoice&) = delete;
  EspeakVoice& operator=(const EspeakVoice&) = delete;

  // Releases the selected voice, then starts espeak-ng and lists its voices.
  // Throws SpeechError when it cannot (the library or its data missing), and
  // is then not started.
  void Start();
  bool Started() const { return enumerator_ != nullptr; }
  // The selected voice goes. It never answers the text it had: nobody may
  // wait for it.
  void Release();
  // The selected voice, or null.
  const TtsModeInfo* SelectedMode() const;
  TtsAttributes* Attributes();
  // A control tag ("\Spd=N\", see controltag.h) for the speech of now on;
  // nothing without a selected voice. Throws SpeechError for an unknown tag.
  void Inject(std::string_view tag);

  void SetNotices(Notices notices) override { notices_ = std::move(notices); }
  // Throws SpeechError without a selected voice.
  void Speak(const std::string& cp1250) override;
  void Stop() override;
  // espeak-ng's voices in the enumerator's order (empty before Start).
  std::vector<TtsModeInfo> Voices() override;
  // Releases the voice selected before; nothing before Start.
  void Select(std::string_view modeId) override;
  std::string Name() const override { return "the espeak-ng voice"; }

 private:
  MessagePump& pump_;
  std::function<AudioDevice*()> device_;
  Notices notices_;
  std::unique_ptr<AudioDestination> destination_;
  std::unique_ptr<TtsEnum> enumerator_;
  std::unique_ptr<TtsCentral> central_;
  std::uint32_t notifyKey_ = 0;
  std::unique_ptr<TTTSNotifySink> notifySink_;
};

}  // namespace sedma
