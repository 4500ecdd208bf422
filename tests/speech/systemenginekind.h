#pragma once
// An engine as the contract tests take it, and the system's own speech among
// them: what makes it, and why it cannot be tried here when it cannot.
#include <functional>
#include <memory>
#include <string>

#include "loopbackrecorder.h"
#include "runtime/eventloop.h"
#include "speech/speechengine.h"

namespace sedma {

struct EngineKind {
  std::string name;
  std::function<std::unique_ptr<SpeechEngine>(EventLoop&, test::LoopbackRecorder&)> make;
  // Why the engine cannot be tried in this run (empty when it can); none
  // for an engine that can always be tried.
  std::function<std::string()> skipReason;
};

EngineKind SystemEngineKind();

}  // namespace sedma
