/*
 * Adds up byte counts without building any escape sequences. Each frame is compared with the one
 * before, row by row from the left, and a cell that looks different is charged for the motion to
 * it, the change of colours and its character. The pen, the place and the cursor's shape and
 * visibility carry over into the next frame, as a terminal keeps them, so the frames must come in
 * the order they were shown.
 */
#include "frame_bound.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/cp850.hpp"
#include "console/terminal/palette.hpp"
#include "console/utf8.hpp"

namespace bench {
namespace {

using console::kColumns;
using console::kRows;
using console::ScreenCell;

// Holds for 0 to 999, enough for rows, columns, palette numbers and 8-bit colour parts.
int Digits(int n) {
  return n >= 100 ? 3 : n >= 10 ? 2 : 1;
}

// CSI n A/B/C/D, n left out when 1.
int StepCost(int n) {
  // n is a distance and must not be negative. One step is 3 bytes, ESC [ and a letter; 12 steps
  // add two digits and take 5.
  return n == 0 ? 0 : n == 1 ? 3 : 3 + Digits(n);
}

// CSI row ; column H, with the defaults left out.
int JumpCost(int row, int column) {
  // Row 5, column 1 takes 3 + 1 = 4 bytes; row 12, column 40 takes 4 + 2 + 2 = 8.
  if (column == 1) return row == 1 ? 3 : 3 + Digits(row);
  return 4 + Digits(row) + Digits(column);
}

int GlyphBytes(std::uint8_t ch) {
  std::string utf8;
  console::AppendUtf8(utf8, console::Cp850ToUnicode(ch));
  return static_cast<int>(utf8.size());
}

bool IsBlank(std::uint8_t ch) {
  return ch == ' ' || ch == 0x00 || ch == 0xFF;
}

// -1 matches no real colour, so the first cell written pays for both its foreground and its
// background.
struct Pen {
  int foreground = -1;  // -1: the terminal's own
  int background = -1;
  bool blink = false;
};

// The characters of each colour's SGR parameter.
struct ColourLengths {
  std::array<int, 16> foreground;
  std::array<int, 8> background;
};

// 3x/9x and 4x; 38;5;n and 48;5;n; 38;2;r;g;b and 48;2;r;g;b.
ColourLengths LengthsIn(console::terminal::ColourMode mode) {
  const auto length = [mode](int colour) {
    switch (mode) {
      case console::terminal::ColourMode::kStandard16:
      case console::terminal::ColourMode::kMonochrome:  // 1 or 22, 7 or 27
        return 2;
      case console::terminal::ColourMode::kPalette256:
        return 5 + Digits(console::terminal::kNearest256[colour]);
      case console::terminal::ColourMode::kTrueColour: {
        const std::uint32_t rgb = console::terminal::kVgaPalette[colour];
        // The 7 is 38;2; and the two semicolons between the parts: 170, 0 and 0 give 7 + 3 + 1 + 1
        // = 12.
        return 7 + Digits(static_cast<int>(rgb >> 16)) +
               Digits(static_cast<int>((rgb >> 8) & 0xFF)) + Digits(static_cast<int>(rgb & 0xFF));
      }
    }
    return 0;
  };
  ColourLengths lengths{};
  for (int colour = 0; colour < 16; ++colour) lengths.foreground[colour] = length(colour);
  for (int colour = 0; colour < 8; ++colour) lengths.background[colour] = length(colour);
  return lengths;
}

// The shortest SGR from `from` to `to`: only what changes, or a reset first.
int PenCost(const Pen& from, const Pen& to, const ColourLengths& lengths) {
  // Without this, an unchanged pen would be charged 2 bytes for an empty sequence.
  if (from.foreground == to.foreground && from.background == to.background &&
      from.blink == to.blink) {
    return 0;
  }
  // CSI, the parameters with a semicolon between each two, m.
  const auto sgr = [](int characters, int parameters) { return 2 + characters + parameters; };
  int characters = 0;
  int parameters = 0;
  const auto change = [&](bool changes, int length) {
    if (changes) characters += length, ++parameters;
  };
  // The colours of `to` are used as indexes and must be real ones; only `from` may still hold -1.
  const int foreground = lengths.foreground[to.foreground];
  const int background = lengths.background[to.background];
  change(from.foreground != to.foreground, foreground);
  change(from.background != to.background, background);
  change(from.blink != to.blink, to.blink ? 1 : 2);  // 5 or 25
  // 0;foreground;background[;5]
  const int reset =
      to.blink ? sgr(2 + foreground + background, 4) : sgr(1 + foreground + background, 3);
  // The reset wins when both colours change and the blink goes off: in 16 colours it takes 2 + 5 +
  // 3 = 10 bytes against 2 + 6 + 3 = 11.
  return std::min(sgr(characters, parameters), reset);
}

Pen PenOf(console::Attribute attr) {
  return Pen{console::Foreground(attr), console::Background(attr), console::Blinks(attr)};
}

struct Place {
  int row;
  int column;  // 80 after the last column was written
};

// The cheapest motion of the absolute and relative forms, line feeds and
// carriage return included.
int MotionCost(Place from, Place to) {
  if (from.row == to.row && from.column == to.column) return 0;
  const int down = to.row - from.row;
  // A line feed is one byte a row and is counted as keeping the column, so 2 rows down cost 2
  // bytes, not 4; from 5 rows on the CSI form is shorter.
  const int vertical = down > 0 ? std::min(down, StepCost(down)) : StepCost(-down);
  const int relative = vertical + StepCost(std::abs(to.column - from.column));
  // From row 5, column 60 to row 6, column 1 this takes 1 + 1 + 0 = 2 bytes, against 4 for the
  // jump and 6 for the relative motion.
  const int from_row_start = 1 + vertical + StepCost(to.column - 1);
  return std::min({JumpCost(to.row, to.column), relative, from_row_start});
}

int ShapeNumber(console::CursorShape shape) {
  return shape == console::CursorShape::kUnderline ? 3
         : shape == console::CursorShape::kBlock   ? 1
                                                   : 0;
}

}  // namespace

bool LookTheSame(ScreenCell a, ScreenCell b) {
  if (IsBlank(a.ch) && IsBlank(b.ch)) {
    return console::Background(a.attr) == console::Background(b.attr);
  }
  return a == b;
}

std::vector<std::size_t> FrameBounds(const std::vector<game::testing::Frame>& frames,
                                     console::terminal::ColourMode mode) {
  const ColourLengths lengths = LengthsIn(mode);
  std::vector<std::size_t> bounds;
  bounds.reserve(frames.size());
  Pen pen;
  Place at{1, 1};
  int visible = -1;  // not known at the start
  int shape = -1;
  // Null for the first frame, which therefore pays for every cell, blanks included.
  const game::testing::Frame* previous = nullptr;
  for (const game::testing::Frame& frame : frames) {
    std::size_t cost = 0;
    for (int row = 1; row <= kRows; ++row) {
      for (int column = 1; column <= kColumns; ++column) {
        const ScreenCell want = frame.screen.At(row, column);
        if (previous && LookTheSame(previous->screen.At(row, column), want)) continue;
        // Moving right over cells already in the pen's colours costs their bytes.
        int motion = MotionCost(at, {row, column});
        // The cells in between were skipped because they look the same, so writing them again does
        // not alter the picture. Passing one ASCII cell this way costs 1 byte, a step to the right
        // 3.
        if (at.row == row && column > at.column && at.column < kColumns) {
          int rewrite = 0;
          for (int c = at.column; c < column && rewrite != INT_MAX; ++c) {
            const ScreenCell cell = frame.screen.At(row, c);
            const Pen look = PenOf(cell.attr);
            // INT_MAX marks this way as closed by a cell in other colours, and ends the loop
            // before anything is added to it.
            rewrite = look.foreground == pen.foreground && look.background == pen.background &&
                              look.blink == pen.blink
                          ? rewrite + GlyphBytes(cell.ch)
                          : INT_MAX;
          }
          motion = std::min(motion, rewrite);
        }
        cost += static_cast<std::size_t>(motion);
        const Pen wanted = PenOf(want.attr);
        cost += static_cast<std::size_t>(PenCost(pen, wanted, lengths));
        pen = wanted;
        cost += static_cast<std::size_t>(GlyphBytes(want.ch));
        at = {row, std::min(column + 1, kColumns)};
      }
    }
    const bool shows_cursor = frame.cursor != console::CursorShape::kHidden;
    // A hidden cursor is neither moved nor given a shape, so the next frame starts from where the
    // last motion or character left the place.
    if (shows_cursor) {
      const console::Cursor& c = frame.screen.cursor;
      cost += static_cast<std::size_t>(MotionCost(at, {c.row, std::min(c.column, kColumns)}));
      at = {c.row, std::min(c.column, kColumns)};
      if (shape != ShapeNumber(frame.cursor)) cost += 5;  // CSI n SP q
      shape = ShapeNumber(frame.cursor);
    }
    if (visible != (shows_cursor ? 1 : 0)) cost += 6;  // CSI ? 25 h / l
    visible = shows_cursor ? 1 : 0;
    bounds.push_back(cost);
    previous = &frame;
  }
  return bounds;
}

}  // namespace bench
