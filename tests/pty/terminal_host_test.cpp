// The terminal layer on a pseudo terminal of the test's own: raw mode in and
// out, keys and type-ahead, the signals, the end of input, the small-window
// notice and the way back after a crash.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "console/console.hpp"
#include "console/terminal/renderer.hpp"
#include "console/terminal/terminal.hpp"
#include "tests/support/ending_signal_cases.hpp"
#include "tests/support/pseudo_terminal.hpp"

namespace {

using console::ExitReason;
using console::Key;
using console::KeyKind;
using console::ProgramExit;
using console::terminal::ColourMode;
using console::terminal::Terminal;
using support::PseudoTerminal;
using support::SameSettings;
using namespace std::chrono_literals;

constexpr std::string_view kPasteOn = "\x1b[?2004h";
constexpr std::string_view kPasteOff = "\x1b[?2004l";

std::string Restore() {
  return console::terminal::Renderer(ColourMode::kStandard16).Restore();
}

// How a read ended: the key, or the program's end.
struct Read {
  std::optional<Key> key;
  std::optional<ProgramExit> exit;
};

const console::Screen kBlank;

// A key wait's key, with `screen` shown.
Key NextKey(Terminal& terminal, const console::Screen& screen = kBlank,
            console::CursorShape cursor = console::CursorShape::kHidden) {
  return terminal.ReadKey(console::Read{console::ReadKind::kKeyWait, screen, cursor});
}

Read ReadOne(Terminal& terminal, const console::Screen& screen = kBlank,
             console::CursorShape cursor = console::CursorShape::kHidden) {
  try {
    return {NextKey(terminal, screen, cursor), std::nullopt};
  } catch (const ProgramExit& end) {
    return {std::nullopt, end};
  }
}

// A read that has to wait, as the console's reads do when the player has
// typed nothing: the terminal presents the frame before it waits. Once
// `text` has come, a key ends the wait. Where `text` starts, or npos.
std::size_t WaitingRead(Terminal& terminal, PseudoTerminal& pty, std::string_view text,
                        const console::Screen& screen, console::CursorShape cursor,
                        std::size_t from = 0) {
  auto read = std::async(std::launch::async, [&] { return ReadOne(terminal, screen, cursor); });
  const auto at = pty.WaitForOutput(text, from);
  pty.Type(" ");
  read.wait();
  return at;
}

class TerminalOnPty : public ::testing::Test {
 protected:
  PseudoTerminal pty;
  const termios before = pty.Settings();
};

TEST_F(TerminalOnPty, RawModeWhileRunningAndThePlayersSettingsAfter) {
  {
    Terminal terminal(pty.slave(), pty.slave(), ColourMode::kStandard16);
    const termios raw = pty.Settings();
    struct Flag {
      const char* name;
      tcflag_t termios::*field;
      tcflag_t bits;
    };
    for (const Flag& off : {
             Flag{"ECHO", &termios::c_lflag, ECHO},
             Flag{"ICANON", &termios::c_lflag, ICANON},
             Flag{"ISIG", &termios::c_lflag, ISIG},
             Flag{"IEXTEN", &termios::c_lflag, IEXTEN},
             Flag{"IXON", &termios::c_iflag, IXON},
             Flag{"ICRNL", &termios::c_iflag, ICRNL},
             Flag{"OPOST", &termios::c_oflag, OPOST},
         }) {
      EXPECT_EQ(raw.*off.field & off.bits, 0u) << off.name << " is still on";
    }
    EXPECT_EQ(raw.c_cc[VMIN], 1);
    EXPECT_TRUE(terminal.IsTerminal());
    EXPECT_TRUE(terminal.output_is_terminal());
  }
  EXPECT_TRUE(SameSettings(pty.Settings(), before));
}

TEST_F(TerminalOnPty, KeysThatWouldStopOrInterruptArriveAsTheirBytes) {
  Terminal terminal(pty.slave(), pty.slave(), ColourMode::kStandard16);
  // Ctrl+C, Ctrl+Z, Ctrl+\, Ctrl+S, Ctrl+Q, Ctrl+V, Enter (a CR, not a LF)
  pty.Type("\x03\x1a\x1c\x13\x11\x16\r");
  for (const char letter : {'C', 'Z', '\\', 'S', 'Q', 'V'}) {
    EXPECT_EQ(NextKey(terminal), Key::Ctrl(letter)) << letter;
  }
  EXPECT_EQ(NextKey(terminal), Key::Named(KeyKind::kEnter)) << "the CR";
}

TEST_F(TerminalOnPty, KeysTypedBeforeTheStartAreNotLost) {
  pty.Type("ab");
  Terminal terminal(pty.slave(), pty.slave(), ColourMode::kStandard16);
  pty.Type("c");  // what a lost "ab" would give at once
  ASSERT_EQ(NextKey(terminal), Key::Char('a'));
  ASSERT_EQ(NextKey(terminal), Key::Char('b'));
  EXPECT_EQ(NextKey(terminal), Key::Char('c'));
}

TEST_F(TerminalOnPty, ALoneEscapeIsTheEscapeKeyAndASequenceIsOneKey) {
  Terminal terminal(pty.slave(), pty.slave(), ColourMode::kStandard16);
  pty.Type("\x1b");
  EXPECT_EQ(NextKey(terminal), Key::Named(KeyKind::kEscape));
  pty.Type("\x1b[Dü");
  EXPECT_EQ(NextKey(terminal), Key::Named(KeyKind::kLeft));
  EXPECT_EQ(NextKey(terminal), Key::Char(U'ü'));
}

TEST_F(TerminalOnPty, DiscardDropsQueuedKeysAndKeysWaitingInTheTerminal) {
  Terminal terminal(pty.slave(), pty.slave(), ColourMode::kStandard16);
  pty.Type("abc");
  EXPECT_EQ(NextKey(terminal), Key::Char('a'));
  pty.Type("def");
  ASSERT_TRUE(pty.WaitReadable());
  terminal.DiscardTypeAhead();
  pty.Type("g");
  EXPECT_EQ(NextKey(terminal), Key::Char('g'));
}

TEST_F(TerminalOnPty, ThePauseTakesNoKey) {
  Terminal terminal(pty.slave(), pty.slave(), ColourMode::kStandard16);
  pty.Type("k");
  terminal.Pause(kBlank);
  EXPECT_EQ(NextKey(terminal), Key::Char('k'));
}

// Signals that end the program from outside, noted by the handler and turned
// into the program's end by the next read, typed keys or not.
struct EndingSignal {
  int signo;
  int status;
  bool during_pause;
};

class EndingSignals : public TerminalOnPty, public ::testing::WithParamInterface<EndingSignal> {};

TEST_P(EndingSignals, EndTheProgramAndRestoreTheTerminal) {
  const EndingSignal& param = GetParam();
  signal(param.signo, SIG_DFL);  // not ignored by whoever started the test
  std::optional<ProgramExit> exit;
  {
    Terminal terminal(pty.slave(), pty.slave(), ColourMode::kStandard16);
    pty.Type("x");
    raise(param.signo);
    try {
      if (param.during_pause) terminal.Pause(kBlank);
      NextKey(terminal);
    } catch (const ProgramExit& end) {
      exit = end;
    }
  }
  ASSERT_TRUE(exit.has_value());
  EXPECT_EQ(exit->reason, ExitReason::kSignal);
  EXPECT_EQ(exit->status, param.status);
  EXPECT_TRUE(SameSettings(pty.Settings(), before));
  struct sigaction now {};
  sigaction(param.signo, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL) << "the handler stays after the end";
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignals,
                         ::testing::Values(EndingSignal{SIGTERM, 143, false},
                                           EndingSignal{SIGHUP, 129, false},
                                           EndingSignal{SIGQUIT, 131, false},
                                           EndingSignal{SIGTERM, 143, true}));

std::vector<EndingSignal> OtherEndingSignals() {
  std::vector<EndingSignal> rows;
  for (const auto& other : console::testing::OtherEndingSignals()) {
    rows.push_back({other.signo, 128 + other.signo, false});
  }
  return rows;
}

INSTANTIATE_TEST_SUITE_P(OtherSignals, EndingSignals, ::testing::ValuesIn(OtherEndingSignals()),
                         [](const auto& info) {
                           return std::string(
                               console::testing::OtherEndingSignals()[info.index].name);
                         });

// An ending signal that whoever started the program ignores (nohup, a
// background job) neither ends it nor breaks an answer, and is still ignored
// after.
class IgnoredEndingSignals : public TerminalOnPty, public ::testing::WithParamInterface<int> {};

TEST_P(IgnoredEndingSignals, StayIgnored) {
  const int signo = GetParam();
  signal(signo, SIG_IGN);
  {
    Terminal terminal(pty.slave(), pty.slave(), ColourMode::kStandard16);
    raise(signo);
    pty.Type("x");
    const Read read = ReadOne(terminal);
    EXPECT_EQ(read.key, std::optional(Key::Char('x'))) << "signal " << signo;
  }
  struct sigaction now {};
  sigaction(signo, nullptr, &now);
  signal(signo, SIG_DFL);
  EXPECT_EQ(now.sa_handler, SIG_IGN) << "signal " << signo;
}

INSTANTIATE_TEST_SUITE_P(Signals, IgnoredEndingSignals,
                         ::testing::ValuesIn(console::testing::AllEndingSignals()));

TEST_F(TerminalOnPty, AnInterruptFromOutsideIsCtrlBreak) {
  Terminal terminal(pty.slave(), pty.slave(), ColourMode::kStandard16);
  raise(SIGINT);
  EXPECT_EQ(NextKey(terminal), Key::Named(KeyKind::kBreak));
}

TEST_F(TerminalOnPty, ATerminalThatGoesAwayEndsTheProgram) {
  Terminal terminal(pty.slave(), pty.slave(), ColourMode::kStandard16);
  pty.HangUp();
  const Read read = ReadOne(terminal);
  ASSERT_TRUE(read.exit.has_value());
  EXPECT_EQ(read.exit->reason, ExitReason::kSignal) << "a hang-up, as if SIGHUP came first";
  EXPECT_EQ(read.exit->status, 128 + SIGHUP);
}

// Standard input a pipe: its bytes are the keys typed ahead, and its end is
// the end of the program once they are used up.
struct PipedInput {
  std::string bytes;
  std::vector<Key> keys;
};

class PipedInputs : public TerminalOnPty, public ::testing::WithParamInterface<PipedInput> {};

TEST_P(PipedInputs, AreKeysUntilTheirEnd) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(write(fds[1], GetParam().bytes.data(), GetParam().bytes.size()),
            static_cast<ssize_t>(GetParam().bytes.size()));
  close(fds[1]);
  {
    Terminal terminal(fds[0], pty.slave(), ColourMode::kStandard16);
    EXPECT_FALSE(terminal.IsTerminal());
    for (const Key& key : GetParam().keys) EXPECT_EQ(NextKey(terminal), key);
    const Read end = ReadOne(terminal);
    ASSERT_TRUE(end.exit.has_value());
    EXPECT_EQ(end.exit->reason, ExitReason::kEndOfInput);
    EXPECT_EQ(end.exit->status, 1);
  }
  close(fds[0]);
  EXPECT_TRUE(SameSettings(pty.Settings(), before));
}

INSTANTIATE_TEST_SUITE_P(
    Pipes, PipedInputs,
    ::testing::Values(PipedInput{"", {}},
                      PipedInput{"ab\r",
                                 {Key::Char('a'), Key::Char('b'), Key::Named(KeyKind::kEnter)}},
                      // a lone Escape at the very end is still the Escape key
                      PipedInput{"x\x1b", {Key::Char('x'), Key::Named(KeyKind::kEscape)}}));

TEST_F(TerminalOnPty, ClosedStandardInputEndsTheProgram) {
  // The lowest free number, as 0 is when standard input is closed: the next
  // descriptor opened gets it.
  const int closed = open("/dev/null", O_RDONLY);
  ASSERT_GE(closed, 0);
  close(closed);
  Terminal terminal(closed, pty.slave(), ColourMode::kStandard16);
  const Read read = ReadOne(terminal);
  ASSERT_TRUE(read.exit.has_value());
  EXPECT_EQ(read.exit->reason, ExitReason::kEndOfInput);
}

// An output that cannot be written ends the program at the next read, keys
// typed or not, with the failure noted for the run function to report. The
// process itself never dies of SIGPIPE.
struct UnwritableOutput {
  const char* name;
  int (*open_output)();  // a descriptor for the screen
  ExitReason reason;
  int status;
  int error;
};

class UnwritableOutputs : public TerminalOnPty,
                          public ::testing::WithParamInterface<UnwritableOutput> {};

TEST_P(UnwritableOutputs, EndTheProgramAtTheNextRead) {
  const UnwritableOutput& param = GetParam();
  const int out = param.open_output();
  ASSERT_GE(out, 0);
  {
    Terminal terminal(pty.slave(), out, ColourMode::kStandard16);
    EXPECT_FALSE(terminal.output_is_terminal());
    // The frame goes out when the terminal is about to wait; a key typed
    // ahead comes before that.
    pty.Type("x");
    EXPECT_EQ(ReadOne(terminal).key, Key::Char('x'));
    const Read read = ReadOne(terminal);
    ASSERT_TRUE(read.exit.has_value());
    EXPECT_EQ(read.exit->reason, param.reason);
    EXPECT_EQ(read.exit->status, param.status);
    EXPECT_EQ(terminal.write_error(), param.error);
  }
  close(out);
  struct sigaction now {};
  sigaction(SIGPIPE, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, UnwritableOutputs,
    ::testing::Values(
        // A reader gone away: as a broken pipe ends any filter.
        UnwritableOutput{"APipeWithoutReader",
                         [] {
                           int fds[2];
                           if (pipe(fds) != 0) return -1;
                           close(fds[0]);
                           return fds[1];
                         },
                         ExitReason::kSignal, 128 + SIGPIPE, EPIPE},
        UnwritableOutput{"AFullDisk", [] { return open("/dev/full", O_WRONLY | O_CLOEXEC); },
                         ExitReason::kWriteFailed, 74, ENOSPC}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TerminalOnPty, FramesGoOutWithPasteModeTheBellAndTheWayBack) {
  console::Screen screen;
  screen.At(1, 1).ch = 'Q';
  {
    Terminal terminal(pty.slave(), pty.slave(), ColourMode::kStandard16);
    EXPECT_EQ(pty.Output(), "") << "nothing is sent before the first frame";
    terminal.ShowLast(screen, console::CursorShape::kHidden);
    EXPECT_EQ(pty.Output(), "") << "a frame before the terminal waits";
    const auto first = WaitingRead(terminal, pty, "Q", screen, console::CursorShape::kHidden);
    ASSERT_NE(first, std::string::npos);
    const std::string start = pty.Output();
    EXPECT_EQ(start.find(kPasteOn), 0u);
    EXPECT_NE(start.find("\x1b[2J"), std::string::npos) << "the first frame draws everything";

    terminal.Beep();
    EXPECT_EQ(pty.Output().find('\a'), std::string::npos) << "the bell waits for the next frame";
    screen.At(1, 2).ch = 'R';
    const auto r = WaitingRead(terminal, pty, "R", screen, console::CursorShape::kOriginal, first);
    const auto bell = pty.WaitForOutput("\a", first);
    ASSERT_NE(bell, std::string::npos);
    ASSERT_NE(r, std::string::npos);

    terminal.HandBack();
    EXPECT_TRUE(SameSettings(pty.Settings(), before));
    const auto back = pty.WaitForOutput(Restore() + std::string(kPasteOff), r);
    EXPECT_NE(back, std::string::npos);
  }
  // The destructor after HandBack sends nothing more.
  const std::string all = pty.Output();
  EXPECT_EQ(all.find(kPasteOff) + kPasteOff.size(), all.size());
  EXPECT_TRUE(SameSettings(pty.Settings(), before));
}

// Keys refused before the next frame ring its bell once: a paste far longer
// than an answer is no flood of bells.
TEST_F(TerminalOnPty, RefusedKeysRingOnceForEachFrame) {
  // Typed ahead before the start: all of it is there at the first read.
  pty.Type(std::string(300, 'x'));
  std::string answer;
  {
    Terminal terminal(pty.slave(), pty.slave(), ColourMode::kStandard16);
    console::Console console(terminal, "TEST");
    auto ask = std::async(std::launch::async, [&] { return console.AskLine(); });
    const auto first = pty.WaitForOutput("\a");
    ASSERT_NE(first, std::string::npos) << "no bell for 45 characters too many";
    pty.Type("\x0c");  // Ctrl+L, refused: the next frame rings again
    ASSERT_NE(pty.WaitForOutput("\a", first + 1), std::string::npos) << "no bell for Ctrl+L";
    pty.Type("\r");
    answer = ask.get();
  }
  EXPECT_EQ(answer, std::string(255, 'x'));
  ASSERT_NE(pty.WaitForOutput(kPasteOff), std::string::npos);
  const std::string all = pty.Output();
  EXPECT_EQ(std::count(all.begin(), all.end(), '\a'), 2) << "two frames rang";
}

TEST_F(TerminalOnPty, APipedFloodRingsOnce) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const std::string keys = std::string(10000, 'x') + "\n";
  ASSERT_EQ(write(fds[1], keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  close(fds[1]);
  std::string answer;
  {
    Terminal terminal(fds[0], pty.slave(), ColourMode::kStandard16);
    console::Console console(terminal, "TEST");
    answer = console.AskLine();
  }
  close(fds[0]);
  EXPECT_EQ(answer, std::string(255, 'x'));
  ASSERT_NE(pty.WaitForOutput(Restore()), std::string::npos);
  const std::string all = pty.Output();
  EXPECT_EQ(std::count(all.begin(), all.end(), '\a'), 1) << "the keys came without a wait";
}

TEST_F(TerminalOnPty, TakenBackAfterHandingBackItRedrawsEverything) {
  console::Screen screen;
  screen.At(1, 1).ch = 'Q';
  Terminal terminal(pty.slave(), pty.slave(), ColourMode::kStandard16);
  terminal.HandBack(screen);
  const auto handed = pty.WaitForOutput(kPasteOff);
  ASSERT_NE(handed, std::string::npos);
  terminal.TakeBack();
  EXPECT_FALSE(SameSettings(pty.Settings(), before));
  auto key = std::async(std::launch::async, [&] { return NextKey(terminal, screen); });
  const auto again = pty.WaitForOutput("Q", handed);
  EXPECT_NE(again, std::string::npos);
  EXPECT_NE(pty.Output().find(kPasteOn, handed), std::string::npos);
  EXPECT_NE(pty.Output().find("\x1b[2J", handed), std::string::npos);
  pty.Type("k");
  EXPECT_EQ(key.get(), Key::Char('k'));
}

// While the window is smaller than the game's screen the player sees a notice
// instead, and no key is taken; then the screen comes back whole.
TEST_F(TerminalOnPty, ASmallWindowShowsTheNoticeAndHoldsTheKeysBack) {
  Terminal terminal(pty.slave(), pty.slave(), ColourMode::kStandard16);
  console::Console console(terminal, "TEST");
  console.WriteLine("Probe");
  auto wait = std::async(std::launch::async, [&] { console.WaitKeys(1); });
  const auto drawn = pty.WaitForOutput("Probe");
  ASSERT_NE(drawn, std::string::npos);

  pty.Resize(20, 60);
  raise(SIGWINCH);
  const auto notice = pty.WaitForOutput("mindestens 80 x 25", drawn);
  ASSERT_NE(notice, std::string::npos);
  pty.Type("x");
  EXPECT_EQ(wait.wait_for(200ms), std::future_status::timeout) << "a key counted unseen";

  pty.Resize(25, 80);
  raise(SIGWINCH);
  ASSERT_NE(pty.WaitForOutput("Probe", notice), std::string::npos) << "no redraw";
  ASSERT_EQ(wait.wait_for(3s), std::future_status::ready);
  wait.get();
}

TEST_F(TerminalOnPty, AWindowTooSmallFromTheStartShowsTheNotice) {
  pty.Resize(24, 80);
  Terminal terminal(pty.slave(), pty.slave(), ColourMode::kStandard16);
  console::Screen screen;
  screen.At(1, 1).ch = 'Q';
  // No key is taken while the window is too small: an ending signal ends
  // the wait.
  auto read = std::async(std::launch::async, [&] { return ReadOne(terminal, screen); });
  EXPECT_NE(pty.WaitForOutput("vergrößern"), std::string::npos);
  EXPECT_EQ(pty.Output().find('Q'), std::string::npos);
  raise(SIGTERM);
  EXPECT_TRUE(read.get().exit.has_value());
}

// Runs `body` in a child on the pseudo terminal; returns its wait status.
template <typename Body>
int InChild(Body body) {
  const pid_t child = fork();
  if (child == 0) {
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    body();
    _exit(99);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

class CrashingProgram : public TerminalOnPty, public ::testing::WithParamInterface<int> {};

TEST_P(CrashingProgram, PutsTheTerminalBackAndDiesOfItsSignal) {
  const int signo = GetParam();
  const int status = InChild([&] {
    Terminal terminal(pty.slave(), pty.slave(), ColourMode::kStandard16);
    console::Screen screen;
    screen.At(3, 1).ch = 'Q';
    terminal.Pause(screen);  // presents the frame
    if (signo == SIGABRT) std::abort();
    raise(signo);
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), signo);
  EXPECT_TRUE(SameSettings(pty.Settings(), before));
  // The shell's message below the screen's lowest row in use.
  EXPECT_NE(pty.DrainOutput().find(Restore() + "\x1b[4H" + std::string(kPasteOff)),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Crashes, CrashingProgram, ::testing::Values(SIGSEGV, SIGABRT, SIGFPE));

// Stopped from outside, the program gives the terminal back while it sleeps
// and takes it again when it goes on: by Ctrl+Z's signal, and by a job
// control's stop for reading or setting the terminal out of turn.
// Reads the pseudo terminal's output (of a child: no thread) until `text`
// has come.
bool DrainUntil(PseudoTerminal& pty, std::string_view text) {
  std::string output;
  const auto deadline = std::chrono::steady_clock::now() + 3s;
  while (output.find(text) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    output += pty.DrainOutput();
    std::this_thread::sleep_for(5ms);
  }
  return output.find(text) != std::string::npos;
}

class StoppedProgram : public TerminalOnPty, public ::testing::WithParamInterface<int> {};

TEST_P(StoppedProgram, HandsTheTerminalBackUntilItGoesOn) {
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const pid_t child = fork();
  if (child == 0) {
    // A group of its own, with its parent outside it: the system stops only
    // members of such groups. A test run without job control (CI) would
    // otherwise put the child in an orphaned group, where a stop is ignored.
    setpgid(0, 0);
    int status = 0;
    {
      Terminal terminal(pty.slave(), pty.slave(), ColourMode::kStandard16);
      console::Screen screen;
      const std::string_view text = "Probe";
      for (std::size_t i = 0; i < text.size(); ++i) {
        screen.At(2, 1 + static_cast<int>(i)).ch = static_cast<std::uint8_t>(text[i]);
      }
      if (write(report[1], "r", 1) != 1) _exit(98);
      try {
        for (;;) NextKey(terminal, screen);
      } catch (const ProgramExit& end) {
        status = end.status;
      }
    }
    _exit(status);
  }
  char ready = 0;
  ASSERT_EQ(read(report[0], &ready, 1), 1);
  EXPECT_FALSE(SameSettings(pty.Settings(), before));
  EXPECT_TRUE(DrainUntil(pty, "Probe")) << "no frame";
  kill(child, GetParam());
  int status = 0;
  waitpid(child, &status, WUNTRACED);
  ASSERT_TRUE(WIFSTOPPED(status));
  EXPECT_TRUE(SameSettings(pty.Settings(), before)) << "stopped in raw mode";
  // The shell's words below the screen's lowest row in use, row 2.
  EXPECT_NE(pty.DrainOutput().find(Restore() + "\x1b[3H"), std::string::npos);

  kill(child, SIGCONT);
  const auto deadline = std::chrono::steady_clock::now() + 3s;
  while (SameSettings(pty.Settings(), before) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_FALSE(SameSettings(pty.Settings(), before)) << "not raw again after going on";
  EXPECT_TRUE(DrainUntil(pty, "Probe")) << "not drawn again after going on";
  kill(child, SIGTERM);
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 143);
  EXPECT_TRUE(SameSettings(pty.Settings(), before));
  close(report[0]);
  close(report[1]);
}

INSTANTIATE_TEST_SUITE_P(Stops, StoppedProgram, ::testing::Values(SIGTSTP, SIGTTIN, SIGTTOU),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST(TerminalUse, OnlyOneTerminalAtATime) {
  PseudoTerminal pty;
  Terminal terminal(pty.slave(), pty.slave(), ColourMode::kStandard16);
  EXPECT_THROW(Terminal(pty.slave(), pty.slave(), ColourMode::kStandard16), std::logic_error);
}

}  // namespace
