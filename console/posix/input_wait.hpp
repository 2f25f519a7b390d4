#pragma once
// How a native host's keyboard waits: for its input, for a signal (on the
// self-pipe of its SignalWatch) and for the end of a time, in one poll, so
// that whichever comes first ends the wait.

#include <functional>

#include "console/posix/signal_watch.hpp"

namespace console::posix {

// What ended a wait.
struct Woken {
  enum class By {
    kTime,    // the time ran out
    kSignal,  // a handler ran; what it noted is for SignalWatch::TakeUp
    kInput,   // the input has something to say: see `events`
  };
  By by;
  short events = 0;  // the input's (POLLIN, POLLHUP ...), with kInput
};

class InputWait {
 public:
  static constexpr int kForever = -1;

  // Without `signals` (a host under test) only the input and the time
  // end a wait.
  InputWait(int input_fd, const SignalWatch* signals);

  // Up to `timeout_ms` milliseconds, 0 for a look, or kForever.
  Woken ForInput(int timeout_ms) const;
  // The same with the input left alone: only a signal or the time end it.
  Woken ForSignal(int timeout_ms) const;
  // The short pause before the end report. What comes in meanwhile waits in
  // the input; `take_up` takes up the signals noted, as they come and before
  // the pause starts.
  void Pause(const std::function<void()>& take_up) const;

 private:
  Woken Wait(bool with_input, int timeout_ms) const;

  int input_fd_;
  int wake_fd_;  // -1 without signals
};

}  // namespace console::posix
