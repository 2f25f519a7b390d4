#pragma once
// The signals that reach a native host's read loop: the ending signals (see
// EndingSignals), Ctrl+C among them, and whichever others the host redraws
// after. A handler only notes its signal in the self-pipe; the read loop,
// which waits on the pipe beside its input (see InputWait), takes them up, so
// that the program ends only once the host has put everything back.

#include <vector>

#include "console/posix/self_pipe.hpp"
#include "console/posix/signal_handlers.hpp"

namespace console::posix {

// The signals noted since the last look, as the read loop acts on them.
struct NotedSignals {
  int breaks = 0;       // SIGINT: Ctrl+C in the terminal's line mode, or from outside
  bool redraw = false;  // one of the host's redraw signals came
  int end_signal = 0;   // the first other ending signal (SIGTERM, SIGHUP ...); 0 for none
};

class SignalWatch {
 public:
  // Installs the handlers: for the ending signals, of which those that
  // whoever started the program ignores stay ignored, and for
  // `redraw_signals`, which are the host's to handle regardless.
  // `in_handler`, when given, runs in every one of these handlers before the
  // signal is noted, and so keeps to async-signal-safe functions. The
  // self-pipe is numbered `lowest_fd` or more (see SelfPipe). Only one
  // SignalWatch may exist at a time; a second throws std::logic_error.
  explicit SignalWatch(int lowest_fd, std::vector<int> redraw_signals = {},
                       void (*in_handler)(int) = nullptr);
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // The dispositions back as they were (before another program is started
  // in this one's place), and the handlers installed again. Both idempotent.
  void Leave();
  void Enter();

  // Readable when a signal has been noted.
  int wake_fd() const { return wake_.read_fd(); }
  NotedSignals TakeUp();

 private:
  SelfPipe wake_;
  std::vector<int> redraw_signals_;
  bool entered_ = false;
  std::vector<SavedAction> old_actions_;  // as found by Enter
};

}  // namespace console::posix
