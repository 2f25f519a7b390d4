#pragma once
// Installing a host's signal handlers, the same way for every host, and
// putting back what they replaced.

#include <signal.h>

#include <vector>

namespace console::posix {

// A signal's action as the host found it.
struct SavedAction {
  int signo;
  struct sigaction action;
};

// Installs `handler` for `signo` with `flags` and appends the action it
// replaces to `saved`. An ending signal (see EndingSignals) that whoever
// started the program ignores (nohup, a background job, a parent's choice)
// stays ignored.
void InstallHandler(int signo, void (*handler)(int), int flags, std::vector<SavedAction>& saved);

// Every saved action back, the last installed first; `saved` is empty after.
void RestoreActions(std::vector<SavedAction>& saved);

// For a handler: notes `signo` as one byte in the self-pipe's write end, for
// the read loop to take up. Async-signal-safe; errno is left as it was.
void NoteSignal(int wake_write_fd, int signo);

}  // namespace console::posix
