#include "device/endprocess.h"

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <thread>
#include <utility>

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
  for (std::FILE* stream : {stdout, stderr}) {
    // A stream another thread is writing to is left as it is: ending matters more.
    if (::ftrylockfile(stream) == 0) {
      ::fflush_unlocked(stream);
      ::funlockfile(stream);
    }
  }
  std::_Exit(status);
}

void BoundTheShutdown(int status, std::chrono::milliseconds bound, const std::vector<int>& stopSignals) {
  sigset_t stops;
  sigemptyset(&stops);
  for (int signalNumber : stopSignals) {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(signalNumber, &byDefault, nullptr);
    sigaddset(&stops, signalNumber);
  }
  ::pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
  // Nothing is left to save or remove that the next start would miss: the
  // lock is the kernel's, and a stale socket is taken over.
  std::thread([status, bound] {
    std::this_thread::sleep_for(bound);
    std::_Exit(status);
  }).detach();
}

}  // namespace sedma
