#include "console/terminal/renderer.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string_view>

#include "console/cp850.hpp"
#include "console/terminal/palette.hpp"
#include "console/utf8.hpp"

namespace console::terminal {
namespace {

constexpr std::string_view kCsi = "\x1b[";

// The ANSI number of each of the game's eight base colours: the game counts
// blue as 1 and red as 4, ANSI the other way round.
constexpr std::array<int, 8> kAnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};

std::string StandardParameter(int base, int colour) {
  return std::to_string(base + kAnsiColour[colour % 8]);
}

std::string TrueColourParameters(int selector, std::uint32_t rgb) {
  return std::to_string(selector) + ";2;" + std::to_string(rgb >> 16) + ';' +
         std::to_string((rgb >> 8) & 0xFF) + ';' + std::to_string(rgb & 0xFF);
}

std::string PaletteParameters(int selector, int index) {
  return std::to_string(selector) + ";5;" + std::to_string(index);
}

// The SGR parameters that set the game's colour `colour` as the foreground
// (`base` 30) or the background (40).
std::string ColourParameters(ColourMode mode, int base, int colour) {
  switch (mode) {
    case ColourMode::kStandard16:
      return StandardParameter(colour < 8 ? base : base + 60, colour);
    case ColourMode::kTrueColour:
      return TrueColourParameters(base + 8, kVgaPalette[colour]);
    case ColourMode::kPalette256:
      return PaletteParameters(base + 8, kNearest256[colour]);
    case ColourMode::kMonochrome:
      break;  // no colours: the pen sets bold and reverse video instead
  }
  return {};
}

int Digits(int n) {
  return n >= 100 ? 3 : n >= 10 ? 2 : 1;
}

void AppendNumber(std::string& out, int n) {
  if (n >= 100) out += static_cast<char>('0' + n / 100);
  if (n >= 10) out += static_cast<char>('0' + n / 10 % 10);
  out += static_cast<char>('0' + n % 10);
}

// CSI n followed by `final`, with n left out when it is 1 (its default).
int StepCost(int n) {
  return n == 1 ? 3 : 3 + Digits(n);
}
void AppendStep(std::string& out, int n, char final) {
  out += kCsi;
  if (n != 1) AppendNumber(out, n);
  out += final;
}

int JumpCost(int row, int column) {
  if (column == 1) return row == 1 ? 3 : 3 + Digits(row);
  return 4 + Digits(row) + Digits(column);
}
void AppendJump(std::string& out, int row, int column) {
  out += kCsi;
  if (row != 1 || column != 1) AppendNumber(out, row);
  if (column != 1) {
    out += ';';
    AppendNumber(out, column);
  }
  out += 'H';
}

// Down by line feeds while they are no longer than a CSI B.
bool DownByLineFeeds(int rows) {
  return rows <= StepCost(rows);
}

const ScreenCell* RowStart(const Screen& screen, int row) {
  return &screen.At(row, 1);
}

static_assert(sizeof(ScreenCell) == 2, "rows are compared and hashed as their bytes");
bool SameRow(const Screen& a, int row_a, const Screen& b, int row_b) {
  return std::memcmp(RowStart(a, row_a), RowStart(b, row_b), kColumns * sizeof(ScreenCell)) == 0;
}

bool SameCells(const Screen& a, const Screen& b) {
  return std::memcmp(RowStart(a, 1), RowStart(b, 1), kRows * kColumns * sizeof(ScreenCell)) == 0;
}

std::size_t RowHash(const Screen& screen, int row) {
  const auto* bytes = reinterpret_cast<const char*>(RowStart(screen, row));
  return std::hash<std::string_view>{}(std::string_view(bytes, kColumns * sizeof(ScreenCell)));
}

struct MonochromeLook {
  bool bold;
  bool reverse;
  bool blink;
};

MonochromeLook LookOnMonochrome(Attribute attr) {
  const int foreground = Foreground(attr);
  return {foreground >= 8, (foreground & 7) == 0 && (Background(attr) & 7) == 7, Blinks(attr)};
}

// The attribute that stands for each look on a monochrome terminal: light
// grey or white on black, black or dark grey on light grey.
Attribute MonochromeStandIn(Attribute attr) {
  const MonochromeLook look = LookOnMonochrome(attr);
  const int foreground = look.reverse ? (look.bold ? 8 : 0) : (look.bold ? 15 : 7);
  return MakeAttribute(foreground + (look.blink ? 16 : 0), look.reverse ? 7 : 0);
}

}  // namespace

Renderer::Renderer(ColourMode mode, bool repeat)
    : repeat_(repeat), monochrome_(mode == ColourMode::kMonochrome) {
  for (int colour = 0; colour < 16; ++colour) {
    foreground_sgr_[colour] = ColourParameters(mode, 30, colour);
  }
  for (int colour = 0; colour < 8; ++colour) {
    background_sgr_[colour] = ColourParameters(mode, 40, colour);
  }
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t ch = Cp850ToUnicode(static_cast<std::uint8_t>(byte));
    std::string utf8;
    AppendUtf8(utf8, ch);
    Glyph& glyph = glyphs_[byte];
    std::copy(utf8.begin(), utf8.end(), glyph.utf8.begin());
    glyph.size = static_cast<std::uint8_t>(utf8.size());
    // Some terminals draw the soft hyphen as nothing at all.
    glyph.doubtful_width = ch == U'\u00AD';
  }
}

void Renderer::SetTerminalSize(int rows, int columns) {
  exact_size_ = rows == kRows && columns == kColumns;
}

void Renderer::Frame(const Screen& wanted_in_colour, CursorShape cursor, std::string& out) {
  // On a monochrome terminal, attributes that look the same are the same.
  const Screen& wanted = monochrome_ ? InMonochrome(wanted_in_colour) : wanted_in_colour;
  const bool first = !valid_;
  if (first) {
    // The clear reaches beyond the game's screen, in the terminal's own colours.
    out += "\x1b[0m\x1b[H\x1b[2J";
    state_.pen = Pen{};
    state_.cursor = {1, 1};
    valid_ = true;
  }
  if (cursor == CursorShape::kHidden) HideCursor(out);  // before it can run across the drawing
  // A hidden cursor may stay wherever the drawing ends.
  const bool place_cursor = cursor != CursorShape::kHidden;
  const Position target{wanted.cursor.row, std::min(wanted.cursor.column, kColumns)};

  // A key wait whose screen has not changed: nothing to send.
  const bool cursor_in_place = !place_cursor || state_.cursor == target;
  if (!first && cursor_in_place && SameCells(state_.cells, wanted)) {
    ShowCursor(cursor, out);
    return;
  }

  // Each way of drawing gives up once it is no shorter than the best so far;
  // drawing in place never fails, so one drawing always comes through.
  Drawing* best = nullptr;
  const auto consider = [&](auto try_drawing) {
    Drawing& trial = best == &drawings_[0] ? drawings_[1] : drawings_[0];
    if (try_drawing(trial, best ? best->bytes.size() : SIZE_MAX)) best = &trial;
  };
  if (!first) {
    consider([&](Drawing& drawing, std::size_t give_up_at) {
      return TryScroll(wanted, target, place_cursor, give_up_at, drawing);
    });
  }
  consider([&](Drawing& drawing, std::size_t give_up_at) {
    return TryInPlace(wanted, target, place_cursor, first, give_up_at, drawing);
  });
  if (exact_size_) {
    consider([&](Drawing& drawing, std::size_t give_up_at) {
      return TryErase(wanted, target, place_cursor, give_up_at, drawing);
    });
  }
  state_ = best->state;
  out += best->bytes;
  ShowCursor(cursor, out);
}

// Only the cells that changed; after the first clear every cell, for the
// terminal then shows blanks in its own colours.
bool Renderer::TryInPlace(const Screen& wanted, Position target, bool place_cursor, bool first,
                          std::size_t give_up_at, Drawing& drawing) const {
  RowFlags redraw{};
  if (first) redraw.fill(true);
  drawing.state = state_;
  drawing.bytes.clear();
  if (!DrawChanges(drawing.state, wanted, redraw, drawing.bytes, give_up_at)) return false;
  if (place_cursor) MoveTo(drawing.state, target, drawing.bytes);
  return drawing.bytes.size() < give_up_at;
}

// The terminal moves the text window up itself; only the rows that come in
// are drawn whole.
bool Renderer::TryScroll(const Screen& wanted, Position target, bool place_cursor,
                         std::size_t give_up_at, Drawing& drawing) const {
  const int rows = ScrollThatFits(wanted);
  if (rows == 0) return false;
  drawing.state = state_;
  drawing.bytes.clear();
  ScrollTextWindow(drawing.state, rows, drawing.bytes);
  RowFlags entering{};
  std::fill(entering.begin() + (kTextWindowBottom - rows), entering.begin() + kTextWindowBottom,
            true);
  if (!DrawChanges(drawing.state, wanted, entering, drawing.bytes, give_up_at)) return false;
  if (place_cursor) MoveTo(drawing.state, target, drawing.bytes);
  return drawing.bytes.size() < give_up_at;
}

// The whole screen erased to its most common blank first: a new scene on a
// terminal of exactly the game's size.
bool Renderer::TryErase(const Screen& wanted, Position target, bool place_cursor,
                        std::size_t give_up_at, Drawing& drawing) const {
  // The erase takes three bytes at least, every cell not erased one more.
  constexpr std::size_t kEraseBytes = 3;
  if (give_up_at <= kEraseBytes) return false;
  const auto blank = MostCommonBlank(wanted);
  if (!blank || kEraseBytes + blank->others >= give_up_at) return false;
  drawing.state = state_;
  drawing.bytes.clear();
  MoveTo(drawing.state, {1, 1}, drawing.bytes);
  SetPen(drawing.state, blank->attr, drawing.bytes);
  drawing.bytes += "\x1b[J";
  drawing.state.cells.Clear(blank->attr);
  drawing.state.cursor = {1, 1};
  if (!DrawChanges(drawing.state, wanted, RowFlags{}, drawing.bytes, give_up_at)) return false;
  if (place_cursor) MoveTo(drawing.state, target, drawing.bytes);
  return drawing.bytes.size() < give_up_at;
}

const Screen& Renderer::InMonochrome(const Screen& wanted) {
  monochrome_screen_ = wanted;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      Attribute& attr = monochrome_screen_.At(row, column).attr;
      attr = MonochromeStandIn(attr);
    }
  }
  return monochrome_screen_;
}

// A blank that an erase in the pen's colours can make. The pen must not blink
// then, as terminals differ in whether erased cells take the blink; nor show
// reverse video, which they differ in too.
bool Renderer::Erasable(ScreenCell cell) const {
  return cell.ch == ' ' && !Blinks(cell.attr) &&
         !(monochrome_ && LookOnMonochrome(cell.attr).reverse);
}

std::optional<Renderer::Blank> Renderer::MostCommonBlank(const Screen& wanted) const {
  std::array<int, 256> count{};
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const ScreenCell cell = wanted.At(row, column);
      if (Erasable(cell)) ++count[cell.attr];
    }
  }
  const auto most = std::max_element(count.begin(), count.end());
  if (*most == 0) return std::nullopt;
  return Blank{static_cast<Attribute>(most - count.begin()),
               static_cast<std::size_t>(kRows * kColumns - *most)};
}

void Renderer::Invalidate() {
  valid_ = false;
  cursor_visible_.reset();
  cursor_style_.reset();
}

std::string Renderer::Restore() const {
  return "\x1b[0m\x1b[0 q\x1b[?25h";
}

bool Renderer::DrawChanges(TerminalState& state, const Screen& wanted, const RowFlags& redraw,
                           std::string& out, std::size_t give_up_at) const {
  for (int row = 1; row <= kRows; ++row) {
    const bool whole = redraw[row - 1];
    if (!whole && SameRow(state.cells, row, wanted, row)) continue;
    if (out.size() >= give_up_at) return false;
    int erase_checked_before = 1;  // the runs of blanks left of this are weighed already
    for (int column = 1; column <= kColumns; ++column) {
      const ScreenCell want = wanted.At(row, column);
      ScreenCell& cell = state.cells.At(row, column);
      if (!whole && cell == want) continue;

      if (column >= erase_checked_before && Erasable(want)) {
        // An erase leaves the cursor where it is, so it pays only for a run
        // longer than the erase and the jump over it.
        int end = column;
        int changed = 0;
        for (; end <= kColumns && wanted.At(row, end) == want; ++end) {
          if (whole || state.cells.At(row, end) != want) ++changed;
        }
        erase_checked_before = end;
        const int length = end - column;
        // To the row's end the terminal's own erase does it, where it stops
        // at the game's screen; and no jump over the blanks is needed.
        const bool to_row_end = end > kColumns;
        const bool erase_line = to_row_end && exact_size_;
        const int cost = erase_line ? 3 : StepCost(length);
        if (changed > cost + (to_row_end ? 0 : StepCost(length))) {
          MoveTo(state, {row, column}, out);
          SetPen(state, want.attr, out);
          if (erase_line) {
            out += "\x1b[K";
          } else {
            AppendStep(out, length, 'X');
          }
          std::fill(&cell, &cell + length, want);
          column = end - 1;
          continue;
        }
      }

      MoveTo(state, {row, column}, out);
      SetPen(state, want.attr, out);
      const Glyph& glyph = glyphs_[want.ch];
      out.append(glyph.utf8.data(), glyph.size);
      cell = want;
      const int last = repeat_ ? Repeat(state, wanted, row, column, whole, out) : column;
      // Never trust the wrap: after column 80 the next move is explicit. Nor
      // the width of a doubtful glyph. Some terminals wait to wrap after a
      // repeat that ends in column 79 already.
      const int last_known = last == column ? kColumns - 1 : kColumns - 2;
      const bool column_known = last <= last_known && !glyph.doubtful_width;
      column = last;
      state.cursor = {row, column_known ? column + 1 : 0};
    }
  }
  return out.size() < give_up_at;
}

void Renderer::MoveTo(TerminalState& state, Position to, std::string& out) const {
  Position& at = state.cursor;
  if (at == to) return;
  enum class Motion { kJump, kFromRowStart, kRelative, kRewrite };
  Motion motion = Motion::kJump;
  int best = JumpCost(to.row, to.column);
  const int down = to.row - at.row;
  const int right = to.column - at.column;
  const auto consider = [&](Motion candidate, int cost) {
    if (cost < best) best = cost, motion = candidate;
  };
  if (at.row != 0) {
    // A carriage return is safe even from a column not known.
    const int vertical = down > 0   ? (DownByLineFeeds(down) ? down : StepCost(down))
                         : down < 0 ? StepCost(-down)
                                    : 0;
    consider(Motion::kFromRowStart, 1 + vertical + (to.column > 1 ? StepCost(to.column - 1) : 0));
    if (at.column != 0) {
      consider(Motion::kRelative, (down != 0 ? StepCost(std::abs(down)) : 0) +
                                      (right != 0 ? StepCost(std::abs(right)) : 0));
      if (down == 0 && right > 0) {
        consider(Motion::kRewrite, RewriteCost(state, at.row, at.column, to.column));
      }
    }
  }

  switch (motion) {
    case Motion::kJump:
      AppendJump(out, to.row, to.column);
      break;
    case Motion::kFromRowStart:
      out += '\r';
      if (down > 0 && DownByLineFeeds(down)) {
        out.append(static_cast<std::size_t>(down), '\n');
      } else if (down != 0) {
        AppendStep(out, std::abs(down), down > 0 ? 'B' : 'A');
      }
      if (to.column > 1) AppendStep(out, to.column - 1, 'C');
      break;
    case Motion::kRelative:
      if (down != 0) AppendStep(out, std::abs(down), down > 0 ? 'B' : 'A');
      if (right != 0) AppendStep(out, std::abs(right), right > 0 ? 'C' : 'D');
      break;
    case Motion::kRewrite:
      for (int column = at.column; column < to.column; ++column) {
        const Glyph& glyph = glyphs_[state.cells.At(at.row, column).ch];
        out.append(glyph.utf8.data(), glyph.size);
      }
      break;
  }
  at = to;
}

int Renderer::Repeat(TerminalState& state, const Screen& wanted, int row, int column, bool whole,
                     std::string& out) const {
  // Terminals that know the repeat may still repeat only ASCII characters.
  const ScreenCell want = wanted.At(row, column);
  if (want.ch < 0x20 || want.ch > 0x7E) return column;
  int end = column + 1;
  int changed = 0;
  for (; end <= kColumns && wanted.At(row, end) == want; ++end) {
    if (whole || state.cells.At(row, end) != want) ++changed;
  }
  const int count = end - column - 1;
  if (count == 0 || changed <= StepCost(count)) return column;
  AppendStep(out, count, 'b');
  std::fill(&state.cells.At(row, column + 1), &state.cells.At(row, column) + 1 + count, want);
  return end - 1;
}

// Writing the cells between again moves the cursor over them, when they are in
// the pen's colours.
int Renderer::RewriteCost(const TerminalState& state, int row, int from, int to) const {
  constexpr int kLongestRewrite = 4;  // a CSI C is never longer than 5 bytes
  if (to - from > kLongestRewrite) return INT_MAX;
  const Pen& pen = state.pen;
  int cost = 0;
  for (int column = from; column < to; ++column) {
    const ScreenCell cell = state.cells.At(row, column);
    if (pen.foreground != Foreground(cell.attr) || pen.background != Background(cell.attr) ||
        pen.blink != Blinks(cell.attr) || glyphs_[cell.ch].doubtful_width) {
      return INT_MAX;
    }
    cost += glyphs_[cell.ch].size;
  }
  return cost;
}

void Renderer::SetPen(TerminalState& state, Attribute attr, std::string& out) const {
  const Pen want{Foreground(attr), Background(attr), Blinks(attr)};
  Pen& pen = state.pen;
  if (pen.foreground == want.foreground && pen.background == want.background &&
      pen.blink == want.blink) {
    return;
  }
  std::string_view parameters[3];
  int count = 0;
  if (monochrome_) {
    // The terminal's own pen (-1) is the plain look.
    const bool bold = pen.foreground >= 8;
    const bool reverse = pen.background == 7;
    if (bold != (want.foreground >= 8)) parameters[count++] = bold ? "22" : "1";
    if (reverse != (want.background == 7)) parameters[count++] = reverse ? "27" : "7";
  } else {
    if (pen.foreground != want.foreground) parameters[count++] = foreground_sgr_[want.foreground];
    if (pen.background != want.background) parameters[count++] = background_sgr_[want.background];
  }
  if (pen.blink != want.blink) parameters[count++] = want.blink ? "5" : "25";
  pen = want;
  if (count == 0) return;
  out += kCsi;
  for (int i = 0; i < count; ++i) {
    if (i > 0) out += ';';
    out += parameters[i];
  }
  out += 'm';
}

// The terminal scrolls rows 1-24 itself. The rows that come in are erased with
// the pen reset (some terminals erase with the blink in force too), so that a
// terminal wider than the game's screen stays plain beside them; the caller
// draws them whole.
void Renderer::ScrollTextWindow(TerminalState& state, int rows, std::string& out) const {
  Pen& pen = state.pen;
  if (pen.foreground != -1 || pen.background != -1 || pen.blink) {
    out += "\x1b[0m";
    pen = Pen{};
  }
  out += "\x1b[1;24r\x1b[24H";  // setting the region sends the cursor home
  out.append(static_cast<std::size_t>(rows), '\n');
  out += "\x1b[r";
  ScreenCell* const top = &state.cells.At(1, 1);
  std::copy(top + rows * kColumns, top + kTextWindowBottom * kColumns, top);
  state.cursor = {1, 1};
}

// How many rows the text window has moved up since the last frame, judged by
// the rows it keeps; 0 when drawing in place keeps as many.
int Renderer::ScrollThatFits(const Screen& wanted) const {
  int in_place = 0;
  for (int row = 1; row <= kTextWindowBottom; ++row) {
    if (SameRow(wanted, row, state_.cells, row)) ++in_place;
  }
  if (in_place == kTextWindowBottom) return 0;

  std::array<std::size_t, kTextWindowBottom> wanted_hash{};
  std::array<std::size_t, kTextWindowBottom> shown_hash{};
  for (int row = 1; row <= kTextWindowBottom; ++row) {
    wanted_hash[row - 1] = RowHash(wanted, row);
    shown_hash[row - 1] = RowHash(state_.cells, row);
  }
  int best = 0;
  int best_kept = in_place;
  for (int rows = 1; rows < kTextWindowBottom; ++rows) {
    int kept = 0;
    for (int row = 0; row + rows < kTextWindowBottom; ++row) {
      if (wanted_hash[row] == shown_hash[row + rows]) ++kept;
    }
    if (kept > best_kept) best = rows, best_kept = kept;
  }
  return best;
}

void Renderer::HideCursor(std::string& out) {
  if (cursor_visible_ == false) return;
  out += "\x1b[?25l";
  cursor_visible_ = false;
}

// Blinking shapes, as the player knows the cursor from the original screen.
void Renderer::ShowCursor(CursorShape cursor, std::string& out) {
  if (cursor == CursorShape::kHidden) return;
  const int style = cursor == CursorShape::kUnderline ? 3 : cursor == CursorShape::kBlock ? 1 : 0;
  if (cursor_style_ != style) {
    out += kCsi;
    AppendNumber(out, style);
    out += " q";
    cursor_style_ = style;
  }
  if (cursor_visible_ != true) {
    out += "\x1b[?25h";
    cursor_visible_ = true;
  }
}

}  // namespace console::terminal
