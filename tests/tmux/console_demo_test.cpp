// The demo program in a real terminal (tmux at 80 x 26): what the player
// sees, how keys and signals from outside end it, and that the terminal is
// the player's own again afterwards.

#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "program_session.hpp"

namespace {

using tmux::Capture;
using tmux::Cell;
using tmux::Colours;
using tmux::Expected;
using tmux::ProgramSession;
using tmux::TmuxSession;
using namespace std::chrono_literals;

// Where the demo writes what.
constexpr int kTitleRow = 1;
// These rows repeat the layout that the demo keeps to itself, so a change to its screen has to be
// made here as well.
constexpr int kFirstColourRow = 3;
constexpr std::array kBackgrounds = {0, 1, 4, 7};
constexpr int kBlinkRow = 8;
constexpr int kLettersRow = 10;
constexpr int kBoxRow = 12;
constexpr int kFirstKeyRow = 18;
// The demo places the cursor only for row 18; the rest follows line by line: the question's text
// on 19, the answer on 20, the greeting on 21 and the last key text on 22.
constexpr int kAnswerRow = 20;
constexpr int kGreetingRow = 21;
constexpr int kLastKeyRow = 22;
constexpr auto kFirstKeyText = "Drück eine Taste.";
constexpr auto kLastKeyText = "Noch eine Taste, dann ist Schluß.";

// How the demo's standard input is set up.
struct Input {
  std::string before;  // shell words in front of the program (a pipe)
  std::string after;   // and after it (a redirection)
};

class ConsoleDemo : public ::testing::Test {
 protected:
  // A skip in SetUp keeps the test's body from running, so `program` stays null and is not used.
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  }

  // The demo in a fresh window, with the shell's prompt after it.
  void Launch(Colours colours = Colours::kStandard16, const Input& input = {}) {
    // The fields are filled by position: the two empty strings keep the pipe and the redirection
    // in the last two places.
    program = std::make_unique<ProgramSession>(
        tmux::Start{BRIMHOLT_CONSOLE_DEMO, colours, "", "", input.before, input.after});
  }

  // Starts the demo and waits for its first key wait.
  void Start(Colours colours = Colours::kStandard16) {
    // ASSERT_TRUE returns from the function it stands in, so this helper must return void, and a
    // failure here ends the helper and not the test that called it.
    Launch(colours);
    ASSERT_TRUE(session().WaitForText(kFirstKeyRow, 1, kFirstKeyText)) << Dump();
  }

  // Past the first key wait into the question.
  void ToTheQuestion() {
    session().Keys("x");
    ASSERT_TRUE(session().WaitForText(kAnswerRow, 1, "? ")) << Dump();
    // The cursor is hidden during a key wait and shown for an answer, so the prompt's text alone
    // does not yet prove that the question is ready.
    ASSERT_TRUE(session().WaitForFormat("#{cursor_flag}", "1"));
  }

  // A result of 0 says only that the signal was sent; its effect has to be waited for afterwards.
  void SendSignal(int signo) { ASSERT_EQ(kill(program->Pid(), signo), 0); }

  TmuxSession& session() { return program->tmux(); }
  std::string Dump() { return program->Dump(); }

  // Null until Launch has run; session(), Dump() and SendSignal() all go through it.
  std::unique_ptr<ProgramSession> program;
};

class ConsoleDemoColours : public ConsoleDemo, public ::testing::WithParamInterface<Colours> {};

TEST_P(ConsoleDemoColours, ShowsItsScreenAsksAndEndsWithTheTerminalRestored) {
  const Colours colours = GetParam();
  Start(colours);
  // The demo stands still at its key wait, so one capture serves for the checks of the whole first
  // screen.
  const Capture screen = session().Screen();
  EXPECT_EQ(screen.Row(kTitleRow), "Brimholt: Probe der Konsole");
  EXPECT_EQ(screen.At(kTitleRow, 1).foreground, Expected(colours, 15));
  EXPECT_EQ(screen.At(kTitleRow, 1).background, Expected(colours, 1));

  for (std::size_t i = 0; i < kBackgrounds.size(); ++i) {
    const int row = kFirstColourRow + static_cast<int>(i);
    for (int foreground = 0; foreground < 16; ++foreground) {
      const int column = 8 + foreground * 4;
      // Each sample is four columns wide and starts with a blank, so its two digits begin one
      // column further on: colour 10 starts at column 48 and its digits stand in 49 and 50.
      const Cell cell = screen.At(row, column + 1);
      EXPECT_EQ(screen.Text(row, column + 1, 2),
                (foreground < 10 ? "0" : "") + std::to_string(foreground));
      // Where both colours are the same, as with 1 on 1, a player sees no digits, but the capture
      // still holds the text and its colours.
      EXPECT_EQ(cell.foreground, Expected(colours, foreground)) << row << "," << column;
      EXPECT_EQ(cell.background, Expected(colours, kBackgrounds[i])) << row << "," << column;
      EXPECT_FALSE(cell.blink);
    }
  }

  const Cell red = screen.At(kBlinkRow, 1);
  EXPECT_EQ(screen.Text(kBlinkRow, 1, 10), "Blinkt rot");
  EXPECT_TRUE(red.blink);
  // The demo asks for colour 20, which is 16 for blinking plus colour 4; the 27 further right is
  // likewise 16 plus 11.
  EXPECT_EQ(red.foreground, Expected(colours, 4));
  const Cell cyan = screen.At(kBlinkRow, 20);
  EXPECT_TRUE(cyan.blink);
  EXPECT_EQ(cyan.foreground, Expected(colours, 11));
  EXPECT_EQ(cyan.background, Expected(colours, 1));
  // Column 15 lies in the gap between the two texts, which end at column 10 and begin at column
  // 20, so blinking must not spill over into it.
  EXPECT_FALSE(screen.At(kBlinkRow, 15).blink);

  EXPECT_EQ(screen.Row(kLettersRow), "Umlaute: ÄÖÜ äöü ß, Grüße aus Brimholt´s Wäldern");
  EXPECT_EQ(screen.Row(kBoxRow), "╔══════════╗");
  EXPECT_EQ(screen.Row(kBoxRow + 1), "║  Kasten  ║");
  EXPECT_EQ(screen.Row(kBoxRow + 2), "╠══════════╣");
  EXPECT_EQ(screen.Row(kBoxRow + 4), "╚══════════╝");
  EXPECT_EQ(screen.At(kBoxRow + 1, 1).foreground, Expected(colours, 14));
  EXPECT_EQ(session().Format("#{cursor_flag}"), "0") << "cursor shown during a key wait";

  ToTheQuestion();
  // tmux counts the cursor's place from 0: behind "? " it stands in column 3 of row 20, which
  // gives 2,19.
  EXPECT_EQ(session().Format("#{cursor_x},#{cursor_y}"), "2,19");
  session().Keys("Jörg", /*literal=*/true);
  ASSERT_TRUE(session().WaitForText(kAnswerRow, 1, "? Jörg")) << Dump();
  // Four letters move the cursor from 2 to 6; the ö takes two bytes in UTF-8 but only one column.
  EXPECT_TRUE(session().WaitForFormat("#{cursor_x},#{cursor_y}", "6,19"));
  session().Keys("Enter");
  Capture after;
  ASSERT_TRUE(session().WaitForText(kGreetingRow, 1, "Hallo, Jörg!", &after)) << Dump();
  EXPECT_EQ(after.At(kGreetingRow, 1).foreground, Expected(colours, 11));
  EXPECT_EQ(after.Row(kLastKeyRow), kLastKeyText);
  EXPECT_EQ(session().Format("#{cursor_flag}"), "0");

  session().Keys("y");
  EXPECT_EQ(program->Status(), 0);
  program->ExpectTerminalRestored();
  // The lowest row in use is 22, so the shell must go on at row 23, column 1, without overwriting
  // the last screen.
  EXPECT_EQ(session().Screen().Find(tmux::kPrompt), (std::pair{kLastKeyRow + 1, 1}))
      << "the prompt is not below the lowest row in use" << Dump();
  EXPECT_EQ(session().Screen().Row(kGreetingRow), "Hallo, Jörg!") << "the last screen stays";
}

INSTANTIATE_TEST_SUITE_P(Terminals, ConsoleDemoColours,
                         ::testing::Values(Colours::kStandard16, Colours::kPalette256,
                                           Colours::kTrueColour),
                         [](const auto& info) {
                           // GoogleTest takes only letters, digits and underscores in these names,
                           // and no two in a suite may be the same.
                           return info.param == Colours::kTrueColour   ? "TrueColour"
                                  : info.param == Colours::kPalette256 ? "Palette256"
                                                                       : "Standard16";
                         });

// Ctrl+C typed or an interrupt from outside: one key press during a key
// wait, the break while an answer is typed.
struct Interrupts {
  const char* name;
  bool typed_at_key_wait;
  bool typed_in_answer;
};
// GoogleTest finds this by the argument's type and prints the name in its messages instead of the
// struct's raw bytes.
void PrintTo(const Interrupts& param, std::ostream* out) {
  *out << param.name;
}

class ConsoleDemoInterrupts : public ConsoleDemo, public ::testing::WithParamInterface<Interrupts> {
 protected:
  void Interrupt(bool typed) {
    if (typed) {
      session().Keys("C-c");
    } else {
      SendSignal(SIGINT);
    }
  }
};

TEST_P(ConsoleDemoInterrupts, CountAsAKeyOrBreakTheAnswer) {
  Start();
  // This interrupt stands in for the "x" of ToTheQuestion(): it must count as one key and lead to
  // the question, not end the program.
  Interrupt(GetParam().typed_at_key_wait);
  ASSERT_TRUE(session().WaitForText(kAnswerRow, 1, "? ")) << Dump();
  session().Keys("Ab", /*literal=*/true);
  // The interrupt must meet a half-typed answer, so the letters have to be on the screen first.
  ASSERT_TRUE(session().WaitForText(kAnswerRow, 1, "? Ab"));
  Interrupt(GetParam().typed_in_answer);
  ASSERT_TRUE(session().WaitForText(kAnswerRow, 1, "? Ab*Break*")) << Dump();
  ASSERT_TRUE(session().WaitForText(kAnswerRow + 1, 1, "Hit any key to return to system"))
      << Dump();
  // Keys that arrive in the short pause before the report reads are discarded, so a single press
  // could be lost; the key is repeated until the status file is there.
  const auto status = session().PressUntilFile("z", /*literal=*/true, "status");
  ASSERT_TRUE(status.has_value()) << Dump();
  // 128 + 2, the number of SIGINT, also where the break was typed. The file holds text, hence the
  // comparison with a string.
  EXPECT_EQ(*status, "130");
  program->ExpectTerminalRestored();
}

INSTANTIATE_TEST_SUITE_P(Breaks, ConsoleDemoInterrupts,
                         ::testing::Values(Interrupts{"TypedThenFromOutside", true, false},
                                           Interrupts{"FromOutsideThenTyped", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// SIGTERM and SIGHUP end the program wherever it waits.
struct Ending {
  const char* name;
  int signo;
  bool in_answer;
  // What the shell reports for the signal, 128 plus its number: 143 for SIGTERM (15), 129 for
  // SIGHUP (1).
  int status;
};
void PrintTo(const Ending& param, std::ostream* out) {
  *out << param.name;
}

class ConsoleDemoEndings : public ConsoleDemo, public ::testing::WithParamInterface<Ending> {};

TEST_P(ConsoleDemoEndings, EndTheProgramWithTheTerminalRestored) {
  Start();
  if (GetParam().in_answer) ToTheQuestion();
  SendSignal(GetParam().signo);
  EXPECT_EQ(program->Status(), GetParam().status);
  program->ExpectTerminalRestored();
}

INSTANTIATE_TEST_SUITE_P(Signals, ConsoleDemoEndings,
                         ::testing::Values(Ending{"TermAtKeyWait", SIGTERM, false, 143},
                                           Ending{"HupInAnswer", SIGHUP, true, 129}),
                         [](const auto& info) { return std::string(info.param.name); });

// Standard input not the terminal: its bytes are the keys, and its end ends
// the program at once.
struct PipedRun {
  const char* name;
  Input input;
  // The whole text of the greeting's row at the end, empty if the input ended before the name was
  // entered.
  const char* greeting;
};
void PrintTo(const PipedRun& param, std::ostream* out) {
  *out << param.name;
}

class ConsoleDemoPiped : public ConsoleDemo, public ::testing::WithParamInterface<PipedRun> {};

TEST_P(ConsoleDemoPiped, EndsWhenTheInputEnds) {
  // Launch() and not Start(): with no keys to wait for, the demo may be over before its first key
  // wait could be seen.
  Launch(Colours::kStandard16, GetParam().input);
  EXPECT_EQ(program->Status(), 1);
  program->ExpectTerminalRestored();
  EXPECT_EQ(session().Screen().Row(kGreetingRow), GetParam().greeting) << Dump();
}

// In the second case "x" serves the first key wait and "Max" with the carriage return the
// question; the last key wait then meets the end of the input, so the greeting shows but the
// status is still 1.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ConsoleDemoPiped,
    ::testing::Values(PipedRun{"Empty", {"", "< /dev/null"}, ""},
                      PipedRun{"TypedAhead", {"printf 'xMax\\r' |", ""}, "Hallo, Max!"}),
    [](const auto& info) { return std::string(info.param.name); });

// A window too small for the screen shows a notice and takes no key until it
// is large enough again; then the whole screen comes back. The keys typed
// meanwhile would end the program if they were taken.
TEST_F(ConsoleDemo, ASmallWindowHoldsTheGameUntilItGrows) {
  Start();
  const auto notice = [](const Capture& screen) { return screen.Contains("mindestens 80 x 25"); };
  session().Resize(60, 20);
  ASSERT_TRUE(session().WaitFor(notice)) << Dump();
  // Row 18 would fit into a window of 20 rows, so the text is missing because the screen is hidden
  // and not because it was cut off.
  EXPECT_FALSE(session().Screen().Contains(kFirstKeyText)) << "the game's screen shows beside it";
  session().Resize(80, tmux::kPaneRows);
  ASSERT_TRUE(session().WaitForText(kFirstKeyRow, 1, kFirstKeyText)) << "no redraw" << Dump();
  EXPECT_EQ(session().Screen().Row(kTitleRow), "Brimholt: Probe der Konsole");

  // Now only the width is too small, which must be enough to bring the notice.
  session().Resize(70, 25);
  ASSERT_TRUE(session().WaitFor(notice)) << Dump();
  session().Keys("x");
  session().Keys("Max", /*literal=*/true);
  session().Keys("Enter");
  session().Keys("y");
  // That nothing happens can only be shown by waiting a while; the status file would appear as
  // soon as the demo had ended.
  EXPECT_FALSE(session().WaitForFile("status", 300ms).has_value())
      << "keys counted while the game was hidden";
  EXPECT_TRUE(session().Screen().Contains("mindestens 80 x 25")) << Dump();

  session().Resize(80, tmux::kPaneRows);
  // No further key is sent: the held "x", "Max", Enter and "y" must now take the demo through both
  // key waits and the question to its normal end.
  EXPECT_EQ(program->Status(), 0);
  const Capture large = session().Screen();
  EXPECT_EQ(large.Row(kTitleRow), "Brimholt: Probe der Konsole");
  EXPECT_EQ(large.Row(kLettersRow), "Umlaute: ÄÖÜ äöü ß, Grüße aus Brimholt´s Wäldern");
  EXPECT_EQ(large.Row(kFirstKeyRow), kFirstKeyText);
  EXPECT_EQ(large.Row(kGreetingRow), "Hallo, Max!");
  EXPECT_FALSE(large.Contains("mindestens")) << Dump();
  // The colours must come back with the text: colour 6 on the second background, row 4, has its
  // first digit in column 33.
  EXPECT_EQ(large.At(kFirstColourRow + 1, 8 + 4 * 6 + 1).foreground,
            Expected(Colours::kStandard16, 6));
  program->ExpectTerminalRestored();
}

}  // namespace
