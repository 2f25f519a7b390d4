// How long the launcher and the game take from exec to their first frame on
// an 80 x 25 pseudo terminal, and how much memory they hold at their peak,
// each against a trivial C program started the same way.
//
//   startup_bench [--rounds N] [--json]
//
// The memory figure from wait4 (ru_maxrss) also counts what the child still
// shared with this bench between fork and exec, so the bench stays small;
// for the launcher and the game the program's own peak (VmHWM) is read just
// before they are ended. The game's peak is also taken over the whole long
// way, played key by key on the pseudo terminal.

#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/long_way_answers.hpp"
#include "tests/support/pseudo_terminal.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kWarmUpRounds = 3;
constexpr int kDefaultRounds = 50;
// The first frame is what has come once the output has been this quiet: the
// next one waits for a key. Timed rounds then just count its bytes.
constexpr auto kQuiet = 300ms;
constexpr auto kFrameTimeout = 2s;
constexpr auto kEndTimeout = 2s;
constexpr int kMemoryKeys = 5;
constexpr auto kKeyGap = 50ms;

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string ErrnoText(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

struct Ended {
  int status = 0;
  long max_rss_kib = 0;
};

// One start of a program on a fresh pseudo terminal, as a player's terminal
// would start it: its own session, the terminal as its controlling one.
class Run {
 public:
  explicit Run(const std::string& path) {
    const int slave = terminal_.slave();
    char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
    started_ = Clock::now();
    pid_ = fork();
    if (pid_ == 0) {
      // Only async-signal-safe calls between fork and exec.
      setsid();
      ioctl(slave, TIOCSCTTY, 0);
      for (int fd = 0; fd < 3; ++fd) dup2(slave, fd);
      execv(argv[0], argv);
      _exit(127);
    }
    terminal_.CloseSlave();  // the master reads EIO once the program is gone
    if (pid_ < 0) throw Failure(ErrnoText("fork"));
  }

  ~Run() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  Clock::time_point started() const { return started_; }
  std::size_t received() const { return received_; }
  bool closed() const { return closed_; }
  // The program shows the cursor while it asks, and hides it at a key wait.
  bool cursor_visible() const { return cursor_visible_; }

  // Whether `bytes` in all had come before the deadline.
  bool ReadUntil(std::size_t bytes, Clock::time_point deadline) {
    while (received_ < bytes) {
      if (!ReadSome(deadline - Clock::now())) return false;
    }
    return true;
  }

  // Until the output has been quiet for `quiet`, the program has closed the
  // terminal, or the deadline has passed.
  void ReadUntilQuiet(Clock::duration quiet, Clock::time_point deadline) {
    while (Clock::now() < deadline && ReadSome(std::min(quiet, deadline - Clock::now()))) {
    }
  }

  void Send(std::string_view keys) {
    if (write(terminal_.master(), keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
      throw Failure(ErrnoText("key to the program"));
    }
  }

  // The resident peak that the program's own memory has reached so far.
  long HighWaterKib() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
    }
    return 0;
  }

  pid_t pid() const { return pid_; }
  // The caller has reaped the program.
  void Forget() { pid_ = -1; }

  // SIGTERM, then what the program writes on its way out, then its end.
  Ended Stop() {
    kill(pid_, SIGTERM);
    ReadUntilQuiet(kEndTimeout, Clock::now() + kEndTimeout);
    if (!closed_)
      throw Failure("still running " + std::to_string(kEndTimeout.count()) + " s after SIGTERM");
    int status = 0;
    rusage usage{};
    if (wait4(pid_, &status, 0, &usage) != pid_) throw Failure(ErrnoText("wait4"));
    pid_ = -1;
    return {status, usage.ru_maxrss};
  }

 private:
  // False when nothing came within `timeout` or the terminal is closed.
  bool ReadSome(Clock::duration timeout) {
    if (closed_) return false;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(timeout).count();
    pollfd in{terminal_.master(), POLLIN, 0};
    const int n = poll(&in, 1, static_cast<int>(std::max<decltype(ms)>(ms, 0)));
    if (n < 0 && errno == EINTR) return true;
    if (n <= 0) return false;
    char buffer[16384];
    const ssize_t got = read(terminal_.master(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) return true;
    if (got <= 0) {
      closed_ = true;  // EIO: every descriptor of the slave side is closed
      return false;
    }
    received_ += static_cast<std::size_t>(got);
    NoteCursor(std::string_view(buffer, static_cast<std::size_t>(got)));
    return true;
  }

  // The last show or hide of the cursor, which may straddle two reads.
  void NoteCursor(std::string_view bytes) {
    constexpr std::string_view kShow = "\x1b[?25h";
    constexpr std::string_view kHide = "\x1b[?25l";
    const std::string seen = tail_ + std::string(bytes);
    const auto show = seen.rfind(kShow);
    const auto hide = seen.rfind(kHide);
    if (show != std::string::npos || hide != std::string::npos) {
      cursor_visible_ = hide == std::string::npos || (show != std::string::npos && show > hide);
    }
    tail_ = seen.substr(seen.size() - std::min(seen.size(), kShow.size() - 1));
  }

  support::PseudoTerminal terminal_{25, 80};
  pid_t pid_ = -1;
  Clock::time_point started_;
  std::size_t received_ = 0;
  bool closed_ = false;
  bool cursor_visible_ = false;
  std::string tail_;
};

struct Program {
  Program(std::string name, std::string path, bool trivial = false)
      : name(std::move(name)), path(std::move(path)), trivial(trivial) {}

  std::string name;
  std::string path;
  bool trivial;                 // ends on its own, with 0
  std::size_t frame_bytes = 0;  // from the first warm-up round
  std::vector<double> micros;
  long max_rss_kib = 0;
  long own_peak_kib = 0;
  long long_way_peak_kib = 0;  // the game only
};

// The launcher and the game end with 128 + SIGTERM; the trivial program may
// have ended by itself first.
void CheckEnd(const Program& program, int status) {
  const bool by_itself = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM;
  const bool terminated = WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM;
  if (program.trivial ? (by_itself || killed) : terminated) return;
  throw Failure(program.name + ": unexpected wait status " + std::to_string(status));
}

void FindFrameSize(Program& program) {
  Run run(program.path);
  run.ReadUntilQuiet(kQuiet, Clock::now() + kFrameTimeout + kQuiet);
  program.frame_bytes = run.received();
  if (program.frame_bytes == 0) throw Failure(program.name + ": no first frame");
  CheckEnd(program, run.Stop().status);
}

double TimeFirstFrame(const Program& program) {
  Run run(program.path);
  if (!run.ReadUntil(program.frame_bytes, run.started() + kFrameTimeout)) {
    throw Failure(program.name + ": first frame incomplete after " +
                  std::to_string(kFrameTimeout.count()) + " s (" + std::to_string(run.received()) +
                  " of " + std::to_string(program.frame_bytes) + " bytes)");
  }
  const std::chrono::duration<double, std::micro> elapsed = Clock::now() - run.started();
  CheckEnd(program, run.Stop().status);
  return elapsed.count();
}

// The peak of a short visit: the first frame, then a few keys.
void MeasureMemory(Program& program) {
  Run run(program.path);
  if (!run.ReadUntil(program.frame_bytes, run.started() + kFrameTimeout)) {
    throw Failure(program.name + ": no first frame for the memory run");
  }
  if (!program.trivial) {
    for (int i = 0; i < kMemoryKeys; ++i) {
      run.Send(" ");
      run.ReadUntilQuiet(kKeyGap, Clock::now() + kKeyGap);
    }
    program.own_peak_kib = run.HighWaterKib();
  }
  const Ended end = run.Stop();
  CheckEnd(program, end.status);
  program.max_rss_kib = end.max_rss_kib;
}

// The long way, as a player types it: the next answer whenever the program
// asks, a space at every key wait, each once the program has gone quiet.
void MeasureLongWay(Program& game) {
  constexpr auto kSettle = 30ms;
  constexpr int kMostKeys = 2000;
  const std::vector<std::string> answers = game::testing::LongWayAnswers();
  std::size_t answered = 0;
  Run run(game.path);
  for (int key = 0; !run.closed(); ++key) {
    run.ReadUntilQuiet(kSettle, Clock::now() + kFrameTimeout);
    if (run.closed()) break;
    if (key > kMostKeys) throw Failure("the long way did not end");
    game.long_way_peak_kib = std::max(game.long_way_peak_kib, run.HighWaterKib());
    if (run.cursor_visible() && answered < answers.size()) {
      run.Send(answers[answered++] + "\r");
    } else {
      run.Send(" ");
    }
  }
  int status = 0;
  if (waitpid(run.pid(), &status, 0) != run.pid() || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0 || answered != answers.size()) {
    throw Failure("the long way did not end as a finished game");
  }
  run.Forget();
}

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  const auto rank = static_cast<std::size_t>(std::ceil(fraction * values.size()));
  return values[std::max<std::size_t>(rank, 1) - 1];
}

void PrintTable(const std::vector<Program>& programs, int rounds) {
  const double base = Percentile(programs.front().micros, 0.5);
  std::printf("exec to first frame on an 80x25 pty, TERM=xterm-256color, %d rounds\n", rounds);
  std::printf("%-9s %11s %10s %10s %9s %11s %12s\n", "program", "frame bytes", "median us",
              "p90 us", "x trivial", "maxrss KiB", "own peak KiB");
  for (const Program& p : programs) {
    const double median = Percentile(p.micros, 0.5);
    std::printf("%-9s %11zu %10.0f %10.0f %9.2f %11ld ", p.name.c_str(), p.frame_bytes, median,
                Percentile(p.micros, 0.9), median / base, p.max_rss_kib);
    if (p.trivial) {
      std::printf("%12s\n", "-");
    } else {
      std::printf("%12ld\n", p.own_peak_kib);
    }
  }
  std::printf("maxrss: ru_maxrss from wait4; own peak: VmHWM just before SIGTERM\n");
  std::printf("game's own peak over the whole long way: %ld KiB\n",
              programs.back().long_way_peak_kib);
}

void PrintJson(const std::vector<Program>& programs, int rounds) {
  const double base = Percentile(programs.front().micros, 0.5);
  std::printf("{\"rounds\": %d, \"programs\": [", rounds);
  for (std::size_t i = 0; i < programs.size(); ++i) {
    const Program& p = programs[i];
    const double median = Percentile(p.micros, 0.5);
    std::printf(
        "%s\n  {\"name\": \"%s\", \"frame_bytes\": %zu, \"median_us\": %.1f, \"p90_us\": %.1f, "
        "\"ratio_to_trivial\": %.3f, \"max_rss_kib\": %ld, \"own_peak_kib\": %s, "
        "\"long_way_peak_kib\": %s}",
        i == 0 ? "" : ",", p.name.c_str(), p.frame_bytes, median, Percentile(p.micros, 0.9),
        median / base, p.max_rss_kib, p.trivial ? "null" : std::to_string(p.own_peak_kib).c_str(),
        p.long_way_peak_kib ? std::to_string(p.long_way_peak_kib).c_str() : "null");
  }
  std::printf("\n]}\n");
}

}  // namespace

int main(int argc, char* argv[]) {
  int rounds = kDefaultRounds;
  bool json = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--json") {
      json = true;
    } else if (arg == "--rounds" && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: %s [--rounds N] [--json]\n", argv[0]);
      return 2;
    }
  }
  // The terminal of a player without true colour; the children inherit it.
  setenv("TERM", "xterm-256color", 1);
  unsetenv("COLORTERM");

  std::vector<Program> programs;
  programs.emplace_back("trivial", TRIVIAL_PROGRAM, true);
  programs.emplace_back("launcher", BRIMHOLT_LAUNCHER);
  programs.emplace_back("game", BRIMHOLT_GAME);
  try {
    for (Program& p : programs) FindFrameSize(p);
    // Interleaved, so that a slow spell of the machine hits all three alike.
    for (int round = 0; round < kWarmUpRounds + rounds; ++round) {
      for (Program& p : programs) {
        const double micros = TimeFirstFrame(p);
        if (round >= kWarmUpRounds) p.micros.push_back(micros);
      }
    }
    for (Program& p : programs) MeasureMemory(p);
    MeasureLongWay(programs.back());
  } catch (const Failure& failure) {
    std::fprintf(stderr, "startup_bench: %s\n", failure.what());
    return 1;
  }
  if (json) {
    PrintJson(programs, rounds);
  } else {
    PrintTable(programs, rounds);
  }
  return 0;
}
