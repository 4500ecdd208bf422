#pragma once
// The errors that end a command or the program. Every error text of this
// program is UTF-8, whatever type carries it: paths and the system's reasons
// come that way, and a fragment of device text (CP1250) is converted where the
// message is composed. The front ends convert only where they show it.
#include <stdexcept>
#include <string>

namespace sedma {

// An error that ends the running program: shown to the user, then the host goes
// back to idle (or, in a one-shot front end, exits with a failure status).
class RunError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An error after which the whole application must end: the host shows the
// message and terminates the process.
class FatalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace sedma
