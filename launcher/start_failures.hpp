#pragma once
// What the player is told when the game cannot be started, from the host's
// reason (an errno value).

#include <string_view>

namespace launcher {

// A failure found while the launcher still runs: the fatal-error message.
// ENODEV: drive C: is not there; ENOENT, ENOTDIR and every cause not listed
// here: the file is not found; EACCES, EPERM: access refused; EMFILE, ENFILE:
// no free file handle; EISDIR, ENXIO (a socket, a device without a driver):
// the path names no file.
std::string_view StartFailureMessage(int error);

// The message for a path that is a device or a folder, or a file that is no
// program.
inline constexpr std::string_view kBadFileMode = "Bad file mode";

// A refusal of the hand-over itself, once the launcher has given up its
// screen: the two lines of the run-time error.
struct ExecFailure {
  std::string_view error;        // "run-time error R6005"
  std::string_view explanation;  // "- not enough memory on exec"
};

// ENOEXEC: the format; E2BIG: the environment; anything else: memory.
ExecFailure ExecFailureText(int error);

}  // namespace launcher
