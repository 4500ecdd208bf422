/*
 * Loads espeak-ng at run time and hands out a table of its functions. The first call of Espeak
 * runs Open, which loads the library and lets Find look up each function; later calls get the same
 * table or the same SpeechError. The outcome sits in function-local statics behind a once flag, so
 * threads that call together wait for one load.
 */
#include "speech/espeak/espeaklibrary.h"

#include <mutex>
#include <string>

#include "runtime/sharedlibrary.h"
#include "speech/espeak/espeakfolders.h"
#include "speech/speecherror.h"

namespace sedma {
namespace {

template <typename Function>
void Find(const SharedLibrary& library, const char* name, Function& function, std::string& missing) {
  function = reinterpret_cast<Function>(library.Symbol(name));
  // Only the first missing name is kept for the message; the lookups after it still run.
  if (function == nullptr && missing.empty()) missing = name;
}

EspeakLibrary Open() {
  std::string reason;
  const SharedLibrary library = SharedLibrary::Open(EspeakLibraryName(), &reason);
  if (!library.Loaded()) throw SpeechError("espeak-ng cannot be loaded: " + reason);
  EspeakLibrary api{};
  std::string missing;
  Find(library, "espeak_Initialize", api.Initialize, missing);
  Find(library, "espeak_Info", api.Info, missing);
  Find(library, "espeak_ListVoices", api.ListVoices, missing);
  Find(library, "espeak_SetVoiceByName", api.SetVoiceByName, missing);
  Find(library, "espeak_SetParameter", api.SetParameter, missing);
  Find(library, "espeak_SetSynthCallback", api.SetSynthCallback, missing);
  Find(library, "espeak_Synth", api.Synth, missing);
  // Never closed: espeak-ng's threads live as long as the process.
  if (!missing.empty()) throw SpeechError("espeak-ng cannot be loaded: " + missing + " is missing");
  return api;
}

}  // namespace

const EspeakLibrary& Espeak() {
  // A failure is kept: each later use reports it again without retrying.
  static std::once_flag once;
  static EspeakLibrary api{};
  static std::string failure;
  std::call_once(once, [] {
    try {
      // Assigned only when Open returns, so a failure leaves no half-filled table.
      api = Open();
    } catch (const SpeechError& error) {
      failure = error.what();
    }
  });
  if (!failure.empty()) throw SpeechError(failure);
  return api;
}

}  // namespace sedma
