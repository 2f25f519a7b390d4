#include "console/posix/signal_handlers.hpp"

#include <unistd.h>

#include <cerrno>

namespace console::posix {

void InstallHandler(int signo, void (*handler)(int), int flags,
                    std::vector<struct sigaction>& old) {
  struct sigaction current {};
  sigaction(signo, nullptr, &current);
  const bool ending = signo == SIGHUP || signo == SIGINT || signo == SIGQUIT || signo == SIGTERM;
  struct sigaction action {};
  action.sa_handler = ending && current.sa_handler == SIG_IGN ? SIG_IGN : handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  struct sigaction previous {};
  sigaction(signo, &action, &previous);
  old.push_back(previous);
}

void NoteSignal(int wake_write_fd, int signo) {
  const int saved_errno = errno;
  const auto byte = static_cast<unsigned char>(signo);
  if (write(wake_write_fd, &byte, 1) < 0) {
    // The pipe is full of earlier signals: the read loop wakes anyway.
  }
  errno = saved_errno;
}

}  // namespace console::posix
