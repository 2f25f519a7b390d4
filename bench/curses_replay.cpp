/*
 * Draws recorded frames on a curses screen that writes into a temporary file, and takes the growth
 * of that file over each refresh as the frame's bytes. The colour pairs are defined once, before
 * the first frame; each frame then sets all its cells and leaves it to curses to find what differs
 * from the last refresh. The locale and the environment are changed for the whole process.
 */
#include "curses_replay.hpp"

#ifndef NCURSES_WIDECHAR
// Must come before curses.h, which otherwise may not declare cchar_t, setcchar and mvwadd_wch.
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "console/cp850.hpp"
#include "console/terminal/palette.hpp"
#include "tests/support/vga_colours.hpp"

namespace bench {
namespace {

// The curses colour number of a game colour: curses numbers the 16 as the
// terminal does.
static_assert(COLOR_BLACK == 0 && COLOR_RED == 1 && COLOR_GREEN == 2 && COLOR_YELLOW == 3 &&
              COLOR_BLUE == 4 && COLOR_MAGENTA == 5 && COLOR_CYAN == 6 && COLOR_WHITE == 7);
short CursesColour(console::terminal::ColourMode mode, int colour) {
  if (mode == console::terminal::ColourMode::kPalette256) {
    return static_cast<short>(console::terminal::kNearest256[colour]);
  }
  return static_cast<short>(support::kTerminalNumber[colour]);
}

// Pair 0 is curses' own default, so the numbers start at 1: foreground 14 on background 1 gives 1
// + 14 + 16 = 31, and 15 on 7 gives the highest, 128. Blink is left out and set as an attribute.
short PairOf(console::Attribute attr) {
  return static_cast<short>(1 + console::Foreground(attr) + 16 * console::Background(attr));
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Where the output stands: the bytes written so far.
std::size_t Written(std::FILE* out) {
  // lseek sees only what has reached the descriptor, so bytes still in the stdio buffer must go
  // out first.
  std::fflush(out);
  const off_t at = lseek(fileno(out), 0, SEEK_CUR);
  if (at < 0) throw std::runtime_error("the curses output cannot be measured");
  return static_cast<std::size_t>(at);
}

}  // namespace

std::vector<std::size_t> CursesFrameBytes(const std::vector<game::testing::Frame>& frames,
                                          console::terminal::ColourMode mode) {
  if (mode == console::terminal::ColourMode::kTrueColour) {
    throw std::invalid_argument("the curses replay has no 24-bit colours");
  }
  std::setlocale(LC_ALL, "C.UTF-8");
  // The output is a file with no window size to ask for; newterm takes the size from these
  // instead.
  setenv("LINES", "25", 1);
  setenv("COLUMNS", "80", 1);
  File out(std::tmpfile());
  File in(std::fopen("/dev/null", "r"));
  if (!out || !in) throw std::runtime_error("no files for the curses replay");
  SCREEN* screen = newterm("xterm-256color", out.get(), in.get());
  if (!screen) throw std::runtime_error("curses knows no xterm-256color");
  set_term(screen);
  raw();
  noecho();
  typeahead(-1);  // never look at the keyboard in the middle of a refresh
  idlok(stdscr, TRUE);
  idcok(stdscr, TRUE);
  start_color();
  for (int background = 0; background < 8; ++background) {
    for (int foreground = 0; foreground < 16; ++foreground) {
      const auto attr = console::MakeAttribute(foreground, background);
      if (init_pair(PairOf(attr), CursesColour(mode, foreground), CursesColour(mode, background)) ==
          ERR) {
        throw std::runtime_error("curses refused a colour pair");
      }
    }
  }

  std::vector<std::size_t> bytes;
  bytes.reserve(frames.size());
  // What the start-up has already written is not charged to the first frame.
  std::size_t before = Written(out.get());
  for (const game::testing::Frame& frame : frames) {
    for (int row = 1; row <= console::kRows; ++row) {
      for (int column = 1; column <= console::kColumns; ++column) {
        const console::ScreenCell cell = frame.screen.At(row, column);
        const wchar_t text[2] = {static_cast<wchar_t>(console::Cp850ToUnicode(cell.ch)), 0};
        cchar_t shown;
        setcchar(&shown, text, console::Blinks(cell.attr) ? A_BLINK : A_NORMAL, PairOf(cell.attr),
                 nullptr);
        mvwadd_wch(stdscr, row - 1, column - 1, &shown);  // the last cell gives ERR, and is set
      }
    }
    const bool visible = frame.cursor != console::CursorShape::kHidden;
    curs_set(visible ? 1 : 0);
    const console::Cursor& at = frame.screen.cursor;
    // The console counts from 1 and curses from 0; a column past the last is held there, so 81
    // becomes 79.
    wmove(stdscr, at.row - 1, std::min(at.column, console::kColumns) - 1);
    wrefresh(stdscr);
    const std::size_t after = Written(out.get());
    bytes.push_back(after - before);
    before = after;
  }
  // Comes after the last measurement, so the closing sequences count for no frame.
  endwin();
  delscreen(screen);
  return bytes;
}

}  // namespace bench
