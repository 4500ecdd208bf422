// The loops' wait on POSIX: poll(2) over descriptors, the wake an eventfd.
#include "runtime/readywait.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace sedma {

WakeSignal::WakeSignal() {
  // Non-blocking, so that Clear returns at once when nothing was raised.
  handle_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (handle_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
}

WakeSignal::~WakeSignal() { ::close(static_cast<int>(handle_)); }

void WakeSignal::Raise() {
  std::uint64_t one = 1;
  // Raises add up in the eventfd's counter: after three of them a single read takes the 3 and
  // leaves 0, so one Clear answers them all.
  [[maybe_unused]] auto written = ::write(static_cast<int>(handle_), &one, sizeof one);
}

void WakeSignal::Clear() {
  std::uint64_t count = 0;
  [[maybe_unused]] auto got = ::read(static_cast<int>(handle_), &count, sizeof count);
}

std::vector<bool> WaitForReady(const std::vector<WaitHandle>& handles, int timeoutMs) {
  std::vector<pollfd> fds;
  fds.reserve(handles.size());
  for (WaitHandle handle : handles) fds.push_back({static_cast<int>(handle), POLLIN, 0});
  int ready = ::poll(fds.data(), fds.size(), timeoutMs);
  // A signal that interrupts the wait is no error: nothing is reported ready, as after a timeout.
  if (ready < 0 && errno != EINTR) throw std::system_error(errno, std::generic_category(), "poll");
  std::vector<bool> readable(handles.size(), false);
  if (ready <= 0) return readable;
  // poll reports hang-ups and errors unasked; left out here, they would end each wait at once with
  // nothing ready.
  for (std::size_t i = 0; i < fds.size(); ++i) readable[i] = (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
  return readable;
}

}  // namespace sedma
