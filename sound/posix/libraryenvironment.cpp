// The audio libraries' environment on Linux: setenv, a configuration in
// memory, and ALSA's error handler replaced.
#include "sound/libraryenvironment.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>

#include "runtime/sharedlibrary.h"

namespace sedma {
namespace {

// ALSA's handler of its own errors, as libasound declares it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

bool WriteAll(int descriptor, const std::string& text) {
  for (std::size_t written = 0; written < text.size();) {
    const ssize_t count = ::write(descriptor, text.data() + written, text.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    written += static_cast<std::size_t>(count);
  }
  return true;
}

}  // namespace

void SetLibraryVariable(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

void UnsetLibraryVariable(const char* name) { ::unsetenv(name); }

// A file in memory, named to the library through the process's own
// /proc/self/fd: nothing is written in a folder, so no other user can plant a
// link at its name, and a killed run leaves nothing behind.
PrivateConfiguration::PrivateConfiguration(const std::string& text) {
  descriptor_ = ::memfd_create("sedma-openal.conf", MFD_CLOEXEC);
  if (descriptor_ < 0) return;
  if (!WriteAll(descriptor_, text)) {
    ::close(descriptor_);
    descriptor_ = -1;
    return;
  }
  path_ = "/proc/self/fd/" + std::to_string(descriptor_);
}

PrivateConfiguration::~PrivateConfiguration() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

void QuietAlsa() {
  // Looked up rather than linked: OpenAL Soft may play without ALSA.
  const SharedLibrary alsa = SharedLibrary::Open("libasound.so.2");
  using SetHandler = int (*)(AlsaErrorHandler);
  if (auto set = reinterpret_cast<SetHandler>(alsa.Symbol("snd_lib_error_set_handler"))) set(IgnoreAlsaError);
}

}  // namespace sedma
