#pragma once
// Ending the process at once, from a way out that must not wait: other threads
// (the speech service's reader) may hold a stdio stream's lock for as long as
// they wait for input, so a flush of every stream could wait for ever.
#include <chrono>
#include <functional>
#include <vector>

namespace sedma {

// Work that every way out does, those that end at once and exit() included:
// removing what marks this copy as running. Tasks run once each, the last
// added first, on the GUI thread. RemoveEndTask takes back the task of the id
// that AddEndTask gave (the work was done by the ordinary way).
int AddEndTask(std::function<void()> task);
void RemoveEndTask(int id);

// Runs the end tasks, flushes the program's own stdout and stderr when their
// locks are free at once, then ends the process with status, running no exit
// handlers.
[[noreturn]] void EndProcessNow(int status);

// For the rest of the process, once everything the player keeps is saved and
// the front end's own loop has returned: the front end's stop signals end it
// as by default, and after bound it ends with status whatever it is doing. The
// platform's own shutdown that follows may wait for ever (Qt's Wayland
// display was seen waiting on its event thread).
void BoundTheShutdown(int status, std::chrono::milliseconds bound, const std::vector<int>& stopSignals);

}  // namespace sedma
