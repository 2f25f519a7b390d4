#pragma once
// The player's terminal settings and the signals that reach the program: the
// one place that changes the settings, and that puts them back on every way
// out (normal end, break, an outside signal, a crash).

#include <string_view>
#include <vector>

#include "console/posix/self_pipe.hpp"
#include "console/posix/signal_handlers.hpp"

namespace console::terminal {

class RawMode {
 public:
  // Saves the settings of `in_fd` and, if it is a terminal, switches it to
  // raw mode: no echo, no line editing, every key (Ctrl+C, Ctrl+Z, Ctrl+S ...)
  // arrives as its byte, Enter as CR. Installs the signal handlers either way.
  // Only one RawMode may exist at a time; a second throws std::logic_error.
  RawMode(int in_fd, int out_fd);
  ~RawMode();
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;

  // The settings and the signal dispositions back as they were. Idempotent.
  void Leave();
  // Raw mode and handlers again after Leave (another program could not be
  // started in this one's place). The settings are saved anew.
  void Enter();

  // The terminal is in raw mode now.
  bool raw() const { return raw_; }

  // Readable when a signal has been noted.
  int wake_fd() const { return wake_.read_fd(); }
  // The signals noted since the last call, oldest first; a signal that came
  // many times before the call may be listed once for each time.
  std::vector<int> TakeSignals();

  // Written to the output if the program crashes or is stopped from outside
  // (kill -TSTP), before the settings come back; at most 512 bytes.
  void SetRestoreBytes(std::string_view bytes);

 private:
  int in_fd_;
  int out_fd_;
  posix::SelfPipe wake_;
  bool entered_ = false;
  bool raw_ = false;
  std::vector<posix::SavedAction> old_actions_;  // as found by Enter
};

}  // namespace console::terminal
