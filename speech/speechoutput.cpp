#include "speech/speechoutput.h"

#include <strings.h>

#include "speech/answeralarm.h"
#include "speech/espeak/espeakvoice.h"
#include "speech/speechengine.h"
#include "speech/speecherror.h"
#include "speech/systemvoice.h"

namespace sedma {

SpeechOutput::SpeechOutput(MessagePump& pump, AudioDevice* device)
    : SpeechOutput(pump, std::function<AudioDevice*()>([device] { return device; })) {}

SpeechOutput::SpeechOutput(MessagePump& pump, std::function<AudioDevice*()> device,
                           std::unique_ptr<SpeechEngine> service)
    : pump_(pump),
      espeak_(std::make_unique<EspeakVoice>(pump, std::move(device))),
      serviceEngine_(service ? std::move(service) : MakeSystemVoice(pump)) {
  builtIn_.engine = espeak_.get();
  service_.engine = serviceEngine_.get();
  Listen(builtIn_);
  Listen(service_);
}

SpeechOutput::~SpeechOutput() = default;

void SpeechOutput::Listen(Voice& voice) {
  voice.engine->SetNotices({[&voice] {
                              voice.busy = true;
                              voice.started = true;
                            },
                            [&voice] { voice.busy = false; }});
}

void SpeechOutput::InitSpeech() {
  // A released voice never answers its text: nobody may wait for it.
  builtIn_.busy = false;
  selectedModeInfo_.reset();
  sapi4Failure_.clear();
  try {
    espeak_->Start();
  } catch (const SpeechError& error) {
    voiceAllowed_ = false;
    sapi4Failure_ = error.what();
  }
}

bool SpeechOutput::Sapi4Available() const { return espeak_->Started(); }

void SpeechOutput::SpeakAndWait(const std::string& text) {
  if (text.empty()) return;
  if (useSapi5_) {
    const Spoken spoken = SpeakWith(service_, text);
    // A text stopped by a key that the service did not answer tells nothing
    // of whether it is back.
    if (spoken == Spoken::Yes) serviceLossReported_ = false;
    if (spoken != Spoken::No) return;
    if (!serviceLossReport_) throw SpeechError(failure_);
    if (!serviceLossReported_) {
      serviceLossReported_ = true;
      serviceLossReport_();
    }
    if (Sapi4Selectable()) SpeakWith(builtIn_, text);
    return;
  }
  if (!voiceAllowed_ || espeak_->SelectedMode() == nullptr) return;
  if (SpeakWith(builtIn_, text) == Spoken::No) throw SpeechError(failure_);
}

SpeechOutput::Spoken SpeechOutput::SpeakWith(Voice& voice, const std::string& text) {
  voice.busy = true;
  voice.started = false;
  const std::uint64_t stopFailuresBefore = voice.stopFailures;
  try {
    voice.engine->Speak(text);
  } catch (const SpeechError& error) {
    voice.busy = false;
    failure_ = error.what();
    return Spoken::No;
  }
  // An engine that has lost its audio output may never start or never end a
  // text: past a generous bound for the text's length, when the engine has
  // one, the text is spoken otherwise instead of hanging.
  auto overdue = std::make_shared<bool>(false);
  {
    std::optional<AnswerAlarm> alarm;
    if (const std::optional<std::chrono::milliseconds> limit = voice.engine->TimeLimit(text.size())) {
      alarm.emplace(pump_, *limit, [flag = std::weak_ptr<bool>(overdue)] {
        if (auto alive = flag.lock()) *alive = true;
      });
    }
    while (voice.busy && !*overdue) pump_.WaitForMessages();
  }
  if (voice.busy) {
    // No stop: an engine in this state may not answer it either.
    voice.busy = false;
    failure_ = voice.engine->Name() + (voice.started ? " does not finish speaking" : " does not start speaking");
    return Spoken::No;
  }
  // A key stopped it, and the engine did not answer the stop: the player
  // wanted silence, and the next text finds out whether it is back.
  return voice.stopFailures != stopFailuresBefore ? Spoken::StoppedUnanswered : Spoken::Yes;
}

bool SpeechOutput::Sapi4Selectable() {
  if (espeak_->SelectedMode() != nullptr) return true;
  if (!espeak_->Started()) return false;
  try {
    if (!selectedModeInfo_) PickSapi4Voice("");
    SelectSapi4Voice();
  } catch (const SpeechError&) {
    return false;
  }
  return espeak_->SelectedMode() != nullptr;
}

void SpeechOutput::Stop(Voice& voice) {
  try {
    voice.engine->Stop();
  } catch (const SpeechError&) {
    ++voice.stopFailures;
    voice.busy = false;
  }
}

void SpeechOutput::StopSpeech() {
  if (useSapi5_) Stop(service_);
  // The espeak-ng voice, also when it stands in for the service; also before
  // the text's first sound: a key pressed in that moment must not be lost.
  if (speechReady_ && builtIn_.busy) Stop(builtIn_);
}

std::vector<std::string> SpeechOutput::Sapi4VoiceNames() {
  std::vector<std::string> names;
  for (const TtsModeInfo& mode : Sapi4Modes()) names.push_back(mode.modeName);
  return names;
}

std::vector<TtsModeInfo> SpeechOutput::Sapi4Modes() { return espeak_->Voices(); }

void SpeechOutput::PickSapi4Mode(std::string_view modeId) {
  if (!espeak_->Started()) return;
  for (const TtsModeInfo& mode : Sapi4Modes()) {
    if (mode.modeId == modeId) {
      selectedModeInfo_ = mode;
      return;
    }
  }
  throw SpeechError("no installed voice has the identifier " + std::string(modeId));
}

void SpeechOutput::PickSapi4Voice(std::string_view name) {
  if (!espeak_->Started()) return;
  for (const TtsModeInfo& mode : Sapi4Modes()) {
    if (name.empty() ||
        (mode.modeName.size() == name.size() && strncasecmp(mode.modeName.c_str(), name.data(), name.size()) == 0)) {
      selectedModeInfo_ = mode;
      return;
    }
  }
  if (!name.empty()) throw SpeechError("the voice \"" + std::string(name) + "\" is not installed");
}

void SpeechOutput::PickSapi4VoiceAt(std::size_t index) {
  if (!espeak_->Started()) return;
  const std::vector<TtsModeInfo> modes = Sapi4Modes();
  if (index >= modes.size()) throw SpeechError("there is no voice number " + std::to_string(index + 1));
  selectedModeInfo_ = modes[index];
}

void SpeechOutput::SelectSapi4Voice() {
  if (!selectedModeInfo_ || !espeak_->Started()) return;
  // The voice selected before goes, and with it the answer to its text.
  builtIn_.busy = false;
  espeak_->Select(selectedModeInfo_->modeId);
  speechReady_ = true;
}

const TtsModeInfo* SpeechOutput::SelectedVoice() const { return espeak_->SelectedMode(); }

TtsAttributes* SpeechOutput::SelectedVoiceAttributes() { return espeak_->Attributes(); }

void SpeechOutput::TuneSelectedVoice(std::string_view controlTag) { espeak_->Inject(controlTag); }

void SpeechOutput::StopSelectedVoice() { espeak_->Stop(); }

void SpeechOutput::SetUseSapi5(bool on) {
  useSapi5_ = on;
  speechReady_ = on;
}

}  // namespace sedma
