#pragma once
// Installing a host's signal handlers, the same way for every host.

#include <signal.h>

#include <vector>

namespace console::posix {

// Installs `handler` (or SIG_IGN) for `signo` with `flags` and appends the
// action it replaces to `old`, for putting it back later. An ending signal
// (SIGHUP, SIGINT, SIGQUIT, SIGTERM) that whoever started the program
// ignores (nohup, a background job) stays ignored.
void InstallHandler(int signo, void (*handler)(int), int flags, std::vector<struct sigaction>& old);

// For a handler: notes `signo` as one byte in the self-pipe's write end, for
// the read loop to take up. Async-signal-safe; errno is left as it was.
void NoteSignal(int wake_write_fd, int signo);

}  // namespace console::posix
