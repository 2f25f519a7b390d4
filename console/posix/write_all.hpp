#pragma once
// Writing a host's bytes out whole, and the ends of a program that come from
// its input and output rather than from the program.

#include <signal.h>

#include <string_view>

#include "console/devices.hpp"

namespace console::posix {

// Writes all of `bytes`, through interruptions and a descriptor that someone
// made non-blocking. 0 when everything is written; otherwise the errno of the
// write that failed (EPIPE, EIO, ENOSPC, EBADF and the like).
[[nodiscard]] int WriteAll(int fd, std::string_view bytes);

inline ProgramExit EndOfInput() {
  return {ExitReason::kEndOfInput, exit_status::kEndOfInput};
}

// A terminal that has gone away has hung up on us, whether its SIGHUP or its
// silence arrives first.
inline ProgramExit HungUp() {
  return {ExitReason::kSignal, 128 + SIGHUP};
}

// How a write that failed with `error` ends the program. A reader gone away
// (EPIPE) ends it as a broken pipe ends any filter, with SIGPIPE's status,
// and a terminal gone away (EIO at `at_terminal`) has hung up; whatever else
// it was (a full disk, a closed output) is a failure of its own, for the run
// function to report.
ProgramExit WriteFailed(int error, bool at_terminal);

}  // namespace console::posix
