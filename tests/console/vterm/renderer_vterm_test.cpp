// The renderer's bytes fed into a real terminal emulator must show exactly the
// game's screen, after every update and after a full redraw.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/host.hpp"
#include "console/screen.hpp"
#include "console/terminal/renderer.hpp"
#include "random_changes.hpp"
#include "screen_match.hpp"
#include "tests/support/emulated_terminal.hpp"

namespace console::terminal {
namespace {

constexpr ColourMode kColourModes[] = {ColourMode::kStandard16, ColourMode::kTrueColour,
                                       ColourMode::kPalette256, ColourMode::kMonochrome};

// What a shell and other programs left on the terminal: text in colours on
// every cell, the cursor visible in a shape of its own.
void Scribble(EmulatedTerminal& terminal) {
  std::string junk = "\x1b[?25h\x1b[6 q";
  for (int row = 1; row <= terminal.rows(); ++row) {
    junk += "\x1b[" + std::to_string(row) + "H\x1b[" + std::to_string(41 + row % 7) + ";1;4m";
    junk += std::string(static_cast<std::size_t>(terminal.columns()),
                        static_cast<char>('a' + row % 26));
  }
  terminal.Feed(junk + "\x1b[3;7H");
}

std::string WithoutScrolls(std::string bytes) {
  const std::string scroll = "\x1b[0m\x1b[1;24r";
  for (auto at = bytes.find(scroll); at != std::string::npos; at = bytes.find(scroll)) {
    bytes.erase(at, scroll.size());
  }
  return bytes;
}

struct TerminalSetup {
  const char* name;
  ColourMode mode;
  int rows;
  int columns;
  bool repeat;  // the terminal is told to repeat characters (REP)
  unsigned seed;
  friend void PrintTo(const TerminalSetup& setup, std::ostream* out) { *out << setup.name; }
};

class RendererInEmulator : public ::testing::TestWithParam<TerminalSetup> {};

// Each round changes the screen at random and sends one update; a second
// renderer, told every round that the terminal is unknown, draws the same
// screen from scratch over a scribbled terminal.
TEST_P(RendererInEmulator, EveryUpdateAndEveryRedrawShowsTheScreen) {
  const TerminalSetup setup = GetParam();
  EmulatedTerminal updated(setup.rows, setup.columns);
  EmulatedTerminal redrawn(setup.rows, setup.columns);
  Scribble(updated);
  // Both know the terminal's size: at 80 x 25 they may erase to the end of a
  // row or of the screen, on a larger terminal never.
  Renderer updates(setup.mode, setup.repeat);
  Renderer redraws(setup.mode, setup.repeat);
  updates.SetTerminalSize(setup.rows, setup.columns);
  redraws.SetTerminalSize(setup.rows, setup.columns);
  RandomChanges changes(setup.seed);
  Screen screen;
  CursorShape shape = CursorShape::kHidden;
  bool redrawing = true;  // the next update starts from a redraw

  constexpr int kRounds = 300;
  for (int round = 1; round <= kRounds; ++round) {
    const Screen before = screen;
    const CursorShape shape_before = shape;
    changes.Apply(screen);
    if (round % 3 == 0) shape = changes.Shape();

    const std::string update = updates.Frame(screen, shape);
    updated.Feed(update);
    ASSERT_TRUE(ShowsScreen(updated, screen, shape, setup.mode))
        << "update of round " << round << ": " << Printable(update);
    ASSERT_TRUE(OutsideIsPlain(updated))
        << "update of round " << round << ": " << Printable(update);
    if (!redrawing) {
      // An update never resets every attribute to change a colour, only to
      // scroll with a plain pen.
      EXPECT_EQ(WithoutScrolls(update).find("\x1b[0m"), std::string::npos) << "round " << round;
      EXPECT_EQ(update.find("\x1b[m"), std::string::npos) << "round " << round;
      if (screen == before && shape == shape_before) {
        EXPECT_EQ(update, "") << "round " << round << " changed nothing";
      }
    }
    redrawing = false;

    Scribble(redrawn);
    redraws.Invalidate();
    const std::string redraw = redraws.Frame(screen, shape);
    redrawn.Feed(redraw);
    ASSERT_TRUE(ShowsScreen(redrawn, screen, shape, setup.mode))
        << "redraw of round " << round << ": " << Printable(redraw);
    ASSERT_TRUE(OutsideIsPlain(redrawn))
        << "redraw of round " << round << ": " << Printable(redraw);

    // Now and then the updated terminal is scribbled over too, and the
    // updates go on from a redraw.
    if (round % 50 == 0) {
      Scribble(updated);
      updates.Invalidate();
      redrawing = true;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    ColourModesAndSizes, RendererInEmulator,
    ::testing::Values(
        TerminalSetup{"Standard80x25", ColourMode::kStandard16, 25, 80, false, 1001},
        TerminalSetup{"Standard90x30", ColourMode::kStandard16, 30, 90, false, 1002},
        TerminalSetup{"TrueColour80x25", ColourMode::kTrueColour, 25, 80, false, 1003},
        TerminalSetup{"TrueColour90x30", ColourMode::kTrueColour, 30, 90, false, 1004},
        TerminalSetup{"Standard80x25Repeating", ColourMode::kStandard16, 25, 80, true, 1005},
        TerminalSetup{"TrueColour90x30Repeating", ColourMode::kTrueColour, 30, 90, true, 1006},
        TerminalSetup{"Palette256_80x25", ColourMode::kPalette256, 25, 80, false, 1007},
        TerminalSetup{"Palette256_90x30", ColourMode::kPalette256, 30, 90, false, 1008},
        TerminalSetup{"Palette256_80x25Repeating", ColourMode::kPalette256, 25, 80, true, 1009},
        TerminalSetup{"Monochrome80x25", ColourMode::kMonochrome, 25, 80, false, 1010},
        TerminalSetup{"Monochrome90x30Repeating", ColourMode::kMonochrome, 30, 90, true, 1011}),
    [](const ::testing::TestParamInfo<TerminalSetup>& info) {
      return std::string(info.param.name);
    });

// Two changes a few cells apart: the cells between are jumped over or written
// again, and keep their looks either way.
TEST(RendererUpdate, CellsBetweenTwoChangesKeepTheirLooks) {
  struct Case {
    const char* name;
    int between;
    ScreenCell cell;
  };
  const Attribute pen = MakeAttribute(7, 1);
  const std::vector<Case> cases = {
      {"same colours", 2, {'x', pen}},
      {"blinking", 3, {'x', MakeAttribute(23, 1)}},
      {"other foreground", 2, {'x', MakeAttribute(15, 1)}},
      {"other background", 2, {'x', MakeAttribute(7, 2)}},
      {"umlauts", 3, {0x84, pen}},
      {"box drawing", 1, {0xCD, pen}},
      {"a long way", 6, {'x', pen}},
  };
  for (const ColourMode mode : kColourModes) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Screen screen;
      screen.Clear(pen);
      for (int column = 11; column < 11 + c.between; ++column) screen.At(1, column) = c.cell;
      EmulatedTerminal terminal(25, 80);
      Renderer renderer(mode);
      terminal.Feed(renderer.Frame(screen, CursorShape::kHidden));

      screen.At(1, 10) = ScreenCell{'A', pen};
      screen.At(1, 11 + c.between) = ScreenCell{'B', pen};
      const std::string update = renderer.Frame(screen, CursorShape::kHidden);
      terminal.Feed(update);
      EXPECT_TRUE(ShowsScreen(terminal, screen, CursorShape::kHidden, mode)) << Printable(update);
    }
  }
}

// A run of one character is sent as a repeat, wherever in the row it ends:
// the cell after it lands in its place even where the terminal waits to wrap
// one column early after a repeat. Characters outside ASCII are never
// repeated, since some terminals repeat only ASCII.
TEST(RendererRepeat, RunsEndingAnywhereInTheRowShowAsTheyShould) {
  struct Case {
    const char* name;
    std::uint8_t ch;
    int last;  // the run's last column
    bool repeated;
  };
  const std::vector<Case> cases = {
      {"letters to column 60", 'x', 60, true},       {"letters to column 78", 'x', 78, true},
      {"letters to column 79", 'x', 79, true},       {"letters to column 80", 'x', 80, true},
      {"box drawing to column 79", 0xCD, 79, false}, {"umlauts to column 40", 0x84, 40, false},
  };
  const Attribute pen = MakeAttribute(14, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    screen.Clear(pen);
    for (int column = c.last - 19; column <= c.last; ++column) screen.At(3, column) = {c.ch, pen};
    if (c.last < kColumns) screen.At(3, c.last + 1) = {'#', pen};
    screen.At(4, 1) = {'#', pen};
    EmulatedTerminal terminal(25, 80);
    Renderer renderer(ColourMode::kStandard16, true);
    renderer.SetTerminalSize(25, 80);
    const std::string frame = renderer.Frame(screen, CursorShape::kHidden);
    terminal.Feed(frame);
    EXPECT_TRUE(ShowsScreen(terminal, screen, CursorShape::kHidden, ColourMode::kStandard16))
        << Printable(frame);
    EXPECT_EQ(frame.find("\x1b[19b") != std::string::npos, c.repeated) << Printable(frame);
  }
}

// A screen of the game's kind: a line of text in its own colour on every row,
// a status line on row 25.
Screen TextScreen(RandomChanges& random) {
  Screen screen;
  screen.Clear(MakeAttribute(7, 1));
  for (int row = 1; row <= kRows; ++row) {
    const Attribute attr = random.AnyAttribute();
    screen.cursor = Cursor{row, 1};
    for (int column = 1; column <= 30 + row * 2; ++column) screen.Put(random.Character(), attr);
  }
  screen.cursor = Cursor{kTextWindowBottom, 1};
  return screen;
}

struct ScrollCase {
  const char* name;
  int rows;
  bool new_line;       // a line is written into row 24 after the scroll
  bool status_change;  // row 25 changes too
};

// The scroll is sent as a scroll, not as a repaint of the text window.
TEST(RendererScroll, ScrollFrameIsFarSmallerThanARepaint) {
  const std::vector<ScrollCase> cases = {
      {"one row, new line", 1, true, false},           {"one row, blank row", 1, false, false},
      {"one row, status line changes", 1, true, true}, {"three rows, new line", 3, true, false},
      {"ten rows, blank rows", 10, false, false},
  };
  RandomChanges random(77);
  for (const ColourMode mode : kColourModes) {
    for (const ScrollCase& scroll : cases) {
      SCOPED_TRACE(std::string(scroll.name) + ", colour mode " +
                   std::to_string(static_cast<int>(mode)));
      EmulatedTerminal terminal(30, 90);
      Renderer renderer(mode);
      Screen screen = TextScreen(random);
      terminal.Feed(renderer.Frame(screen, CursorShape::kHidden));

      const Attribute attr = random.AnyAttribute();
      for (int row = 0; row < scroll.rows; ++row) screen.ScrollTextWindow(MakeAttribute(2, 3));
      if (scroll.new_line) {
        screen.cursor = Cursor{kTextWindowBottom, 1};
        for (int column = 1; column <= 60; ++column) screen.Put(random.Character(), attr);
      }
      if (scroll.status_change) screen.At(kRows, 5) = ScreenCell{'!', attr};

      const std::string update = renderer.Frame(screen, CursorShape::kHidden);
      terminal.Feed(update);
      ASSERT_TRUE(ShowsScreen(terminal, screen, CursorShape::kHidden, mode)) << Printable(update);
      ASSERT_TRUE(OutsideIsPlain(terminal));

      Renderer fresh(mode);
      const std::string repaint = fresh.Frame(screen, CursorShape::kHidden);
      EXPECT_LT(update.size() * 8, repaint.size())
          << "scroll " << update.size() << " bytes, repaint " << repaint.size() << " bytes";
    }
  }
}

// Each shape shows as it should, and is sent only when it changes.
TEST(RendererCursor, ShapesShowAndAreSentOnlyWhenTheyChange) {
  EmulatedTerminal terminal(25, 80);
  Renderer renderer(ColourMode::kStandard16);
  Screen screen;
  screen.cursor = Cursor{5, 10};
  const std::vector<CursorShape> shapes = {
      CursorShape::kUnderline, CursorShape::kBlock,  CursorShape::kHidden,
      CursorShape::kOriginal,  CursorShape::kHidden, CursorShape::kUnderline,
      CursorShape::kOriginal,  CursorShape::kBlock,  CursorShape::kUnderline,
  };
  terminal.Feed(renderer.Frame(screen, CursorShape::kHidden));
  for (std::size_t step = 0; step < shapes.size(); ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const std::string change = renderer.Frame(screen, shapes[step]);
    EXPECT_FALSE(change.empty());
    terminal.Feed(change);
    EXPECT_TRUE(ShowsScreen(terminal, screen, shapes[step], ColourMode::kStandard16));
    EXPECT_EQ(renderer.Frame(screen, shapes[step]), "");
  }
}

// Without colours every cell shows in the terminal's own colours, with what
// the monochrome adapter made of the game's: bright as bold, blinking as
// blink, black (or dark grey) on light grey in reverse video. The title
// menu's black-on-black warning can be read there.
TEST(RendererMonochrome, ShowsTheMonochromeAdaptersLooks) {
  struct Case {
    const char* name;
    int foreground;  // 16-31 blink
    int background;
    bool bold;
    bool reverse;
    bool blink;
  };
  const std::vector<Case> cases = {
      {"light grey on black", 7, 0, false, false, false},
      {"black on black, the title menu's warning", 0, 0, false, false, false},
      {"white on blue", 15, 1, true, false, false},
      {"yellow on black", 14, 0, true, false, false},
      {"dark grey on black", 8, 0, true, false, false},
      {"black on light grey", 0, 7, false, true, false},
      {"dark grey on light grey", 8, 7, true, true, false},
      {"black on white, which shows as light grey", 0, 15, false, true, false},
      {"blue on light grey", 1, 7, false, false, false},
      {"light grey on light grey", 7, 7, false, false, false},
      {"black on cyan", 0, 3, false, false, false},
      {"blinking red on black", 20, 0, false, false, true},
      {"blinking black on light grey", 16, 7, false, true, true},
  };
  Screen screen;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Attribute attr = MakeAttribute(cases[i].foreground, cases[i].background);
    screen.cursor = Cursor{static_cast<int>(i) + 1, 1};
    for (const char ch : std::string_view("Text mit Luecke")) {
      screen.Put(static_cast<std::uint8_t>(ch), attr);
    }
  }
  EmulatedTerminal terminal(25, 80);
  Renderer renderer(ColourMode::kMonochrome);
  renderer.SetTerminalSize(25, 80);
  const std::string frame = renderer.Frame(screen, CursorShape::kHidden);
  terminal.Feed(frame);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const int row = static_cast<int>(i) + 1;
    EXPECT_EQ(terminal.RowText(row), "Text mit Luecke");
    for (const int column : {1, 5}) {  // a letter and a blank between words
      const VTermScreenCell cell = terminal.CellAt(row, column);
      EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_FG(&cell.fg)) << column;
      EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_BG(&cell.bg)) << column;
      EXPECT_EQ(cell.attrs.reverse, c.reverse) << column;
      EXPECT_EQ(cell.attrs.blink, c.blink) << column;
      if (column == 1) {
        EXPECT_EQ(cell.attrs.bold, c.bold);
      }
    }
  }
  EXPECT_TRUE(ShowsScreen(terminal, screen, CursorShape::kHidden, ColourMode::kMonochrome))
      << Printable(frame);
}

// At the end the terminal goes back to the player with a visible cursor in
// its own shape, and what the shell writes next is in the terminal's colours.
TEST(RendererRestore, HandsBackAVisibleCursorAndPlainColours) {
  for (const ColourMode mode : kColourModes) {
    EmulatedTerminal terminal(25, 80);
    Renderer renderer(mode);
    Screen screen;
    screen.Clear(MakeAttribute(30, 1));
    screen.cursor = Cursor{3, 7};
    terminal.Feed(renderer.Frame(screen, CursorShape::kUnderline));
    terminal.Feed(renderer.Frame(screen, CursorShape::kHidden));
    terminal.Feed(renderer.Restore());

    EXPECT_TRUE(terminal.CursorVisible());
    EXPECT_EQ(terminal.CursorShape(), VTERM_PROP_CURSORSHAPE_BLOCK);
    EXPECT_EQ(terminal.CursorPosition(), (Cursor{3, 7}));
    terminal.Feed("x");
    const VTermScreenCell cell = terminal.CellAt(3, 7);
    EXPECT_EQ(cell.chars[0], U'x');
    EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_FG(&cell.fg));
    EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_BG(&cell.bg));
    EXPECT_FALSE(cell.attrs.blink);
  }
}

}  // namespace
}  // namespace console::terminal
