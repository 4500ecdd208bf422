#pragma once
// The environment as the audio libraries read it at their first call, and
// the pieces of their setup that each system does its own way: a
// configuration file only this process reads, and ALSA's own error lines.
#include <string>

namespace sedma {

// Sets (the value in UTF-8) or removes a variable of the process's
// environment, where the libraries' getenv sees it.
void SetLibraryVariable(const char* name, const std::string& value);
void UnsetLibraryVariable(const char* name);

// A configuration file that only this process reads, named by Path() (empty
// when it could not be made); it is gone when the object goes.
class PrivateConfiguration {
 public:
  explicit PrivateConfiguration(const std::string& text);
  ~PrivateConfiguration();
  PrivateConfiguration(const PrivateConfiguration&) = delete;
  PrivateConfiguration& operator=(const PrivateConfiguration&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  int descriptor_ = -1;
};

// Keeps ALSA from printing its own errors where it is the sound's road.
void QuietAlsa();

}  // namespace sedma
