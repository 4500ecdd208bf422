// SAPI 5 as the contract tests take it: wherever its Speak speaks. Under
// Wine, whose Speak only answers E_NOTIMPL, its cases are skipped, saying so.
#include "systemenginekind.h"
#include "sapi5probe.h"
#include "speech/sapi5/sapi5voice.h"

namespace sedma {

EngineKind SystemEngineKind() {
  return {"sapi5", [](EventLoop& loop, test::LoopbackRecorder&) { return std::make_unique<Sapi5Voice>(loop); },
          test::SapiSpeakIsAStub};
}

}  // namespace sedma
