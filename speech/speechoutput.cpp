#include "speech/speechoutput.h"

#include <strings.h>

#include "runtime/cp1250.h"
#include "speech/answeralarm.h"
#include "speech/audiodestination.h"
#include "speech/speecherror.h"
#include "speech/ttscentral.h"
#include "speech/ttsenum.h"
#include "speech/tttsnotifysink.h"
#include "speech/voice5.h"

namespace sedma {

SpeechOutput::SpeechOutput(MessagePump& pump, AudioDevice* device)
    : SpeechOutput(pump, std::function<AudioDevice*()>([device] { return device; })) {}

SpeechOutput::SpeechOutput(MessagePump& pump, std::function<AudioDevice*()> device)
    : pump_(pump), device_(std::move(device)) {
  notifySink_ = std::make_unique<TTTSNotifySink>([this](bool busy) {
    sapi4Busy_ = busy;
    ++sapi4Answers_;
  });
  voice5_ = std::make_unique<Voice5>(
      pump_, [this] { voice5StartStream(); }, [this] { voice5EndStream(); });
}

SpeechOutput::~SpeechOutput() { ReleaseSapi4(); }

void SpeechOutput::ReleaseSapi4() {
  // A released voice never sends its AudioStop: nobody may wait for it.
  central_.reset();
  sapi4Busy_ = false;
}

void SpeechOutput::InitSpeech() {
  ReleaseSapi4();
  enumerator_.reset();
  destination_.reset();
  selectedModeInfo_.reset();
  sapi4Failure_.clear();
  try {
    destination_ = std::make_unique<AudioDestination>(pump_, device_);
    enumerator_ = std::make_unique<TtsEnum>();
  } catch (const SpeechError& error) {
    voiceAllowed_ = false;
    enumerator_.reset();
    sapi4Failure_ = error.what();
  }
}

void SpeechOutput::SpeakAndWait(const std::string& text) {
  if (useSapi5_) {
    if (text.empty() || SpeakThroughService(text)) return;
    if (!serviceLossReport_) throw SpeechError(serviceFailure_);
    if (!serviceLossReported_) {
      serviceLossReported_ = true;
      serviceLossReport_();
    }
    if (Sapi4Selectable()) SpeakSapi4(text);
    return;
  }
  if (!voiceAllowed_ || !central_) return;
  SpeakSapi4(text);
}

bool SpeechOutput::SpeakThroughService(const std::string& text) {
  sapi5Busy_ = true;
  sapi5Started_ = false;
  const std::uint64_t stopFailuresBefore = serviceStopFailures_;
  try {
    voice5_->Speak(Cp1250ToUtf8(text), SVSFlagsAsync);
  } catch (const SpeechError& error) {
    sapi5Busy_ = false;
    serviceFailure_ = error.what();
    return false;
  }
  // A service that has lost its audio output may never start or never end a
  // text: past a generous bound for the text's length, the text is spoken
  // otherwise instead of hanging.
  auto overdue = std::make_shared<bool>(false);
  {
    std::weak_ptr<bool> flag = overdue;
    AnswerAlarm alarm(pump_, ServiceTimeLimit(text.size()), [flag] {
      if (auto alive = flag.lock()) *alive = true;
    });
    while (sapi5Busy_ && !*overdue) pump_.WaitForMessages();
  }
  if (sapi5Busy_) {
    // No purge: a service in this state may not answer the command either.
    sapi5Busy_ = false;
    serviceFailure_ = sapi5Started_ ? "the speech service (speech-dispatcher) does not finish speaking"
                                    : "the speech service (speech-dispatcher) does not start speaking";
    return false;
  }
  // A key stopped it, and the service did not answer the stop: the player
  // wanted silence, and the next text finds out whether it is back.
  if (serviceStopFailures_ != stopFailuresBefore) return true;
  serviceLossReported_ = false;
  return true;
}

bool SpeechOutput::Sapi4Selectable() {
  if (central_) return true;
  if (!enumerator_) return false;
  try {
    if (!selectedModeInfo_) PickSapi4Voice("");
    SelectSapi4Voice();
  } catch (const SpeechError&) {
    return false;
  }
  return central_ != nullptr;
}

void SpeechOutput::SpeakSapi4(const std::string& text) {
  if (text.empty()) return;
  const std::uint64_t answersBefore = sapi4Answers_;
  central_->TextData(text);
  sapi4Awaited_ = true;
  pump_.ProcessMessages();
  // The voice answers every text (AudioStart, or AudioStop when it gave no
  // sound or was reset) a fraction of a millisecond later, which one pass over
  // the queue may just miss: wait for the answer, then for the end.
  while (sapi4Awaited_ && sapi4Answers_ == answersBefore) pump_.WaitForMessages();
  sapi4Awaited_ = false;
  while (sapi4Busy_) pump_.WaitForMessages();
}

void SpeechOutput::StopSpeech() {
  if (useSapi5_ && voice5_->Connected()) {
    try {
      voice5_->Speak("", SVSFPurgeBeforeSpeak);
    } catch (const SpeechError&) {
      ++serviceStopFailures_;
      sapi5Busy_ = false;
    }
  }
  // The espeak-ng voice, also when it stands in for the service. Also before
  // the text's AudioStart has come: a key pressed in that moment must not be
  // lost.
  if (speechReady_ && central_ && (sapi4Busy_ || sapi4Awaited_)) central_->AudioReset();
}

std::vector<std::string> SpeechOutput::Sapi4VoiceNames() {
  std::vector<std::string> names;
  for (const TtsModeInfo& mode : Sapi4Modes()) names.push_back(mode.modeName);
  return names;
}

std::vector<TtsModeInfo> SpeechOutput::Sapi4Modes() {
  std::vector<TtsModeInfo> modes;
  if (!enumerator_) return modes;
  enumerator_->Reset();
  TtsModeInfo mode;
  while (enumerator_->Next(mode)) modes.push_back(mode);
  return modes;
}

void SpeechOutput::PickSapi4Mode(std::string_view modeId) {
  if (!enumerator_) return;
  for (const TtsModeInfo& mode : Sapi4Modes()) {
    if (mode.modeId == modeId) {
      selectedModeInfo_ = mode;
      return;
    }
  }
  throw SpeechError("no installed voice has the identifier " + std::string(modeId));
}

void SpeechOutput::PickSapi4Voice(std::string_view name) {
  if (!enumerator_) return;
  enumerator_->Reset();
  TtsModeInfo mode;
  while (enumerator_->Next(mode)) {
    if (name.empty() || (mode.modeName.size() == name.size() &&
                         strncasecmp(mode.modeName.c_str(), name.data(), name.size()) == 0)) {
      selectedModeInfo_ = mode;
      return;
    }
  }
  if (!name.empty()) throw SpeechError("the voice \"" + std::string(name) + "\" is not installed");
}

void SpeechOutput::PickSapi4VoiceAt(std::size_t index) {
  if (!enumerator_) return;
  enumerator_->Reset();
  TtsModeInfo mode;
  for (std::size_t fetched = 0; fetched <= index; ++fetched) {
    if (!enumerator_->Next(mode)) throw SpeechError("there is no voice number " + std::to_string(index + 1));
  }
  selectedModeInfo_ = mode;
}

void SpeechOutput::SelectSapi4Voice() {
  if (!selectedModeInfo_ || !enumerator_) return;
  if (speechReady_ && central_) central_->UnRegister(notifyKey_);
  ReleaseSapi4();
  central_ = enumerator_->Select(selectedModeInfo_->modeId, *destination_);
  speechReady_ = true;
  notifyKey_ = central_->Register(notifySink_.get());
}

void SpeechOutput::SetUseSapi5(bool on) {
  useSapi5_ = on;
  speechReady_ = on;
}

}  // namespace sedma
