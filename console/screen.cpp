/*
 * Changes a grid of character cells as text is written and reads it back as UTF-8. Put fills the
 * cell at the cursor and moves to a new row through LineEnd, which scrolls by ScrollTextWindow at
 * the bottom. The reading functions leave cells and cursor as they are.
 */
#include "console/screen.hpp"

#include <algorithm>

#include "console/cp850.hpp"
#include "console/utf8.hpp"

namespace console {

void Screen::Clear(Attribute attr) {
  cells_.fill(ScreenCell{' ', attr});
  cursor = Cursor{};
}

bool Screen::Put(std::uint8_t ch, Attribute attr) {
  bool wrapped = false;
  // The 80th character leaves the cursor at column 81, so a full row 24 scrolls only when another
  // character follows.
  if (cursor.column == kPendingWrapColumn) {
    LineEnd(attr);
    wrapped = true;
  }
  At(cursor.row, cursor.column) = ScreenCell{ch, attr};
  ++cursor.column;
  return wrapped;
}

bool Screen::LineEnd(Attribute attr) {
  cursor.column = 1;
  if (cursor.row < kTextWindowBottom) {
    ++cursor.row;
    return false;
  }
  // From row 24 the window scrolls; a cursor on row 25 comes back into it.
  ScrollTextWindow(attr);
  cursor.row = kTextWindowBottom;
  return true;
}

void Screen::ScrollTextWindow(Attribute attr) {
  const auto row_start = [this](int row) { return cells_.begin() + Index(row, 1); };
  // Copying forwards is right for this overlap: each row is read before it is overwritten.
  std::copy(row_start(2), row_start(kTextWindowBottom + 1), row_start(1));
  std::fill(row_start(kTextWindowBottom), row_start(kTextWindowBottom + 1), ScreenCell{' ', attr});
}

std::string Screen::Text(int row, int column, int length) const {
  std::string out;
  for (int c = column; c < column + length && c <= kColumns; ++c) {
    AppendUtf8(out, Cp850ToUnicode(At(row, c).ch));
  }
  return out;
}

std::string Screen::RowText(int row) const {
  int last = kColumns;
  while (last > 0 && (At(row, last).ch == ' ' || At(row, last).ch == 0)) --last;
  return Text(row, 1, last);
}

std::string Screen::VisibleRowText(int row) const {
  std::string out;
  int length = 0;  // of `out`, up to its last character that is not a blank
  for (int column = 1; column <= kColumns; ++column) {
    const ScreenCell& cell = At(row, column);
    if (IsBlankCharacter(cell.ch) || HidesItsText(cell.attr)) {
      out += ' ';
      continue;
    }
    AppendUtf8(out, Cp850ToUnicode(cell.ch));
    // Counted in bytes, not columns: an accented letter adds two.
    length = static_cast<int>(out.size());
  }
  out.resize(static_cast<std::size_t>(length));
  return out;
}

int LowestRowInUse(const Screen& screen) {
  for (int row = kRows; row > 0; --row) {
    for (int column = 1; column <= kColumns; ++column) {
      const ScreenCell& cell = screen.At(row, column);
      // Hidden text counts too: a black X on black makes its row used.
      if (!IsBlankCharacter(cell.ch) || Background(cell.attr) != 0) return row;
    }
  }
  return 0;
}

}  // namespace console
