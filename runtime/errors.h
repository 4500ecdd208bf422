#pragma once
#include <stdexcept>
#include <string>

// Messages are device text (CP1250), like everything the device shows.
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
