#include "speech/espeak/espeaklibrary.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

#include "speech/speecherror.h"

namespace sedma {
namespace {

// The name the package's shared library dependency gives it.
constexpr const char* kLibraryName = "libespeak-ng.so.1";

template <typename Function>
void Find(void* library, const char* name, Function& function, std::string& missing) {
  function = reinterpret_cast<Function>(::dlsym(library, name));
  if (function == nullptr && missing.empty()) missing = name;
}

EspeakLibrary Open() {
  // Local: its symbols stay out of the search of every other library.
  void* library = ::dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* reason = ::dlerror();
    throw SpeechError(std::string("espeak-ng cannot be loaded: ") + (reason != nullptr ? reason : kLibraryName));
  }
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
      api = Open();
    } catch (const SpeechError& error) {
      failure = error.what();
    }
  });
  if (!failure.empty()) throw SpeechError(failure);
  return api;
}

}  // namespace sedma
