#pragma once
// The signals that matter to a program that writes its story as lines: Ctrl+C
// in the terminal's line mode (SIGINT, a break), and the other ending signals
// (SIGTERM, SIGHUP, SIGUSR1 ..., see EndingSignals). They are noted, not acted
// on in the handler, and the read loop takes them up, so that the story is
// sent whole before the program ends. The terminal keeps its own settings.

#include <vector>

#include "console/posix/self_pipe.hpp"
#include "console/posix/signal_handlers.hpp"

namespace console::transcript {

class SignalNotes {
 public:
  // Installs the handlers. Only one SignalNotes may exist at a time; a second
  // throws std::logic_error.
  SignalNotes();
  ~SignalNotes();
  SignalNotes(const SignalNotes&) = delete;
  SignalNotes& operator=(const SignalNotes&) = delete;

  // The dispositions back as they were (before another program is started in
  // this one's place), and installed again. Both idempotent.
  void Leave();
  void Enter();

  // Readable when a signal has been noted.
  int wake_fd() const { return wake_.read_fd(); }
  // The signals noted since the last call, oldest first.
  std::vector<int> Take();

 private:
  posix::SelfPipe wake_;
  bool entered_ = false;
  std::vector<posix::SavedAction> old_actions_;
};

}  // namespace console::transcript
