// What a window smaller than the game's screen shows, replayed in a terminal
// emulator of that size: the notice at any size, and the last screen at an
// end, neither wrapped by the terminal nor scrolled away.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminal/small_window.hpp"
#include "screen_match.hpp"
#include "tests/support/emulated_terminal.hpp"

namespace console::terminal {
namespace {

std::string WithoutBlanks(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c != ' ') out += c;
  }
  return out;
}

// The length of the cursor jump (CSI row;column H) at `at`, or 0.
std::size_t JumpLength(std::string_view bytes, std::size_t at) {
  if (bytes.substr(at, 2) != "\x1b[") return 0;
  const std::size_t end = bytes.find_first_not_of("0123456789;", at + 2);
  return end != std::string_view::npos && bytes[end] == 'H' ? end + 1 - at : 0;
}

// Feeds the bytes one cursor jump at a time: the text after each jump must
// stay on the row it jumped to, else the terminal wrapped it.
::testing::AssertionResult FedWithoutWrapping(EmulatedTerminal& terminal, std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t jump = JumpLength(bytes, at);
    terminal.Feed(bytes.substr(at, jump));
    const int row = terminal.CursorPosition().row;
    std::size_t end = at + std::max<std::size_t>(jump, 1);
    while (end < bytes.size() && JumpLength(bytes, end) == 0) ++end;
    terminal.Feed(bytes.substr(at + jump, end - at - jump));
    if (jump > 0 && terminal.CursorPosition().row != row) {
      return ::testing::AssertionFailure() << "wrapped: " << Printable(bytes.substr(at, end - at));
    }
    at = end;
  }
  return ::testing::AssertionSuccess();
}

struct NoticeCase {
  int rows;
  int columns;
  const char* wording;  // without its blanks, which the split words change
};

TEST(SmallWindowNotice, FitsEveryWindowWithoutWrappingOrScrolling) {
  const std::vector<NoticeCase> cases = {
      {20, 60, "Bitte das Terminal auf mindestens 80 x 25 Zeichen vergrößern (jetzt 60 x 20)."},
      {24, 80, "Bitte das Terminal auf mindestens 80 x 25 Zeichen vergrößern (jetzt 80 x 24)."},
      {25, 79, "Bitte das Terminal auf mindestens 80 x 25 Zeichen vergrößern (jetzt 79 x 25)."},
      {1, 200, "Bitte das Terminal auf mindestens 80 x 25 Zeichen vergrößern (jetzt 200 x 1)."},
      {40, 9, "Bitte das Terminal auf mindestens 80 x 25 Zeichen vergrößern (jetzt 9 x 40)."},
      {9, 9, "Bitte das Terminal auf mindestens 80 x 25 Zeichen vergrößern (jetzt 9 x 9)."},
      {1, 60, "Mindestens 80 x 25 Zeichen (jetzt 60 x 1)."},
      {2, 40, "Bitte das Terminal auf mindestens 80 x 25 Zeichen vergrößern (jetzt 40 x 2)."},
      {3, 12, "Mindestens 80 x 25."},
      {2, 10, "Mindestens 80 x 25."},
      {2, 8, "80 x 25!"},
      {1, 8, "80x25"},
      {3, 3, "80x25"},
      {6, 1, "80x25"},
      {5, 1, ""},
      {1, 1, ""},
  };
  for (const NoticeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
    EmulatedTerminal terminal(c.rows, c.columns);
    const std::string notice = SmallWindowNotice({c.rows, c.columns});
    ASSERT_TRUE(FedWithoutWrapping(terminal, notice));
    EXPECT_EQ(terminal.RowsScrolledOff(), 0);
    EXPECT_EQ(terminal.CellAt(c.rows, c.columns).chars[0], 0u) << "the last cell written";
    std::string shown;
    for (int row = 1; row <= c.rows; ++row) shown += terminal.RowText(row);
    EXPECT_EQ(WithoutBlanks(shown), WithoutBlanks(c.wording)) << Printable(notice);
  }
}

// A screen whose rows down to `last_row` fill all 80 columns with text, and
// whose rows below are blank.
Screen FullRows(int last_row) {
  Screen screen;
  for (int row = 1; row <= last_row; ++row) {
    screen.cursor = Cursor{row, 1};
    const std::string label = "Zeile " + std::to_string(row) + " ";
    for (int column = 1; column <= kColumns; ++column) {
      const char ch = column <= static_cast<int>(label.size())
                          ? label[column - 1]
                          : static_cast<char>('a' + column % 26);
      screen.Put(static_cast<std::uint8_t>(ch), kStartAttribute);
    }
  }
  // An ä, two bytes in UTF-8, where the narrowest window cuts.
  for (int row = 1; row <= last_row; ++row) screen.At(row, 30).ch = 0x84;
  return screen;
}

struct LastScreenCase {
  const char* name;
  int rows;
  int columns;
  int last_row;  // of the game's screen that is not blank
};

// Over the notice, the rows cut to the window's width, the last of them
// just above the cursor, which stands at the start of a fresh line.
TEST(SmallWindowLastScreen, ShowsTheRowsCutToTheWidthAboveAFreshLine) {
  const std::vector<LastScreenCase> cases = {
      {"fewer rows than the screen's", 10, 30, 25},
      {"blank rows at the screen's end", 12, 79, 5},
      {"rows enough but too narrow", 30, 40, 25},
      {"two columns", 4, 2, 25},
  };
  for (const LastScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Screen screen = FullRows(c.last_row);
    EmulatedTerminal terminal(c.rows, c.columns);
    terminal.Feed(SmallWindowNotice({c.rows, c.columns}));
    terminal.Feed(SmallWindowLastScreen(screen, {c.rows, c.columns}));
    const int lines = c.last_row + 1;  // and the fresh one
    const int shift = std::max(0, lines - c.rows);
    EXPECT_EQ(terminal.CursorPosition(), (Cursor{lines - shift, 1}));
    EXPECT_EQ(terminal.RowText(lines - shift), "");
    EXPECT_EQ(terminal.RowsScrolledOff(), shift);
    for (int row = 1; row < lines - shift; ++row) {
      const std::string want = screen.Text(row + shift, 1, c.columns);
      EXPECT_EQ(terminal.RowText(row), want) << "row " << row;
    }
  }
}

}  // namespace
}  // namespace console::terminal
