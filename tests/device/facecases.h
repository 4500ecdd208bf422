#pragma once
// The cases both front ends must meet alike, run against the window (TForm1)
// and the terminal (TerminalFace with its audio set-up): a Start with a sound
// card that failed at start-up, under either engine, and a speech service that
// cannot be reached over several texts.
#include <string>
#include <vector>

#include "runtime/cp1250.h"

namespace sedma::test {

struct EngineCase {
  const char* name;
  bool speechService;  // the speech service chosen, else the espeak-ng voice
};

inline const std::vector<EngineCase>& EngineCases() {
  static const std::vector<EngineCase> cases = {{"espeak-ng chosen", false}, {"speech service chosen", true}};
  return cases;
}

// Where the speech service cannot be reached: libspeechd fails at once.
constexpr const char* kNoServiceAddress = "unix_socket:/nonexistent/socket";

// Texts said one after the other while the service is lost (code page 1250).
inline std::vector<std::string> TextsWhileTheServiceIsLost() {
  return {Cp("Dobrý den."), Cp("Karty jsou rozdány."), Cp("Hraješ ty.")};
}

}  // namespace sedma::test
