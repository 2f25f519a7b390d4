#include "console/posix/signal_watch.hpp"

#include <signal.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "console/posix/ending_signals.hpp"

namespace console::posix {
namespace {

// What the handler must reach. A handler is called with nothing but the
// signal number, so this is the one record the process shares; it is filled
// in before any handler is installed and only one SignalWatch uses it.
struct HandlerReach {
  volatile sig_atomic_t wake_fd = -1;  // write end of the self-pipe; -1 while no watch exists
  void (*in_handler)(int) = nullptr;
};
HandlerReach reach;

void OnNotedSignal(int signo) {
  if (reach.in_handler) reach.in_handler(signo);
  NoteSignal(reach.wake_fd, signo);
}

}  // namespace

SignalWatch::SignalWatch(int lowest_fd, std::vector<int> redraw_signals, void (*in_handler)(int))
    : wake_(lowest_fd), redraw_signals_(std::move(redraw_signals)) {
  if (reach.wake_fd != -1) throw std::logic_error("the signals are already watched elsewhere");
  reach.in_handler = in_handler;
  reach.wake_fd = wake_.write_fd();
  Enter();
}

SignalWatch::~SignalWatch() {
  Leave();
  reach.wake_fd = -1;
  reach.in_handler = nullptr;
}

void SignalWatch::Enter() {
  if (entered_) return;
  // The end from outside (SIGPIPE among it: a reader gone away ends the
  // program the same way whether its signal or its failed write is seen
  // first) ends the read loop, never the process, so that the host puts
  // everything back on the way out.
  for (const int signo : EndingSignals()) {
    InstallHandler(signo, OnNotedSignal, SA_RESTART, old_actions_);
  }
  for (const int signo : redraw_signals_) {
    InstallHandler(signo, OnNotedSignal, SA_RESTART, old_actions_);
  }
  entered_ = true;
}

void SignalWatch::Leave() {
  if (!entered_) return;
  RestoreActions(old_actions_);
  entered_ = false;
}

NotedSignals SignalWatch::TakeUp() {
  NotedSignals noted;
  for (const int signo : wake_.Take()) {
    if (std::find(redraw_signals_.begin(), redraw_signals_.end(), signo) != redraw_signals_.end()) {
      noted.redraw = true;
    } else if (signo == SIGINT) {
      ++noted.breaks;
    } else if (noted.end_signal == 0) {
      noted.end_signal = signo;
    }
  }
  return noted;
}

}  // namespace console::posix
