#pragma once
// How a program ends: the reasons, their exit statuses, and ProgramExit,
// which carries them to main.

namespace console {

enum class ExitReason {
  kNormal,       // EndProgram
  kFatal,        // FatalStop
  kBreak,        // Ctrl+C or Ctrl+Break while an answer was typed
  kEndOfInput,   // no more keys: the keys piped in have ended
  kSignal,       // ended from outside (SIGTERM, SIGHUP), the terminal hung up, a broken pipe
  kWriteFailed,  // the output could not be written (a full disk, a closed output)
};

namespace exit_status {
constexpr int kNormal = 0;
constexpr int kFatal = 255;
constexpr int kBreak = 130;
constexpr int kEndOfInput = 1;
constexpr int kWriteFailed = 74;  // the traditional status of an input/output error
}  // namespace exit_status

// Thrown to end a program: main catches it and returns its status, and the
// terminal is restored on the way there.
struct ProgramExit {
  ExitReason reason;
  int status;
};

// No key can ever come: the keys piped in have ended.
constexpr ProgramExit EndOfInput() {
  return {ExitReason::kEndOfInput, exit_status::kEndOfInput};
}

// Ended by signal `signo`, with the status a shell gives a program that a
// signal ended.
constexpr ProgramExit EndedBySignal(int signo) {
  return {ExitReason::kSignal, 128 + signo};
}

}  // namespace console
