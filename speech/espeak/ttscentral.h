#pragma once
// The engine of one selected voice. Text is queued and synthesised on the
// synthesis thread; the sound plays on the program's audio device; AudioStart
// and AudioStop reach the registered sinks on the main thread. Failing calls
// throw SpeechError.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "speech/espeak/notifysinkinterface.h"
#include "speech/espeak/ttsattributes.h"
#include "speech/ttsmodeinfo.h"

namespace sedma {

class AudioDestination;
class CentralCore;
class EspeakWorker;

class TtsCentral {
 public:
  TtsCentral(std::shared_ptr<EspeakWorker> worker, const TtsModeInfo& mode, AudioDestination& destination);
  // Stops the voice; text still queued is dropped.
  ~TtsCentral();
  TtsCentral(const TtsCentral&) = delete;
  TtsCentral& operator=(const TtsCentral&) = delete;

  // Queues an 8-bit code page 1250 text and returns at once.
  void TextData(std::string_view cp1250);
  // A control tag "\Spd=N\", "\Pit=N\" or "\Vol=N\" (the volume of both
  // channels 0 to 65535, or a value above that holding left and right), for
  // the speech of now on.
  void Inject(std::string_view tag);
  // Stops at once and drops queued text; AudioStop follows.
  void AudioReset();

  // The sink must live until it is unregistered or the central is released.
  std::uint32_t Register(ITtsNotifySink* sink);
  void UnRegister(std::uint32_t key);

  TtsAttributes& Attributes() { return attributes_; }
  const TtsModeInfo& Mode() const { return mode_; }

 private:
  std::shared_ptr<EspeakWorker> worker_;
  TtsModeInfo mode_;
  std::shared_ptr<CentralCore> core_;
  TtsAttributes attributes_;
  std::uint32_t nextKey_ = 1;
};

}  // namespace sedma
