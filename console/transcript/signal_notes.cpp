#include "console/transcript/signal_notes.hpp"

#include <signal.h>
#include <unistd.h>

#include <stdexcept>

#include "console/posix/ending_signals.hpp"
#include "console/posix/signal_handlers.hpp"

namespace console::transcript {
namespace {

// The write end of the self-pipe, for the handler: a handler gets nothing but
// the signal number, so this is the one value the process shares. -1 while no
// SignalNotes exists.
volatile sig_atomic_t wake_write_fd = -1;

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
  // A signal that whoever started us ignores (nohup, a background job) stays
  // ignored. A reader gone away ends the program the same way whether its
  // SIGPIPE or its failed write is seen first.
  for (const int signo : posix::EndingSignals()) {
    posix::InstallHandler(signo, OnSignal, SA_RESTART, old_actions_);
  }
  entered_ = true;
}

void SignalNotes::Leave() {
  if (!entered_) return;
  posix::RestoreActions(old_actions_);
  entered_ = false;
}

std::vector<int> SignalNotes::Take() {
  return wake_.Take();
}

}  // namespace console::transcript
