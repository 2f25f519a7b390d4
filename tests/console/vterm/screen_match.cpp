/*
 * Compares an emulated terminal with the game's screen and words the differences for a gtest
 * failure. ShowsScreen turns each wanted code page 850 character into Unicode and passes the
 * attribute to LooksAsWanted, which picks the monochrome or the explicit-colour rule by mode. Cell
 * and cursor faults gather in one stream, and an empty stream means success. OutsideIsPlain takes
 * the cells beyond the 80 x 25 area and stops at its first fault. Rows and columns count from 1
 * throughout.
 */
#include "screen_match.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>

#include "console/cp850.hpp"
#include "console/terminal/palette.hpp"
#include "tests/support/vga_colours.hpp"

namespace console::terminal {
namespace {

std::string Describe(const VTermColor& colour) {
  if (VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour)) return "default";
  char text[16];
  if (VTERM_COLOR_IS_INDEXED(&colour)) {
    std::snprintf(text, sizeof text, "index %d", colour.indexed.idx);
  } else {
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.rgb.red, colour.rgb.green,
                  colour.rgb.blue);
  }
  return text;
}

// Explicit colours only: a cell left in the terminal's default colour would
// show in whatever the player's terminal is set to.
bool ColourIs(const VTermColor& got, int colour, ColourMode mode) {
  // libvterm keeps the default marks as flags beside the indexed or RGB type, so a default colour
  // can also pass the type tests below and has to be turned away first.
  if (VTERM_COLOR_IS_DEFAULT_FG(&got) || VTERM_COLOR_IS_DEFAULT_BG(&got)) return false;
  if (mode == ColourMode::kStandard16) {
    return VTERM_COLOR_IS_INDEXED(&got) && got.indexed.idx == support::kTerminalNumber[colour];
  }
  if (mode == ColourMode::kPalette256) {
    return VTERM_COLOR_IS_INDEXED(&got) && got.indexed.idx == kNearest256[colour];
  }
  // The table entry is laid out as 0xRRGGBB: 0xAA5500 must show as red 0xAA, green 0x55 and blue
  // 0x00.
  const std::uint32_t rgb = support::kVgaRgb[colour];
  return VTERM_COLOR_IS_RGB(&got) && got.rgb.red == (rgb >> 16) &&
         got.rgb.green == ((rgb >> 8) & 0xFF) && got.rgb.blue == (rgb & 0xFF);
}

// An erased or never written cell holds 0 in chars[0]; it counts as a space, so clearing a cell
// and printing a blank there compare equal.
char32_t Glyph(const VTermScreenCell& cell) {
  return cell.chars[0] == 0 ? U' ' : cell.chars[0];
}

std::string CodePoint(char32_t ch) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(ch));
  return text;
}

// Blink is left out because the callers compare or print it themselves. Bold and reverse do count
// here, so in the colour modes either one makes a cell fail.
bool HasNoOtherAttributes(const VTermScreenCell& cell) {
  const VTermScreenCellAttrs& a = cell.attrs;
  return !a.bold && !a.underline && !a.italic && !a.reverse && !a.strike && !a.font && !a.dwl &&
         !a.dhl;
}

// Without colours, as the monochrome adapter showed them: the terminal's own
// colours, bright foregrounds bold (which no blank shows), black or dark grey
// on light grey in reverse video.
bool LooksMonochrome(const VTermScreenCell& got, Attribute attr) {
  const VTermScreenCellAttrs& a = got.attrs;
  const bool bold = Foreground(attr) >= 8;
  // Foreground 0 or 8 on background 7 wants reverse. Thus 8 on 7 is bold and reversed, while 7 on
  // 0 is neither.
  const bool reverse = Foreground(attr) % 8 == 0 && Background(attr) % 8 == 7;
  // Only bold is waived for a blank; reverse and blink remain visible on an empty cell and must
  // match there too.
  return VTERM_COLOR_IS_DEFAULT_FG(&got.fg) && VTERM_COLOR_IS_DEFAULT_BG(&got.bg) &&
         (Glyph(got) == U' ' || a.bold == bold) && a.reverse == reverse &&
         a.blink == Blinks(attr) && !a.underline && !a.italic && !a.strike && !a.font && !a.dwl &&
         !a.dhl;
}

bool LooksAsWanted(const VTermScreenCell& got, Attribute attr, ColourMode mode) {
  if (mode == ColourMode::kMonochrome) return LooksMonochrome(got, attr);
  return ColourIs(got.fg, Foreground(attr), mode) && ColourIs(got.bg, Background(attr), mode) &&
         got.attrs.blink == Blinks(attr) && HasNoOtherAttributes(got);
}

}  // namespace

::testing::AssertionResult ShowsScreen(const EmulatedTerminal& terminal, const Screen& screen,
                                       CursorShape cursor, ColourMode mode) {
  std::ostringstream faults;
  int count = 0;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const ScreenCell want = screen.At(row, column);
      const VTermScreenCell got = terminal.CellAt(row, column);
      // A second entry in chars would be a combining character and a width of 2 a double-width
      // glyph; either would spoil the one character per cell layout even when the first code point
      // is right.
      const bool same = Glyph(got) == Cp850ToUnicode(want.ch) && got.chars[1] == 0 &&
                        got.width == 1 && LooksAsWanted(got, want.attr, mode);
      if (same) continue;
      // Counting goes on after the fifth description, so the closing line gives the total
      // including the five described; with exactly five faults it is omitted.
      if (++count <= 5) {
        faults << "\n  cell " << row << "," << column << ": wanted "
               << CodePoint(Cp850ToUnicode(want.ch)) << " fg " << Foreground(want.attr) << " bg "
               << Background(want.attr) << (Blinks(want.attr) ? " blinking" : "") << ", shows "
               << CodePoint(Glyph(got)) << " (width " << static_cast<int>(got.width) << ") fg "
               << Describe(got.fg) << " bg " << Describe(got.bg)
               << (got.attrs.blink ? " blinking" : "") << (got.attrs.bold ? " bold" : "")
               << (got.attrs.reverse ? " reversed" : "")
               << (HasNoOtherAttributes(got) ? "" : " with other attributes");
      }
    }
  }
  if (count > 5) faults << "\n  ... " << count << " cells differ";

  // A hidden cursor may stand anywhere.
  const bool want_visible = cursor != CursorShape::kHidden;
  // A cursor waiting to wrap has a column past the last one, whereas the terminal reports it on
  // the last column, so 81 is compared as 80.
  const Cursor want_at{screen.cursor.row, std::min(screen.cursor.column, kColumns)};
  const Cursor got_at = terminal.CursorPosition();
  if (want_visible && got_at != want_at) {
    faults << "\n  cursor at " << got_at.row << "," << got_at.column << ", wanted " << want_at.row
           << "," << want_at.column;
  }
  // The shape is compared only once visibility agrees, and only for the two shapes named here; a
  // hidden cursor has none to check.
  if (terminal.CursorVisible() != want_visible) {
    faults << "\n  cursor " << (want_visible ? "hidden" : "visible");
  } else if (cursor == CursorShape::kUnderline || cursor == CursorShape::kBlock) {
    const int want_shape = cursor == CursorShape::kUnderline ? VTERM_PROP_CURSORSHAPE_UNDERLINE
                                                             : VTERM_PROP_CURSORSHAPE_BLOCK;
    if (terminal.CursorShape() != want_shape) faults << "\n  cursor in the wrong shape";
  }

  const std::string text = faults.str();
  if (text.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the terminal differs from the screen:" << text;
}

::testing::AssertionResult OutsideIsPlain(const EmulatedTerminal& terminal) {
  for (int row = 1; row <= terminal.rows(); ++row) {
    for (int column = 1; column <= terminal.columns(); ++column) {
      // In a terminal of 30 rows and 100 columns this leaves columns 81 to 100 of the upper rows
      // and the whole of rows 26 to 30. At exactly 80 x 25 nothing is left and the result is
      // success.
      if (row <= kRows && column <= kColumns) continue;
      const VTermScreenCell cell = terminal.CellAt(row, column);
      if (Glyph(cell) != U' ' || !VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) ||
          !VTERM_COLOR_IS_DEFAULT_BG(&cell.bg) || cell.attrs.blink || cell.attrs.reverse) {
        return ::testing::AssertionFailure()
               << "cell " << row << "," << column << " outside the screen shows "
               << CodePoint(Glyph(cell)) << " fg " << Describe(cell.fg) << " bg "
               << Describe(cell.bg);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// The limit counts input bytes, before escapes grow to two characters. Of 5000 bytes the first
// 4000 are converted, then "... (5000 bytes)" follows with the full size.
std::string Printable(std::string_view bytes) {
  constexpr std::size_t kLongest = 4000;
  std::string out;
  for (const char byte : bytes.substr(0, kLongest)) {
    if (byte == '\x1b') {
      out += "\\e";
    } else if (byte == '\r') {
      out += "\\r";
    } else if (byte == '\n') {
      out += "\\n";
    } else {
      out += byte;
    }
  }
  if (bytes.size() > kLongest) out += "... (" + std::to_string(bytes.size()) + " bytes)";
  return out;
}

}  // namespace console::terminal
