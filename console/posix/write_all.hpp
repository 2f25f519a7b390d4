#pragma once
// Writing a host's bytes out whole, and the ends of a program that come from
// its input and output rather than from the program.

#include <signal.h>

#include <string_view>

#include "console/devices.hpp"

namespace console::posix {

// Writes all of `bytes`, through interruptions and a descriptor that someone
// made non-blocking. False when nobody reads any more (EPIPE, EIO, a full
// disk and the like).
bool WriteAll(int fd, std::string_view bytes);

inline ProgramExit EndOfInput() {
  return {ExitReason::kEndOfInput, exit_status::kEndOfInput};
}

// A terminal that has gone away has hung up on us, whether its SIGHUP or its
// silence arrives first.
inline ProgramExit HungUp() {
  return {ExitReason::kSignal, 128 + SIGHUP};
}

}  // namespace console::posix
