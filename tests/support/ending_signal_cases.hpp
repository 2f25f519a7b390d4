#pragma once
// The signals whose default action would end the program besides the break
// (SIGINT) and the long-known SIGHUP, SIGQUIT and SIGTERM, for the tables of
// both native hosts: each must end the program with 128 + the signal, with
// the terminal as it was and the story sent, and stay ignored when whoever
// started the program ignores it.

#include <signal.h>

#include <vector>

namespace console::testing {

struct OtherEndingSignal {
  const char* name;
  int signo;
};

inline std::vector<OtherEndingSignal> OtherEndingSignals() {
  return {
      {"User1", SIGUSR1},          {"User2", SIGUSR2},        {"Alarm", SIGALRM},
      {"VirtualAlarm", SIGVTALRM}, {"Profiling", SIGPROF},    {"CpuTimeLimit", SIGXCPU},
      {"FileSizeLimit", SIGXFSZ},  {"BrokenPipe", SIGPIPE},   {"InputOutputPossible", SIGIO},
      {"PowerFailure", SIGPWR},    {"StackFault", SIGSTKFLT}, {"FirstRealTime", SIGRTMIN},
      {"LastRealTime", SIGRTMAX},
  };
}

// Every signal that ends the program: the four long-known ones and the others.
inline std::vector<int> AllEndingSignals() {
  std::vector<int> signals = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
  for (const auto& other : OtherEndingSignals()) signals.push_back(other.signo);
  return signals;
}

}  // namespace console::testing
