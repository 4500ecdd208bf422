// The end tasks that every way out runs, and the way out at once over the
// platform's own end (device/processend.h).
#include "device/endprocess.h"

#include <cstdlib>
#include <utility>

#include "device/processend.h"

namespace sedma {
namespace {

struct EndTask {
  int id;
  std::function<void()> work;
};

std::vector<EndTask>& EndTasks() {
  static std::vector<EndTask> tasks;
  return tasks;
}

void RunEndTasks() {
  // Taken out first: a task that ends the process (or exit() inside one)
  // does not run the others twice.
  std::vector<EndTask> tasks = std::move(EndTasks());
  EndTasks().clear();
  for (auto task = tasks.rbegin(); task != tasks.rend(); ++task) task->work();
}

}  // namespace

int AddEndTask(std::function<void()> task) {
  static int lastId = 0;
  static bool atExit = false;
  EndTasks();  // made before the handler is registered: destroyed after it runs
  if (!atExit) {
    atExit = true;
    std::atexit(RunEndTasks);
  }
  EndTasks().push_back({++lastId, std::move(task)});
  return lastId;
}

void RemoveEndTask(int id) {
  std::vector<EndTask>& tasks = EndTasks();
  for (auto task = tasks.begin(); task != tasks.end(); ++task) {
    if (task->id == id) {
      tasks.erase(task);
      return;
    }
  }
}

void EndProcessNow(int status) {
  RunEndTasks();
  FlushStandardStreamsAndEnd(status);
}

}  // namespace sedma
