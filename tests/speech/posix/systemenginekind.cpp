// The speech service as the contract tests take it: only beside a private
// one, which with-speech-dispatcher.sh starts.
#include <cstdlib>

#include "speech/service/servicevoice.h"
#include "systemenginekind.h"

namespace sedma {

EngineKind SystemEngineKind() {
  return {"service", [](EventLoop& loop, test::LoopbackRecorder&) { return std::make_unique<ServiceVoice>(loop); },
          [] {
            return std::getenv("SEDMA_SPEECHD_PID") == nullptr
                       ? std::string("no private speech service: run through with-speech-dispatcher.sh")
                       : std::string();
          }};
}

}  // namespace sedma
