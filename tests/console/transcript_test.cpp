// The transcript host over pipes: what a program's beats become as lines of
// text, how lines of input become keys, and the ways a transcript ends.
#include "console/transcript/transcript.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "console/program.hpp"
#include "tests/support/ending_signal_cases.hpp"

namespace console::transcript {
namespace {

// Owns both descriptors of a pipe. A reader sees the end of the data only when the last writing
// end is closed, so closing that end early is how a test says "no more input". A closed writing
// end is marked with -1.
class Pipe {
 public:
  Pipe() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    read_ = fds[0];
    write_ = fds[1];
  }
  ~Pipe() {
    // CloseWrite does nothing the second time, so this is right after ReadAll or an early close
    // too; closing the same number twice could hit a descriptor opened in between.
    CloseWrite();
    close(read_);
  }
  // A copy would close the same two descriptors again.
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  int read_end() const { return read_; }
  int write_end() const { return write_; }
  void Write(std::string_view bytes) {
    // A short write fails the test as well as an error does. The assertion leaves only this
    // function, so the caller goes on. Nobody reads meanwhile: more bytes than the pipe can hold
    // would block here for good.
    ASSERT_EQ(write(write_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void CloseWrite() {
    if (write_ >= 0) close(write_);
    write_ = -1;
  }
  // Everything written, once the writing end is closed.
  std::string ReadAll() {
    // With the writing end still open, the loop below would wait forever after the last byte
    // instead of reading 0.
    CloseWrite();
    std::string all;
    char buffer[4096];
    ssize_t n;
    while ((n = read(read_, buffer, sizeof buffer)) > 0) all.append(buffer, n);
    return all;
  }

 private:
  int read_ = -1;
  int write_ = -1;
};

struct Outcome {
  int status;
  std::string output;
};

// Runs `program` on a transcript whose input is `input` and then ends, or
// stays open with `keep_input_open` (for a signal to end the program).
Outcome RunOnPipes(const std::function<void(Console&, Transcript&)>& program,
                   std::string_view input, bool keep_input_open = false) {
  // Everything runs in one thread: the input is written before the host exists and the output is
  // read after it is gone, so each must fit into its pipe's buffer.
  Pipe in;
  Pipe out;
  in.Write(input);
  if (!keep_input_open) in.CloseWrite();
  int status = -1;
  {
    // The host lives in a block of its own, so that its destructor has run, with both pipes still
    // open, before the output is collected.
    Transcript host(in.read_end(), out.write_end());
    status = RunOnDevices(
        host, "TEST", [&](Console& c) { program(c, host); }, &host.flow());
  }
  return {status, out.ReadAll()};
}

struct BeatCase {
  const char* name;
  std::function<void(Console&)> program;
  std::string input;
  std::string output;
  // A case that leaves this out expects the program to end normally.
  int status = 0;
};

class Beats : public ::testing::TestWithParam<BeatCase> {};

TEST_P(Beats, BecomeLinesOfText) {
  // The cases' programs take the console alone; the wrapper below drops the host that RunOnPipes
  // also hands over.
  const BeatCase& c = GetParam();
  const Outcome run =
      RunOnPipes([&](Console& console, Transcript&) { c.program(console); }, c.input);
  EXPECT_EQ(run.output, c.output);
  EXPECT_EQ(run.status, c.status);
}

// The answer as the program received it, on the row below.
const auto kEchoAnswer = [](Console& c) {
  // The brackets show where the received answer begins and ends: "  ja  " is echoed on the
  // prompt's row as typed, but arrives as [ja].
  c.WriteLine("[" + c.AskLine(AfterAnswer::kNewLine) + "]");
};

// The output is compared byte for byte, bells included. Of 258 typed characters 255 are kept, and
// the three past them give a single \a, which goes out ahead of the answer's text because that is
// sent only when the answer is complete.
INSTANTIATE_TEST_SUITE_P(
    Transcript, Beats,
    ::testing::Values(
        BeatCase{"RowsAsTheScreenReadsWithTheirColumnsAndAClearAsAnEmptyLine",
                 [](Console& c) {
                   c.SetColour(14, 1);
                   c.WriteLine("Wiese");
                   c.ClearScreen();
                   c.PlaceCursor(20, 30);
                   // Column 30 leaves 29 blanks before the text, and its own three make the 32
                   // expected. The empty rows 3 to 19 between "oben" and this one shrink to one
                   // empty line.
                   c.WriteLine("   unten");
                   c.PlaceCursor(2, 1);
                   c.WriteLine("oben");
                   c.WriteLine();
                 },
                 "", "Wiese\n\noben\n\n" + std::string(32, ' ') + "unten\n"},
        BeatCase{"AnAskWritesThePromptAndTheTypedLine", kEchoAnswer, "  ja  \n",
                 "?   ja  \n[ja]\n"},
        BeatCase{"ARefusedAnswerIsTypedAgain", kEchoAnswer, "\"a\" b\nGrün\n",
                 "? \"a\" b\n\nRedo from start\n? Grün\n[Grün]\n"},
        BeatCase{"AKeyWaitTakesOneLineWhateverItHolds",
                 [](Console& c) {
                   // Uses up "weiter" and the empty line, one line for each key, so the third line
                   // is left for the answer. None of the two shows in the output.
                   c.WaitKeys(2);
                   kEchoAnswer(c);
                 },
                 "weiter\n\nOrkenbräu\n", "? Orkenbräu\n[Orkenbräu]\n"},
        BeatCase{"ABreakInTheLineKeepsTheTextTypedBeforeIt", kEchoAnswer, "b\x03\n", "? b*Break*\n",
                 exit_status::kBreak},
        BeatCase{"ACarriageReturnCountsForNothing", kEchoAnswer, "\r\nja\r\n", "? \n[]\n"},
        BeatCase{"TheAnswerIsCutAt255WithOneBellForTheCharactersPast",
                 [](Console& c) { c.AskLine(); }, std::string(258, 'x') + "\n",
                 "? \a" + std::string(255, 'x') + "\n"},
        BeatCase{"ACharacterTheScreenCannotShowRingsTheBell", kEchoAnswer, "a€b\n",
                 "? \aab\n[ab]\n"},
        BeatCase{"TheFatalReportIsARowOfItsOwnBelowAnEmptyOne",
                 [](Console& c) {
                   c.WriteLine("vorher");
                   // Row 26 is refused, and that is what brings the fatal report.
                   c.PlaceCursor(26, 1);
                 },
                 "",
                 "vorher\n\nIllegal function call in line 0 of module TEST at address 4C92:002A\n",
                 exit_status::kFatal},
        BeatCase{"EndOfInputAtAKeyWaitEndsTheProgramWithTheStoryComplete",
                 [](Console& c) {
                   c.WriteLine("eins");
                   // Takes the input's first, empty line. The second wait finds only "halb"
                   // without an Enter, which does not count as a key, so "nie" is never written.
                   c.WaitKeys(1);
                   c.WriteLine("zwei");
                   c.WaitKeys(1);
                   c.WriteLine("nie");
                 },
                 "\nhalb", "eins\nzwei\n", exit_status::kEndOfInput},
        BeatCase{"EndOfInputInTheMiddleOfAnAnswerEndsTheOpenLine", kEchoAnswer, "hal", "? \n",
                 exit_status::kEndOfInput}),
    [](const auto& info) { return std::string(info.param.name); });

// Reads keys for one announced read until its Enter.
std::vector<Key> KeysOfALine(std::string_view line, ReadKind kind) {
  // The host is kept for the whole line, since the characters after the first come from what it
  // has already taken in. `line` needs its '\n': only Enter ends the loop.
  Pipe in;
  Pipe out;
  in.Write(line);
  in.CloseWrite();
  Transcript host(in.read_end(), out.write_end());
  const Screen screen;
  std::vector<Key> keys;
  // Only the first read has the kind under test; the reads after it are those of an answer under
  // way. At a key wait the first key is already Enter and the loop does not run.
  keys.push_back(host.ReadKey(Read{kind, screen, CursorShape::kHidden}));
  while (keys.back() != Key::Named(KeyKind::kEnter)) {
    keys.push_back(host.ReadKey(Read{ReadKind::kAnswerKey, screen, CursorShape::kUnderline}));
  }
  return keys;
}

// The host passes editing on as keys and does not apply it: "x\by" is x, Backspace, y. Both \b and
// \x7f are Backspace, a carriage return gives no key, and a byte that is not UTF-8 becomes U+FFFD.
TEST(TranscriptHost, TypesTheCharactersOfALineAtTheStartOfAnAnswer) {
  const Key enter = Key::Named(KeyKind::kEnter);
  const struct {
    std::string line;
    std::vector<Key> keys;
  } cases[] = {
      {"ab\n", {Key::Char('a'), Key::Char('b'), enter}},
      {"\n", {enter}},
      {"ä\r\n", {Key::Char(U'ä'), enter}},
      {"a\tb\n", {Key::Char('a'), Key::Named(KeyKind::kTab), Key::Char('b'), enter}},
      {"x\by\n", {Key::Char('x'), Key::Named(KeyKind::kBackspace), Key::Char('y'), enter}},
      {"x\x7f\n", {Key::Char('x'), Key::Named(KeyKind::kBackspace), enter}},
      {"\xff!\n", {Key::Char(U'\uFFFD'), Key::Char('!'), enter}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeysOfALine(c.line, ReadKind::kAskStart), c.keys) << c.line;
  }
  // The same kind of line at a key wait is one Enter, whatever its text.
  EXPECT_EQ(KeysOfALine("beliebig\n", ReadKind::kKeyWait), std::vector<Key>{enter});
}

// The status follows the shell's rule of 128 plus the signal's number: SIGINT is 2 and gives 130,
// SIGTERM is 15 and gives 143.
struct SignalCase {
  const char* name;
  int signo;
  int status;
  std::string output;
};

class Signals : public ::testing::TestWithParam<SignalCase> {};

TEST_P(Signals, AtAnAnswer) {
  const SignalCase& c = GetParam();
  signal(c.signo, SIG_DFL);  // not ignored by whoever started the test
  // The input is empty but open. Were it closed, the end of input could end the program in the
  // signal's place.
  const Outcome run = RunOnPipes(
      [&](Console& console, Transcript&) {
        console.WriteLine("Frage");
        raise(c.signo);  // noted, and taken up once the answer is read
        console.AskLine();
      },
      "", /*keep_input_open=*/true);
  EXPECT_EQ(run.status, c.status);
  EXPECT_EQ(run.output, c.output);
}

// Only the interrupt is reported as a break in the story; the others just end the line that the
// prompt left open.
INSTANTIATE_TEST_SUITE_P(
    Transcript, Signals,
    ::testing::Values(SignalCase{"InterruptIsABreak", SIGINT, 130, "Frage\n? *Break*\n"},
                      SignalCase{"TerminateEndsIt", SIGTERM, 143, "Frage\n? \n"},
                      SignalCase{"HangUpEndsIt", SIGHUP, 129, "Frage\n? \n"},
                      SignalCase{"QuitEndsIt", SIGQUIT, 131, "Frage\n? \n"}),
    [](const auto& info) { return std::string(info.param.name); });

std::vector<SignalCase> OtherEndingSignals() {
  std::vector<SignalCase> rows;
  // The qualification is needed: the bare name would call this function itself, and a bare
  // `testing` here means console::testing, not GoogleTest's namespace.
  for (const auto& other : console::testing::OtherEndingSignals()) {
    rows.push_back({other.name, other.signo, 128 + other.signo, "Frage\n? \n"});
  }
  return rows;
}

// A second set of rows for the same suite needs a prefix of its own.
INSTANTIATE_TEST_SUITE_P(OtherSignals, Signals, ::testing::ValuesIn(OtherEndingSignals()),
                         [](const auto& info) { return std::string(info.param.name); });

// An ending signal that whoever started the program ignores (nohup, a
// background job) changes nothing, and is still ignored after.
class IgnoredEndingSignals : public ::testing::TestWithParam<int> {};

TEST_P(IgnoredEndingSignals, StayIgnored) {
  const int signo = GetParam();
  // Set before the host is made, so that the host finds the signal ignored when it sets up its
  // handlers.
  signal(signo, SIG_IGN);
  const Outcome run = RunOnPipes(
      [&](Console& console, Transcript&) {
        raise(signo);
        kEchoAnswer(console);
      },
      "ja\n");
  // Looked up after the host is gone and before the default is put back, so it shows what the host
  // left behind. A null new action only queries.
  struct sigaction now {};
  sigaction(signo, nullptr, &now);
  // Dispositions belong to the whole process; later tests would otherwise inherit the ignored
  // signal.
  signal(signo, SIG_DFL);
  EXPECT_EQ(run.status, 0) << "signal " << signo;
  EXPECT_EQ(run.output, "? ja\n[ja]\n") << "signal " << signo;
  EXPECT_EQ(now.sa_handler, SIG_IGN) << "signal " << signo;
}

INSTANTIATE_TEST_SUITE_P(Transcript, IgnoredEndingSignals,
                         ::testing::ValuesIn(console::testing::AllEndingSignals()));

// An output that cannot be written ends the program at the next read, with
// the failure noted for the run function to report; nothing after it is
// played.
struct UnwritableCase {
  const char* name;
  // Opens the output when the test runs, not when the cases are listed, and returns -1 on failure.
  // The caller closes the descriptor.
  int (*open_output)();
  int status;
  int error;
};

class UnwritableOutputs : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableOutputs, EndTheProgramAtTheNextRead) {
  const UnwritableCase& c = GetParam();
  Pipe in;
  // One line for each wait, so a program that missed the failed write would get past the first
  // wait and set played_on, rather than stop for want of input.
  in.Write("\n\n");
  const int out = c.open_output();
  ASSERT_GE(out, 0);
  bool played_on = false;
  int status = -1;
  int error = 0;
  {
    Transcript host(in.read_end(), out);
    status = RunOnDevices(
        host, "TEST",
        [&](Console& console) {
          console.WriteLine("eins");
          console.WaitKeys(1);
          played_on = true;
          console.WaitKeys(1);
        },
        &host.flow());
    // Read while the host still exists; the errno of the failed write is kept in it.
    error = host.write_error();
  }
  close(out);
  EXPECT_EQ(status, c.status);
  EXPECT_EQ(error, c.error);
  EXPECT_FALSE(played_on);
}

INSTANTIATE_TEST_SUITE_P(Transcript, UnwritableOutputs,
                         ::testing::Values(
                             // A reader gone away: as a broken pipe ends any filter.
                             UnwritableCase{"APipeWithoutReader",
                                            [] {
                                              int fds[2];
                                              if (pipe2(fds, O_CLOEXEC) != 0) return -1;
                                              // With no reader left, a write raises SIGPIPE, whose
                                              // default action would kill the test process. EPIPE
                                              // can be noted only if the signal does not do so.
                                              close(fds[0]);
                                              return fds[1];
                                            },
                                            128 + SIGPIPE, EPIPE},
                             UnwritableCase{"AFullDisk",
                                            [] { return open("/dev/full", O_WRONLY | O_CLOEXEC); },
                                            exit_status::kWriteFailed, ENOSPC}),
                         [](const auto& info) { return std::string(info.param.name); });

struct sigaction Disposition(int signo) {
  struct sigaction now {};
  sigaction(signo, nullptr, &now);
  return now;
}

TEST(TranscriptHost, HandsOverWithTheStorySentAndTheSignalsAsFound) {
  Pipe in;
  Pipe out;
  in.Write("1\n");
  in.CloseWrite();
  Transcript host(in.read_end(), out.write_end());
  // Built by hand instead of through RunOnDevices, so the test can step between the beats. It must
  // therefore subscribe the flow itself, and the program's end reaches it as an exception.
  Console console(host, "TEST");
  console.Subscribe(host.flow());
  console.WriteLine("Menü");
  EXPECT_EQ(console.AskLine(AfterAnswer::kNewLine), "1");
  EXPECT_NE(Disposition(SIGINT).sa_handler, SIG_DFL);

  // Must send the whole story before it returns: the other program writes to the same pipe, and
  // anything held back would land after its text.
  host.HandBack(console.screen());
  EXPECT_EQ(Disposition(SIGINT).sa_handler, SIG_DFL);
  EXPECT_EQ(Disposition(SIGPIPE).sa_handler, SIG_DFL);
  out.Write("vom Spiel\n");  // the other program, below the last line
  host.TakeBack();
  EXPECT_NE(Disposition(SIGINT).sa_handler, SIG_DFL);
  console.WriteLine("wieder da");
  // The only input line went to the answer and the input is closed, so this wait meets the end of
  // input.
  EXPECT_THROW(console.WaitKeys(1), ProgramExit);  // the frame before the read sends the line
  // The other program's first screen is a new one: an empty line before it.
  EXPECT_EQ(out.ReadAll(), "Menü\n? 1\n\nvom Spiel\nwieder da\n");
}

}  // namespace
}  // namespace console::transcript
