// The built-in voice behind the engine interface: the SAPI 4 stand-in's
// enumerator, central object and notify sink, put together as the program
// uses them.
#include "speech/espeak/espeakvoice.h"

#include "speech/espeak/audiodestination.h"
#include "speech/espeak/busyflagsink.h"
#include "speech/espeak/ttscentral.h"
#include "speech/espeak/ttsenum.h"
#include "speech/speecherror.h"

namespace sedma {

EspeakVoice::EspeakVoice(MessagePump& pump, std::function<AudioDevice*()> device)
    : pump_(pump), device_(std::move(device)) {
  // The notices are looked up at each call, so SetNotices may come after construction or replace
  // them later; an unset one is skipped.
  notifySink_ = std::make_unique<TTTSNotifySink>([this](bool busy) {
    const auto& notice = busy ? notices_.started : notices_.ended;
    if (notice) notice();
  });
}

// Members go in reverse order, notifySink_ before central_, so the central must let go of the sink
// here while it still exists.
EspeakVoice::~EspeakVoice() { Release(); }

void EspeakVoice::Start() {
  Release();
  enumerator_.reset();
  destination_ = std::make_unique<AudioDestination>(pump_, device_);
  try {
    enumerator_ = std::make_unique<TtsEnum>();
  } catch (const SpeechError&) {
    // Leaves the voice wholly unstarted: enumerator_ is already null, so Started gives false and
    // Select does nothing.
    destination_.reset();
    throw;
  }
}

void EspeakVoice::Release() {
  // The key belongs to this central's own table, so unregistering has to come before the central
  // goes.
  if (central_) central_->UnRegister(notifyKey_);
  central_.reset();
}

const TtsModeInfo* EspeakVoice::SelectedMode() const { return central_ ? &central_->Mode() : nullptr; }

TtsAttributes* EspeakVoice::Attributes() { return central_ ? &central_->Attributes() : nullptr; }

void EspeakVoice::Inject(std::string_view tag) {
  if (central_) central_->Inject(tag);
}

void EspeakVoice::Speak(const std::string& cp1250) {
  if (!central_) throw SpeechError("no espeak-ng voice is selected");
  central_->TextData(cp1250);
}

void EspeakVoice::Stop() {
  if (central_) central_->AudioReset();
}

std::vector<TtsModeInfo> EspeakVoice::Voices() {
  std::vector<TtsModeInfo> modes;
  if (!enumerator_) return modes;
  enumerator_->Reset();
  TtsModeInfo mode;
  while (enumerator_->Next(mode)) modes.push_back(mode);
  return modes;
}

void EspeakVoice::Select(std::string_view modeId) {
  if (!enumerator_) return;
  // The old voice goes first, so if the enumerator's Select throws, none is selected and Speak
  // throws.
  Release();
  central_ = enumerator_->Select(std::string(modeId), *destination_);
  notifyKey_ = central_->Register(notifySink_.get());
}

}  // namespace sedma
