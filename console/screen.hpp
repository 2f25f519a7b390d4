#pragma once
// The 80 x 25 text screen as plain data, with the rules of writing, wrapping and
// scrolling that every screen layout of the game counts on.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace console {

constexpr int kRows = 25;
constexpr int kColumns = 80;
constexpr int kTextWindowBottom = 24;  // rows 1-24 scroll; row 25 never moves
constexpr int kPendingWrapColumn = kColumns + 1;

// Bits 0-3 foreground, 4-6 background, 7 blink.
using Attribute = std::uint8_t;
constexpr Attribute kBlinkBit = 0x80;
constexpr int Foreground(Attribute a) {
  return a & 0x0F;
}
constexpr int Background(Attribute a) {
  return (a >> 4) & 0x07;
}
constexpr bool Blinks(Attribute a) {
  return (a & kBlinkBit) != 0;
}

// The attribute of a foreground 0-31 (16-31 blink) on a background 0-15 (8-15
// show as 0-7). The caller has checked the ranges.
constexpr Attribute MakeAttribute(int foreground, int background) {
  return static_cast<Attribute>((background % 8) * 16 + foreground % 16 +
                                (foreground >= 16 ? kBlinkBit : 0));
}

constexpr Attribute kStartAttribute = MakeAttribute(7, 0);

// Characters that show as blanks: the blank itself, and NUL and CP850's
// no-break space, which look the same.
constexpr bool IsBlankCharacter(std::uint8_t ch) {
  return ch == ' ' || ch == 0x00 || ch == 0xFF;
}
// Text in the colour of its background, which nobody sees (the title menu's
// warning, black on black).
constexpr bool HidesItsText(Attribute a) {
  return Foreground(a) == Background(a);
}

struct ScreenCell {
  std::uint8_t ch = ' ';  // a CP850 byte
  Attribute attr = kStartAttribute;
  friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

// Row 1-25, column 1-81; column 81 means the row is full and the next
// character goes to the next row.
struct Cursor {
  int row = 1;
  int column = 1;
  friend bool operator==(const Cursor&, const Cursor&) = default;
};

class Screen {
 public:
  // Rows and columns count from 1.
  ScreenCell& At(int row, int column) { return cells_[Index(row, column)]; }
  const ScreenCell& At(int row, int column) const { return cells_[Index(row, column)]; }

  Cursor cursor;

  // All 25 rows become blanks in `attr`; the cursor goes home.
  void Clear(Attribute attr);

  // Writes one character at the cursor with the deferred wrap at column 81.
  // Returns true if the character had to go to a new row first.
  bool Put(std::uint8_t ch, Attribute attr);

  // The cursor to column 1 of the next row, scrolling the text window when it
  // leaves row 24 (or row 25). Returns true if the window scrolled.
  bool LineEnd(Attribute attr);

  // Rows 2-24 move up to 1-23; row 24 becomes blanks in `attr`.
  void ScrollTextWindow(Attribute attr);

  // The characters of `length` cells of a row from `column`, as UTF-8.
  std::string Text(int row, int column, int length) const;
  // A whole row with its trailing blanks removed, as UTF-8.
  std::string RowText(int row) const;
  // The same as it shows: the characters in their background's colour as
  // blanks too.
  std::string VisibleRowText(int row) const;

  friend bool operator==(const Screen&, const Screen&) = default;

 private:
  static int Index(int row, int column) { return (row - 1) * kColumns + (column - 1); }
  std::array<ScreenCell, kRows * kColumns> cells_{};
};

// The lowest row that shows anything: a character that is not a blank, or a
// background that is not black. 0 when the whole screen is black and empty.
int LowestRowInUse(const Screen& screen);

}  // namespace console
