#include "console/transcript/signal_notes.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace console::transcript {
namespace {

// The write end of the self-pipe, for the handler: a handler gets nothing but
// the signal number, so this is the one value the process shares. -1 while no
// SignalNotes exists.
volatile sig_atomic_t wake_write_fd = -1;

constexpr std::array kNoted = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void OnSignal(int signo) {
  const int saved_errno = errno;
  const auto byte = static_cast<unsigned char>(signo);
  if (write(wake_write_fd, &byte, 1) < 0) {
    // The pipe is full of earlier signals: the read loop wakes anyway.
  }
  errno = saved_errno;
}

// A descriptor of 0, 1 or 2 (one of them was closed when we started) would
// pose as the keyboard or the story: it moves above them.
int AboveStandardFds(int fd) {
  if (fd > STDERR_FILENO) return fd;
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  close(fd);
  return moved;
}

}  // namespace

SignalNotes::SignalNotes() {
  if (wake_write_fd != -1) throw std::logic_error("the signals are already noted elsewhere");
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
    throw std::system_error(errno, std::generic_category(), "self-pipe");
  }
  wake_read_ = AboveStandardFds(fds[0]);
  wake_write_ = AboveStandardFds(fds[1]);
  if (wake_read_ < 0 || wake_write_ < 0) {
    const int error = errno;
    if (wake_read_ >= 0) close(wake_read_);
    if (wake_write_ >= 0) close(wake_write_);
    throw std::system_error(error, std::generic_category(), "self-pipe");
  }
  wake_write_fd = wake_write_;
  Enter();
}

SignalNotes::~SignalNotes() {
  Leave();
  wake_write_fd = -1;
  close(wake_read_);
  close(wake_write_);
}

void SignalNotes::Enter() {
  if (entered_) return;
  old_actions_.clear();
  for (const int signo : kNoted) {
    struct sigaction previous {};
    sigaction(signo, nullptr, &previous);
    // A signal that whoever started us ignores (nohup, a background job)
    // stays ignored.
    struct sigaction action {};
    action.sa_handler = previous.sa_handler == SIG_IGN ? SIG_IGN : OnSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(signo, &action, nullptr);
    old_actions_.push_back(previous);
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction previous {};
  sigaction(SIGPIPE, &ignore, &previous);
  old_actions_.push_back(previous);
  entered_ = true;
}

void SignalNotes::Leave() {
  if (!entered_) return;
  for (std::size_t i = 0; i < kNoted.size(); ++i) sigaction(kNoted[i], &old_actions_[i], nullptr);
  sigaction(SIGPIPE, &old_actions_.back(), nullptr);
  entered_ = false;
}

std::vector<int> SignalNotes::Take() {
  std::vector<int> signals;
  unsigned char bytes[64];
  for (;;) {
    const ssize_t n = read(wake_read_, bytes, sizeof bytes);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    signals.insert(signals.end(), bytes, bytes + n);
  }
  return signals;
}

}  // namespace console::transcript
