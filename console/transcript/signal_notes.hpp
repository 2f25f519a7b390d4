#pragma once
// The signals that matter to a program that writes its story as lines: Ctrl+C
// in the terminal's line mode (SIGINT, a break), and the end from outside
// (SIGTERM, SIGHUP, SIGQUIT). They are noted, not acted on in the handler,
// and the read loop takes them up. The terminal keeps its own settings, so
// there is nothing to put back when the program dies.

#include <signal.h>

#include <vector>

#include "console/posix/self_pipe.hpp"

namespace console::transcript {

class SignalNotes {
 public:
  // Installs the handlers and ignores SIGPIPE (a reader gone away shows as a
  // failed write). Only one SignalNotes may exist at a time; a second throws
  // std::logic_error.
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
  std::vector<struct sigaction> old_actions_;
};

}  // namespace console::transcript
