#include "console/transcript/signal_notes.hpp"

#include <unistd.h>

#include <array>
#include <stdexcept>

#include "console/posix/signal_handlers.hpp"

namespace console::transcript {
namespace {

// The write end of the self-pipe, for the handler: a handler gets nothing but
// the signal number, so this is the one value the process shares. -1 while no
// SignalNotes exists.
volatile sig_atomic_t wake_write_fd = -1;

constexpr std::array kNoted = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void OnSignal(int signo) {
  posix::NoteSignal(wake_write_fd, signo);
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
  // A signal that whoever started us ignores (nohup, a background job) stays
  // ignored; a reader gone away shows as a failed write.
  for (const int signo : kNoted) posix::InstallHandler(signo, OnSignal, SA_RESTART, old_actions_);
  posix::InstallHandler(SIGPIPE, SIG_IGN, 0, old_actions_);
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
