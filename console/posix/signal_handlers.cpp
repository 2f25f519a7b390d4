/*
 * Installs signal handlers while saving what they replace, restores those actions, and notes a
 * signal from within a handler.
 */
#include "console/posix/signal_handlers.hpp"

#include <unistd.h>

#include <cerrno>

#include "console/posix/ending_signals.hpp"

namespace console::posix {

void InstallHandler(int signo, void (*handler)(int), int flags, std::vector<SavedAction>& saved) {
  struct sigaction current {};
  // Only asks for the current action, so an ignored signal is recognised before anything changes.
  sigaction(signo, nullptr, &current);
  const bool stays_ignored = current.sa_handler == SIG_IGN && IsEndingSignal(signo);
  struct sigaction action {};
  action.sa_handler = stays_ignored ? SIG_IGN : handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  SavedAction previous{signo, {}};
  sigaction(signo, &action, &previous.action);
  saved.push_back(previous);
}

void RestoreActions(std::vector<SavedAction>& saved) {
  // If a signal was installed twice, its later entry holds our own handler; going backwards leaves
  // the earliest action in force.
  for (auto it = saved.rbegin(); it != saved.rend(); ++it)
    sigaction(it->signo, &it->action, nullptr);
  saved.clear();
}

void NoteSignal(int wake_write_fd, int signo) {
  // The interrupted code may be about to read errno, which the write can change.
  const int saved_errno = errno;
  const auto byte = static_cast<unsigned char>(signo);
  if (write(wake_write_fd, &byte, 1) < 0) {
    // The pipe is full of earlier signals: the read loop wakes anyway.
  }
  errno = saved_errno;
}

}  // namespace console::posix
