#pragma once
// A library opened at run time and its functions looked up by name, for what
// the program uses only when it is there (espeak-ng, ALSA's error handler).
// The library's file name is the caller's: each system names it its own way.
#include <string>

namespace sedma {

class SharedLibrary {
 public:
  // Loads the library with all its symbols bound now and kept out of the
  // search of every other library. Returns one that is not Loaded, with the
  // loader's reason in reason (when given), when it cannot be loaded. A
  // loaded library is never unloaded: its users keep it, and the threads it
  // may start, for the life of the process.
  static SharedLibrary Open(const std::string& fileName, std::string* reason = nullptr);

  bool Loaded() const { return handle_ != nullptr; }
  // The function or object of that name, or null when the library has none.
  void* Symbol(const char* name) const;

 private:
  void* handle_ = nullptr;
};

}  // namespace sedma
