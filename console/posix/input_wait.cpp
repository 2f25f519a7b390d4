#include "console/posix/input_wait.hpp"

#include <poll.h>

#include <cerrno>
#include <chrono>
#include <system_error>

#include "console/host.hpp"

namespace console::posix {
namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

InputWait::InputWait(int input_fd, const SignalWatch* signals)
    : input_fd_(input_fd), wake_fd_(signals ? signals->wake_fd() : -1) {}

Woken InputWait::ForInput(int timeout_ms) const {
  return Wait(true, timeout_ms);
}

Woken InputWait::ForSignal(int timeout_ms) const {
  return Wait(false, timeout_ms);
}

void InputWait::Pause(const std::function<void()>& take_up) const {
  const auto deadline = Clock::now() + kReportPause;
  for (;;) {
    take_up();
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return;
    ForSignal(static_cast<int>(left));
  }
}

// Only the descriptors that count are given to poll: what a program waits
// for shows in its call (the tests of the built programs look there).
Woken InputWait::Wait(bool with_input, int timeout_ms) const {
  pollfd fds[2];
  nfds_t count = 0;
  if (wake_fd_ >= 0) fds[count++] = {wake_fd_, POLLIN, 0};
  const nfds_t input = count;
  if (with_input) fds[count++] = {input_fd_, POLLIN, 0};
  const int n = poll(fds, count, timeout_ms);
  if (n < 0 && errno != EINTR) throw std::system_error(errno, std::generic_category(), "poll");
  if (n == 0) return {Woken::By::kTime};
  if (n < 0 || (wake_fd_ >= 0 && fds[0].revents != 0)) return {Woken::By::kSignal};
  return {Woken::By::kInput, fds[input].revents};
}

}  // namespace console::posix
