// The terminal at a program's end, whatever way it ends: the program's last
// screen stays, drawn as well as the window allows, and what the shell
// writes next starts a fresh line below it. What the program sent is
// replayed in a terminal emulator of the window's size at the end.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <future>
#include <optional>
#include <ostream>
#include <string>

#include "console/console.hpp"
#include "console/terminal/terminal.hpp"
#include "tests/support/emulated_terminal.hpp"
#include "tests/support/pseudo_terminal.hpp"

namespace {

using console::ProgramExit;
using console::terminal::ColourMode;
using console::terminal::EmulatedTerminal;
using console::terminal::Terminal;
using support::PseudoTerminal;

constexpr std::string_view kPrompt = "Shell>";
constexpr int kTextRows = 20;

enum class Way {
  kEndProgram,     // the program's own end
  kTermInAsk,      // SIGTERM while an answer is typed
  kHangUpInAsk,    // SIGHUP the same
  kPipeEnds,       // the keys piped in run out in the middle of an answer
  kEndBelowRow25,  // the program's own end with text on row 25
};

struct Size {
  int rows;
  int columns;
};

struct EndCase {
  const char* name;
  Way way;
  Size start;
  Size end;  // the window then; the program is not told of a change
  friend void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }
};

// Rows of text in colour wider than a small window, and a row of text in
// its background's colour that only a screen without colours shows.
void WriteTheScene(console::Console& console) {
  console.SetColour(14, 1);
  for (int row = 1; row <= kTextRows; ++row) {
    std::string line = "Zeile " + std::to_string(row) + ": ";
    while (line.size() < 70) line += static_cast<char>('a' + line.size() % 26);
    console.WriteLine(line);
  }
  console.SetColour(1, 1);
  console.WriteLine("Wenn du das lesen kannst, stimmen die Farben nicht.");
  console.SetColour(14, 1);
}

std::optional<ProgramExit> Ask(console::Console& console) {
  try {
    console.AskLine();
  } catch (const ProgramExit& end) {
    return end;
  }
  return std::nullopt;
}

// Runs the program on the pseudo terminal until it has ended the `way` of
// the case; its last screen.
console::Screen RunToTheEnd(const EndCase& c, PseudoTerminal& pty) {
  int keys[2] = {-1, -1};
  if (c.way == Way::kPipeEnds) {
    EXPECT_EQ(pipe(keys), 0);
    EXPECT_EQ(write(keys[1], "Bri", 3), 3);
    close(keys[1]);
  }
  console::Screen last;
  {
    Terminal terminal(c.way == Way::kPipeEnds ? keys[0] : pty.slave(), pty.slave(),
                      ColourMode::kStandard16);
    console::Console console(terminal, "TEST");
    WriteTheScene(console);
    switch (c.way) {
      case Way::kEndBelowRow25:
        console.PlaceCursor(console::kRows, 1);
        console.WriteLine("Unten");
        [[fallthrough]];
      case Way::kEndProgram:
        try {
          console.EndProgram();
        } catch (const ProgramExit&) {
        }
        break;
      case Way::kTermInAsk:
      case Way::kHangUpInAsk: {
        auto ask = std::async(std::launch::async, [&] { return Ask(console); });
        // The keyboard waits once the frame has come.
        EXPECT_NE(pty.WaitForOutput(c.start.rows < console::kRows ? "mindestens" : "Zeile 20"),
                  std::string::npos);
        if (c.end.rows != c.start.rows || c.end.columns != c.start.columns) {
          pty.Resize(c.end.rows, c.end.columns);
        }
        raise(c.way == Way::kTermInAsk ? SIGTERM : SIGHUP);
        EXPECT_TRUE(ask.get().has_value());
        break;
      }
      case Way::kPipeEnds:
        EXPECT_TRUE(Ask(console).has_value());
        break;
    }
    last = console.screen();
  }
  if (keys[0] >= 0) close(keys[0]);
  // The shell's prompt, in its line mode, once the program has gone.
  EXPECT_EQ(write(pty.slave(), kPrompt.data(), kPrompt.size()),
            static_cast<ssize_t>(kPrompt.size()));
  return last;
}

// A row of the screen as a window of `columns` shows it, without the blanks
// at its end; `visible`: the text hidden in its background's colour as blanks.
std::string RowCut(const console::Screen& screen, int row, int columns, bool visible = false) {
  std::string text = visible ? screen.VisibleRowText(row)
                             : screen.Text(row, 1, std::min(columns, console::kColumns));
  text.resize(std::min(text.size(), static_cast<std::size_t>(columns)));  // ASCII here
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

class ProgramEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(ProgramEnd, LeavesTheLastScreenWithThePromptOnAFreshLineBelowIt) {
  const EndCase& c = GetParam();
  PseudoTerminal pty(c.start.rows, c.start.columns);
  pty.Output();  // collected from the start
  const console::Screen last = RunToTheEnd(c, pty);
  const auto prompt = pty.WaitForOutput(kPrompt);
  ASSERT_NE(prompt, std::string::npos);
  EmulatedTerminal terminal(c.end.rows, c.end.columns);
  terminal.Feed(pty.Output().substr(0, prompt + kPrompt.size()));

  // Where the window has room for the screen, all of it down to its lowest
  // row in use, colours and hidden text as they were; in a smaller one the
  // rows that show text, as they read. Then the prompt's line.
  const bool fits = c.end.rows >= console::kRows && c.end.columns >= console::kColumns;
  int lines = fits ? console::LowestRowInUse(last) : 0;
  for (int row = 1; !fits && row <= console::kRows; ++row) {
    if (!last.VisibleRowText(row).empty()) lines = row;
  }
  const int shift = std::max(0, lines + 1 - c.end.rows);
  // The emulator has the window's size at the end throughout: what the
  // program drew at another size before may have scrolled it too.
  if (c.end.rows == c.start.rows && c.end.columns == c.start.columns) {
    EXPECT_EQ(terminal.RowsScrolledOff(), shift);
  }
  for (int row = 1; row <= lines - shift; ++row) {
    EXPECT_EQ(terminal.RowText(row), RowCut(last, row + shift, c.end.columns, !fits))
        << "row " << row;
  }
  EXPECT_EQ(terminal.RowText(lines - shift + 1), kPrompt);
  EXPECT_TRUE(terminal.CursorVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ProgramEnd,
    ::testing::Values(
        EndCase{"TheProgramsEndOn25Rows", Way::kEndProgram, {25, 80}, {25, 80}},
        EndCase{"TheProgramsEndOn26Rows", Way::kEndProgram, {26, 80}, {26, 80}},
        EndCase{"TheProgramsEndWithRow25InUseOn25Rows", Way::kEndBelowRow25, {25, 80}, {25, 80}},
        EndCase{"TermInAnAnswer", Way::kTermInAsk, {25, 80}, {25, 80}},
        EndCase{"HangUpInAnAnswerOnALargerWindow", Way::kHangUpInAsk, {30, 100}, {30, 100}},
        EndCase{"TheKeysPipedInEnd", Way::kPipeEnds, {26, 80}, {26, 80}},
        EndCase{"TermWhileTheNoticeShows", Way::kTermInAsk, {10, 40}, {10, 40}},
        EndCase{"TermWhileTheNoticeShowsInAWideLowWindow", Way::kTermInAsk, {24, 100}, {24, 100}},
        EndCase{"TermAfterTheWindowGrewUnnoticed", Way::kTermInAsk, {20, 60}, {26, 80}},
        EndCase{"TermAfterTheWindowShrankUnnoticed", Way::kTermInAsk, {25, 80}, {12, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

// Handed over to another program, the screen stays exactly as it is, the
// cursor where the program had it, for the other program to take over.
TEST(HandOver, LeavesTheScreenAndTheCursorAsTheyAre) {
  PseudoTerminal pty(25, 80);
  pty.Output();  // collected from the start
  console::Screen shown;
  {
    Terminal terminal(pty.slave(), pty.slave(), ColourMode::kStandard16);
    console::Console console(terminal, "TEST");
    WriteTheScene(console);
    for (int row = kTextRows + 1; row <= console::kRows; ++row) console.WriteLine("Unten");
    shown = console.screen();
    terminal.HandBack(shown);
    ASSERT_EQ(write(pty.slave(), kPrompt.data(), kPrompt.size()),
              static_cast<ssize_t>(kPrompt.size()));
  }
  const auto prompt = pty.WaitForOutput(kPrompt);
  ASSERT_NE(prompt, std::string::npos);
  EmulatedTerminal terminal(25, 80);
  terminal.Feed(pty.Output().substr(0, prompt));
  EXPECT_EQ(terminal.RowsScrolledOff(), 0);
  for (int row = 1; row <= console::kRows; ++row) {
    EXPECT_EQ(terminal.RowText(row), shown.RowText(row)) << "row " << row;
  }
  EXPECT_EQ(terminal.CursorPosition(), shown.cursor);
  EXPECT_TRUE(terminal.CursorVisible());
}

}  // namespace
