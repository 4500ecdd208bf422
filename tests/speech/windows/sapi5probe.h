#pragma once
// Whether SAPI 5 speaks on this system at all: Wine's SAPI lists a voice but
// answers every text with E_NOTIMPL, and what the tests can show there is
// the program's way with a voice that cannot speak.
#include <windows.h>

#include <string>

#include "runtime/cp1250.h"
#include "runtime/eventloop.h"
#include "speech/sapi5/sapi5voice.h"
#include "speech/speecherror.h"

namespace sedma::test {

// Empty when SAPI takes a text; otherwise why not, when it is E_NOTIMPL,
// with what the engine said. Any other failure is no reason to skip: it is
// left to the cases, which then fail.
inline std::string SapiSpeakIsAStub() {
  static const std::string reason = [] {
    EventLoop loop;
    Sapi5Voice voice(loop);
    try {
      voice.Speak(Cp("Zkouška."));
      voice.Stop();
    } catch (const SpeechError& error) {
      if (voice.LastFailure() == E_NOTIMPL) {
        return "SAPI 5 cannot speak on this system: it answers E_NOTIMPL (" + std::string(error.what()) +
               "), as Wine's SAPI, whose Speak is a stub, does";
      }
    }
    return std::string();
  }();
  return reason;
}

}  // namespace sedma::test
