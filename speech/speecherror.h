#pragma once
// A failing call of a speech engine: the caller's handler stops and the error
// is reported, as for any other failing operation of the program.
#include <stdexcept>

namespace sedma {

class SpeechError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace sedma
