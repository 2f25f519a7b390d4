#include "console/posix/ending_signals.hpp"

#include <signal.h>

#include <algorithm>
#include <array>

namespace console::posix {
namespace {

// The real-time signals are numbered only at run time (the C library keeps
// the lowest for itself), so they are not in this list.
constexpr std::array kNamedEndingSignals = {
    SIGHUP,    SIGINT,    SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2,
    SIGALRM,   SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPIPE,
#ifdef SIGIO
    SIGIO,  // SIGPOLL is the same signal
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

bool IsRealTime(int signo) {
  return signo >= SIGRTMIN && signo <= SIGRTMAX;
}

}  // namespace

std::vector<int> EndingSignals() {
  std::vector<int> signals(kNamedEndingSignals.begin(), kNamedEndingSignals.end());
  for (int signo = SIGRTMIN; signo <= SIGRTMAX; ++signo) signals.push_back(signo);
  return signals;
}

bool IsEndingSignal(int signo) {
  return IsRealTime(signo) || std::find(kNamedEndingSignals.begin(), kNamedEndingSignals.end(),
                                        signo) != kNamedEndingSignals.end();
}

}  // namespace console::posix
