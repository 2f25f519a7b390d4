#pragma once
// The player's terminal settings: the one place that changes them, and that
// puts them back on every way out: the normal end, and also a crash or a stop
// from outside, whose handlers are installed here. The signals that end the
// program or ask for a redraw are a SignalWatch's.

#include <string_view>
#include <vector>

#include "console/posix/signal_handlers.hpp"

namespace console::terminal {

class RawMode {
 public:
  // Saves the settings of `in_fd` and, if it is a terminal, switches it to
  // raw mode: no echo, no line editing, every key (Ctrl+C, Ctrl+Z, Ctrl+S ...)
  // arrives as its byte, Enter as CR. Installs the crash and stop handlers
  // either way. Only one RawMode may exist at a time; a second throws
  // std::logic_error.
  RawMode(int in_fd, int out_fd);
  ~RawMode();
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;

  // The settings and the crash and stop dispositions back as they were.
  // Idempotent.
  void Leave();
  // Raw mode and handlers again after Leave (another program could not be
  // started in this one's place). The settings are saved anew.
  void Enter();

  // The terminal is in raw mode now.
  bool raw() const { return raw_; }

  // Written to the output if the program crashes or is stopped from outside
  // (kill -TSTP), before the settings come back; at most 512 bytes.
  void SetRestoreBytes(std::string_view bytes);

  // For the handler of SIGCONT (see SignalWatch): back from a stop, raw mode
  // again, for whoever had the terminal meanwhile set it their way; nothing
  // for any other signal. Async-signal-safe.
  static void BackFromStop(int signo);

 private:
  int in_fd_;
  int out_fd_;
  bool entered_ = false;
  bool raw_ = false;
  std::vector<posix::SavedAction> old_actions_;  // as found by Enter
};

}  // namespace console::terminal
