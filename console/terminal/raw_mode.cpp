#include "console/terminal/raw_mode.hpp"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "console/posix/signal_handlers.hpp"

namespace console::terminal {
namespace {

using posix::InstallHandler;

// What the signal handlers must reach. A handler is called with nothing but
// the signal number, so this is the one record the whole process shares; it
// is filled in before any handler is installed and only one RawMode uses it.
struct HandlerReach {
  bool in_use = false;  // a RawMode exists
  int in_fd = -1;
  int out_fd = -1;
  termios saved{};
  termios raw{};
  volatile sig_atomic_t raw_active = 0;
  std::array<char, 512> restore_bytes{};
  volatile sig_atomic_t restore_length = 0;
};
HandlerReach reach;

// The program is dying: put the terminal back, then die the same way.
constexpr std::array kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

// The handlers and everything they call keep to async-signal-safe functions.
void WriteFromHandler(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t n = write(fd, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
}

void RestoreFromHandler() {
  if (reach.restore_length > 0) {
    WriteFromHandler(reach.out_fd, reach.restore_bytes.data(),
                     static_cast<std::size_t>(reach.restore_length));
  }
  // TCSANOW: a dying program must not wait for the output to drain, and
  // unlike TCSAFLUSH it leaves the keys typed ahead for the shell.
  if (reach.raw_active) tcsetattr(reach.in_fd, TCSANOW, &reach.saved);
}

void OnCrash(int signo) {
  RestoreFromHandler();
  // SA_RESETHAND has put the default action back and SA_NODEFER lets the
  // signal act at once: the process ends as it would have without us.
  raise(signo);
}

// The signals that stop the program: Ctrl+Z's, and a job control's stop
// of a program that reads or sets the terminal out of turn.
constexpr std::array kStopSignals = {SIGTSTP, SIGTTIN, SIGTTOU};

// Another group of processes has the terminal in its foreground. A terminal
// that is nobody's controlling terminal has none, and takes our settings.
bool InTheBackground(int fd) {
  const pid_t foreground = tcgetpgrp(fd);
  return foreground > 0 && foreground != getpgrp();
}

// Stopped from outside: the shell gets its terminal back while we sleep.
// A program stopped in the background has no terminal to give back: touching
// it there would only stop it again.
void OnStop(int signo) {
  const int saved_errno = errno;
  if (!InTheBackground(reach.in_fd)) RestoreFromHandler();
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction ours {};
  sigaction(signo, &stop, &ours);
  sigset_t mask;
  sigemptyset(&mask);
  sigaddset(&mask, signo);
  sigprocmask(SIG_UNBLOCK, &mask, nullptr);
  raise(signo);  // sleeps here until SIGCONT, which notes the redraw
  sigaction(signo, &ours, nullptr);
  if (reach.raw_active && !InTheBackground(reach.in_fd)) {
    tcsetattr(reach.in_fd, TCSANOW, &reach.raw);
  }
  errno = saved_errno;
}

// Fully raw: the frames reach the terminal byte for byte (a line feed is a
// line feed, not a carriage return as well).
termios MakeRaw(termios settings) {
  settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  settings.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  settings.c_cflag |= CS8;
  // One byte is enough for a read; whether one is there, poll decides.
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  return settings;
}

// TCSADRAIN, never TCSAFLUSH: keys typed ahead must survive the switch.
bool SetSettings(int fd, const termios& settings) {
  while (tcsetattr(fd, TCSADRAIN, &settings) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

}  // namespace

RawMode::RawMode(int in_fd, int out_fd) : in_fd_(in_fd), out_fd_(out_fd) {
  if (reach.in_use) throw std::logic_error("the terminal is already in use");
  reach.in_use = true;
  reach.in_fd = in_fd_;
  reach.out_fd = out_fd_;
  reach.restore_length = 0;
  Enter();
}

RawMode::~RawMode() {
  Leave();
  reach.restore_length = 0;
  reach.in_use = false;
}

void RawMode::Enter() {
  if (entered_) return;
  termios saved{};
  const bool terminal = isatty(in_fd_) && tcgetattr(in_fd_, &saved) == 0;
  if (terminal) {
    reach.saved = saved;
    reach.raw = MakeRaw(saved);
    reach.raw_active = 1;
  }
  // Handlers first, so that no moment passes in raw mode without them.
  for (const int signo : kCrashSignals) {
    InstallHandler(signo, OnCrash, SA_RESETHAND | SA_NODEFER, old_actions_);
  }
  for (const int signo : kStopSignals) {
    // Whoever ignores a stop for us (a job that must never stop) keeps it so.
    struct sigaction current {};
    sigaction(signo, nullptr, &current);
    if (current.sa_handler == SIG_IGN) continue;
    InstallHandler(signo, OnStop, SA_RESTART | SA_NODEFER, old_actions_);
  }
  raw_ = terminal && SetSettings(in_fd_, reach.raw);
  reach.raw_active = raw_ ? 1 : 0;
  entered_ = true;
}

void RawMode::Leave() {
  if (!entered_) return;
  // Cleared first, so that a SIGCONT arriving now cannot switch back to raw.
  reach.raw_active = 0;
  if (raw_) SetSettings(in_fd_, reach.saved);
  posix::RestoreActions(old_actions_);
  raw_ = false;
  entered_ = false;
}

void RawMode::SetRestoreBytes(std::string_view bytes) {
  reach.restore_length = 0;
  const std::size_t length = std::min(bytes.size(), reach.restore_bytes.size());
  std::memcpy(reach.restore_bytes.data(), bytes.data(), length);
  reach.restore_length = static_cast<sig_atomic_t>(length);
}

void RawMode::BackFromStop(int signo) {
  if (signo != SIGCONT || !reach.raw_active) return;
  const int saved_errno = errno;
  tcsetattr(reach.in_fd, TCSANOW, &reach.raw);
  errno = saved_errno;
}

}  // namespace console::terminal
