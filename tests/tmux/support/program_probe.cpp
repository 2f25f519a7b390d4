/*
 * Reads the state of a process from its files under /proc, afresh at each call. Wait decodes the
 * system call in which the process is blocked and tells the kinds of waiting apart by the number
 * of polled descriptors and the timeout. WaitsForKeys builds on it and falls back to the plain
 * sleep state when the call can't be read.
 */
#include "program_probe.hpp"

#include <sys/syscall.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace tmux {
namespace {

std::string ProcFile(pid_t pid, const char* name) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + name);
  std::stringstream contents;
  contents << in.rdbuf();
  // A file that is missing or can't be read gives an empty string, which the callers treat as "not
  // known" or "gone".
  return contents.str();
}

// The state letter of /proc/<pid>/stat, after the name in brackets (which
// may hold blanks itself).
char State(pid_t pid) {
  const std::string stat = ProcFile(pid, "stat");
  const std::size_t end = stat.rfind(')');
  // For "12 (a b) S 1" the last bracket is followed by a blank and then the S.
  return end == std::string::npos || end + 2 >= stat.size() ? '\0' : stat[end + 2];
}

bool IsPoll(long number) {
#ifdef SYS_poll
  if (number == SYS_poll) return true;
#endif
  return number == SYS_ppoll;
}

}  // namespace

bool ProgramProbe::Gone() const {
  const char state = State(pid_);
  // Z is a process that has ended but has not been reaped; X is a dead one.
  return state == '\0' || state == 'Z' || state == 'X';
}

std::optional<long long> ProgramProbe::BytesRead() const {
  std::istringstream io(ProcFile(pid_, "io"));
  std::string name;
  long long value = 0;
  while (io >> name >> value) {
    if (name == "rchar:") return value;
  }
  return std::nullopt;
}

std::optional<ProgramProbe::Waiting> ProgramProbe::Wait() const {
  // "<number> <arg1> <arg2> ..." while blocked in a call, "running" else.
  std::istringstream in(ProcFile(pid_, "syscall"));
  std::string first;
  if (!(in >> first)) return std::nullopt;
  if (first == "running") return Waiting::kNo;
  long number = 0;
  try {
    number = std::stol(first);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (!IsPoll(number)) return Waiting::kNo;
  std::string fds;
  std::string count;
  std::string timeout;
  if (!(in >> fds >> count >> timeout)) return std::nullopt;
  // The kernel prints the arguments in hexadecimal, the call's number in decimal.
  const unsigned long descriptors = std::stoul(count, nullptr, 16);
  // poll's timeout of -1 as the register holds it, or ppoll without one.
  const unsigned long long limit = std::stoull(timeout, nullptr, 16);
  // poll takes an int, so only the low 32 bits count: 0xffffffff is -1. For ppoll the argument is
  // a pointer, and null means no limit.
  const bool forever = number == SYS_ppoll ? limit == 0 : static_cast<std::int32_t>(limit) == -1;
  if (descriptors == 2) return forever ? Waiting::kForKeys : Waiting::kForMoreOfAKey;
  if (descriptors == 1) return Waiting::kWithoutKeys;
  return Waiting::kNo;
}

bool ProgramProbe::Sleeping() const {
  return State(pid_) == 'S';
}

bool ProgramProbe::WaitsForKeys() const {
  const auto wait = Wait();
  // The fallback is weaker: it accepts any interruptible sleep, not just a wait for keys.
  return wait ? *wait == Waiting::kForKeys : Sleeping();
}

}  // namespace tmux
