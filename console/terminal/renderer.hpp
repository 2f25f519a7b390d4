#pragma once
// Turns the screen that the program wants into the escape sequences that make
// the terminal show it. Pure: it keeps a copy of what the terminal shows and
// sends only the difference.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "console/host.hpp"
#include "console/screen.hpp"

namespace console::terminal {

enum class ColourMode {
  kStandard16,  // SGR 30-37, 90-97, 40-47
  kTrueColour,  // the VGA palette as 24-bit colours
  kPalette256,  // the VGA palette as its nearest colours of the 256 (kNearest256)
  // No colours (NO_COLOR): the terminal's own foreground and background, as
  // the old monochrome adapter showed the colours. Bright foregrounds (8-15)
  // bold, blinking as blink, reverse video for a foreground whose low three
  // bits are 0 on a background whose low three bits are 7 (black on light
  // grey); all else plain, so that even black on black can be read.
  kMonochrome,
};

class Renderer {
 public:
  // `repeat`: the terminal repeats the character before (REP).
  explicit Renderer(ColourMode mode, bool repeat = false);

  // The terminal's size, when known: on a terminal of exactly 80 x 25 an
  // erase to the end of a row or of the screen stays within the game's
  // screen, so it may be used.
  void SetTerminalSize(int rows, int columns);

  // Appends the bytes that bring the terminal from what it shows to
  // `wanted`, with the cursor in `cursor` at the screen's cursor (a hidden
  // cursor stays where the drawing left it).
  void Frame(const Screen& wanted, CursorShape cursor, std::string& out);
  std::string Frame(const Screen& wanted, CursorShape cursor) {
    std::string out;
    Frame(wanted, cursor, out);
    return out;
  }

  // What the terminal shows is unknown (start, resize, a notice drawn over
  // it): the next frame clears the terminal and draws every cell.
  void Invalidate();

  // The bytes that hand the terminal back: colours reset, cursor visible in
  // the player's own shape. If drawing goes on after them, Invalidate first.
  std::string Restore() const;

 private:
  // The colours and blink in force on the terminal; -1 is the terminal's own
  // default colour, which is never left in a cell of the game's screen.
  struct Pen {
    int foreground = -1;
    int background = -1;
    bool blink = false;
  };

  // Where the terminal's cursor stands; 0 when not known. The column is not
  // known after writing column 80 (the terminal waits there to wrap, or
  // stands beyond it when it is wider) or a glyph of doubtful width.
  struct Position {
    int row = 0;
    int column = 0;
    friend bool operator==(const Position&, const Position&) = default;
  };

  // Everything known about the terminal while a frame is put together.
  struct TerminalState {
    Screen cells;
    Pen pen;
    Position cursor;
  };

  // Rows whose cells the terminal shows are not known and are drawn whole.
  using RowFlags = std::array<bool, kRows>;

  // One way of bringing the terminal to the wanted screen: the bytes, and the
  // terminal as they leave it.
  struct Drawing {
    TerminalState state;
    std::string bytes;
  };

  // The ways of drawing a frame: drawing in place, or starting by moving the
  // text window up or by erasing the screen. True when `drawing` is complete and
  // shorter than `give_up_at`.
  bool TryInPlace(const Screen& wanted, Position target, bool place_cursor, bool first,
                  std::size_t give_up_at, Drawing& drawing) const;
  bool TryScroll(const Screen& wanted, Position target, bool place_cursor, std::size_t give_up_at,
                 Drawing& drawing) const;
  bool TryErase(const Screen& wanted, Position target, bool place_cursor, std::size_t give_up_at,
                Drawing& drawing) const;
  // The blank that an erase of the screen should leave: the most common one,
  // and how many cells are not that blank.
  struct Blank {
    Attribute attr;
    std::size_t others;
  };
  std::optional<Blank> MostCommonBlank(const Screen& wanted) const;
  bool Erasable(ScreenCell cell) const;
  // The screen with each attribute as the one that stands for its look.
  const Screen& InMonochrome(const Screen& wanted);

  // False when it gave up, at a row start, with `give_up_at` bytes or more.
  bool DrawChanges(TerminalState& state, const Screen& wanted, const RowFlags& redraw,
                   std::string& out, std::size_t give_up_at = SIZE_MAX) const;
  void MoveTo(TerminalState& state, Position to, std::string& out) const;
  int RewriteCost(const TerminalState& state, int row, int from, int to) const;
  void SetPen(TerminalState& state, Attribute attr, std::string& out) const;
  // After the glyph at `column`: repeats it over the same cells to its right
  // when that is shorter; returns the last column drawn.
  int Repeat(TerminalState& state, const Screen& wanted, int row, int column, bool whole,
             std::string& out) const;
  void ScrollTextWindow(TerminalState& state, int rows, std::string& out) const;
  int ScrollThatFits(const Screen& wanted) const;
  void HideCursor(std::string& out);
  void ShowCursor(CursorShape cursor, std::string& out);

  // The SGR parameters of each colour in this colour mode.
  std::array<std::string, 16> foreground_sgr_;
  std::array<std::string, 8> background_sgr_;
  // The glyph that each CP850 byte shows, as UTF-8.
  struct Glyph {
    std::array<char, 4> utf8;
    std::uint8_t size;
    bool doubtful_width;  // see DrawChanges
  };
  std::array<Glyph, 256> glyphs_{};

  bool repeat_;
  bool monochrome_;
  Screen monochrome_screen_;  // InMonochrome's, kept to reuse its memory
  bool exact_size_ = false;   // the terminal is 80 x 25
  bool valid_ = false;        // state_ is what the terminal shows
  TerminalState state_;
  // The ways tried for a frame; kept to reuse their memory.
  std::array<Drawing, 2> drawings_;
  std::optional<bool> cursor_visible_;
  std::optional<int> cursor_style_;  // the DECSCUSR number in force
};

}  // namespace console::terminal
