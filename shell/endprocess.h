#pragma once
// Ending the process at once, from a way out that must not wait: other threads
// (the speech service's reader) may hold a stdio stream's lock for as long as
// they wait for input, so a flush of every stream could wait for ever.
namespace sedma {

// Flushes the program's own stdout and stderr when their locks are free at
// once, then ends the process with status, running no exit handlers.
[[noreturn]] void EndProcessNow(int status);

}  // namespace sedma
