#pragma once
// The signals whose default action ends the program without it being at
// fault (a crash is another matter): from outside (kill, a hang-up, Ctrl+C),
// from a limit (CPU time, file size, a timer), from a reader gone away. Both
// native hosts note them for their read loop, which ends the program with
// 128 + the signal once the terminal is as the player had it again.

#include <vector>

namespace console::posix {

// HUP, INT, QUIT, TERM, USR1, USR2, ALRM, VTALRM, PROF, XCPU, XFSZ, PIPE,
// and IO (also called POLL), PWR and STKFLT where the system has them, then
// the real-time signals SIGRTMIN to SIGRTMAX.
std::vector<int> EndingSignals();
bool IsEndingSignal(int signo);

}  // namespace console::posix
