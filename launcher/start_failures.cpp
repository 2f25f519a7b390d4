/*
 * Turns an errno value into fixed text through two independent switches, one for failures before
 * the hand-over and one for a refused hand-over. Both have a default, so any value gets a message,
 * and the views point to literals that stay valid.
 */
#include "launcher/start_failures.hpp"

#include <cerrno>

namespace launcher {

std::string_view StartFailureMessage(int error) {
  switch (error) {
    case ENODEV:
      return "Device unavailable";
    case EACCES:
    case EPERM:
      return "Path/File access error";
    case EMFILE:
    case ENFILE:
      return "Too many files";
    case EISDIR:
    case ENXIO:
      return kBadFileMode;
    default:  // ENOENT, ENOTDIR, ELOOP, ENAMETOOLONG ...
      return "File not found";
  }
}

ExecFailure ExecFailureText(int error) {
  switch (error) {
    case ENOEXEC:
      return {"run-time error R6006", "- bad format on exec"};
    case E2BIG:
      return {"run-time error R6007", "- bad environment on exec"};
    default:
      return {"run-time error R6005", "- not enough memory on exec"};
  }
}

}  // namespace launcher
