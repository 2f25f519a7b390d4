/*
 * Turns failed input and output into the matching program exits.
 */
#include "console/posix/host_exits.hpp"

#include <signal.h>

#include <cerrno>

namespace console::posix {

ProgramExit HungUp() {
  return EndedBySignal(SIGHUP);
}

ProgramExit WriteFailed(int error, bool at_terminal) {
  if (error == EPIPE) return EndedBySignal(SIGPIPE);
  // EIO can also come from a file, where it is an ordinary write failure.
  if (error == EIO && at_terminal) return HungUp();
  return {ExitReason::kWriteFailed, exit_status::kWriteFailed};
}

}  // namespace console::posix
