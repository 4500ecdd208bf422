#pragma once
// The installed voices of espeak-ng as modes: the program's languages first
// (Czech, Slovak, English), then the rest in espeak-ng's order. MBROLA voices
// are listed only when their voice data is installed.
#include <cstddef>
#include <memory>
#include <vector>

#include "speech/ttsmodeinfo.h"

namespace sedma {

class AudioDestination;
class EspeakWorker;
class TtsCentral;

class TtsEnum {
 public:
  // Throws SpeechError when espeak-ng cannot be initialised.
  TtsEnum();
  // Queues a listing of the voices on the worker, made before anyone asks:
  // the first enumerator takes it when no enumerator has listed them yet.
  static void ListInAdvance(EspeakWorker& worker);
  ~TtsEnum();

  // The next Next returns the first mode.
  void Reset() { cursor_ = 0; }
  // Fills mode with the next one; false after the last.
  bool Next(TtsModeInfo& mode);
  // A central object of the mode that plays to the destination; throws
  // SpeechError for a mode that is not installed.
  std::unique_ptr<TtsCentral> Select(const std::string& modeId, AudioDestination& destination);

 private:
  std::shared_ptr<EspeakWorker> worker_;
  std::vector<TtsModeInfo> modes_;
  std::size_t cursor_ = 0;
};

}  // namespace sedma
