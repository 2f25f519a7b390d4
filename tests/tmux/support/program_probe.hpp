#pragma once
// What a program in the window is doing, read from /proc: how many bytes it
// has read, what it waits for, whether it is still there. Reading this
// instead of guessing from the screen tells exactly when the program has
// taken every key sent to it and sits waiting for the next one.

#include <sys/types.h>

#include <optional>

namespace tmux {

class ProgramProbe {
 public:
  explicit ProgramProbe(pid_t pid) : pid_(pid) {}

  // Ended: no such process any more, or one that only waits to be reaped.
  bool Gone() const;
  // All the bytes that the process has read from any file (rchar).
  std::optional<long long> BytesRead() const;

  enum class Waiting {
    kNo,             // running, or blocked elsewhere
    kForKeys,        // in poll on its keyboard and its signal pipe, for as long as it takes
    kForMoreOfAKey,  // the same, but only for a while: a key begun (a lone ESC) is pending
    kWithoutKeys     // in poll on its signal pipe alone (a pause, a window too small)
  };
  // Nothing when the kernel does not tell which call the process is blocked
  // in; then only Sleeping() is known.
  std::optional<Waiting> Wait() const;
  bool Sleeping() const;
  // Waiting for keys as far as the kernel tells: in poll for them, or asleep.
  bool WaitsForKeys() const;

 private:
  pid_t pid_;
};

}  // namespace tmux
