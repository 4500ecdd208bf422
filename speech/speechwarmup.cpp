#include "speech/speechwarmup.h"

#include "speech/espeak/espeakworker.h"
#include "speech/espeak/ttsenum.h"

namespace sedma {

SpeechWarmUp::SpeechWarmUp()
    : done_(std::async(std::launch::async, [] {
        try {
          TtsEnum::ListInAdvance(*EspeakWorker::Shared());
        } catch (...) {
          // espeak-ng that cannot start says so when it is used.
        }
      })) {}

SpeechWarmUp::~SpeechWarmUp() {
  if (done_.valid()) done_.wait();
}

}  // namespace sedma
