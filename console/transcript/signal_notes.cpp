#include "console/transcript/signal_notes.hpp"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>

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

}  // namespace

// The self-pipe stands above standard input, output and error.
SignalNotes::SignalNotes() : wake_(STDERR_FILENO + 1) {
  if (wake_write_fd != -1) throw std::logic_error("the signals are already noted elsewhere");
  wake_write_fd = wake_.write_fd();
  Enter();
}

SignalNotes::~SignalNotes() {
  Leave();
  wake_write_fd = -1;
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
  return wake_.Take();
}

}  // namespace console::transcript
