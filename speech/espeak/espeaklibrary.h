#pragma once
// espeak-ng, opened at its first use (on the voice's own thread) instead of at
// the program's start: the library and the dozen sound libraries behind it
// would otherwise be loaded, and searched by every later symbol lookup, before
// the window shows.
#include <espeak-ng/speak_lib.h>

namespace sedma {

struct EspeakLibrary {
  decltype(&espeak_Initialize) Initialize;
  decltype(&espeak_Info) Info;
  decltype(&espeak_ListVoices) ListVoices;
  decltype(&espeak_SetVoiceByName) SetVoiceByName;
  decltype(&espeak_SetParameter) SetParameter;
  decltype(&espeak_SetSynthCallback) SetSynthCallback;
  decltype(&espeak_Synth) Synth;
};

// Opens the library once, from any thread. Throws SpeechError, with the
// loader's reason, when it or one of its functions is missing.
const EspeakLibrary& Espeak();

}  // namespace sedma
