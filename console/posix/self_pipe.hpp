#pragma once
// The self-pipe of a host's signal handlers: a handler writes the signal's
// number into it as one byte, and the read loop, which polls the pipe beside
// its input, wakes up and takes the signals up outside the handler.

#include <vector>

namespace console::posix {

class SelfPipe {
 public:
  // Both ends non-blocking, closed on exec and numbered `lowest_fd` or more:
  // with standard input or output closed, the pipe would get their number and
  // pose as the keyboard or the screen. Throws std::system_error.
  explicit SelfPipe(int lowest_fd);
  ~SelfPipe();
  SelfPipe(const SelfPipe&) = delete;
  SelfPipe& operator=(const SelfPipe&) = delete;

  int read_fd() const { return read_; }
  int write_fd() const { return write_; }
  // The signals written since the last call, oldest first; a signal that came
  // many times before the call may be listed once for each time.
  std::vector<int> Take();

 private:
  int read_ = -1;
  int write_ = -1;
};

}  // namespace console::posix
