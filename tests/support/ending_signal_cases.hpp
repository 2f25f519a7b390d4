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

}  // namespace console::testing
