#include "console/terminal/renderer.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string_view>

#include "console/cp850.hpp"

namespace console::terminal {
namespace {

constexpr std::string_view kCsi = "\x1b[";

// The ANSI number of each of the game's eight base colours: the game counts
// blue as 1 and red as 4, ANSI the other way round.
constexpr std::array<int, 8> kAnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};

// The colours of the original display adapter, as 0xRRGGBB.
constexpr std::array<std::uint32_t, 16> kVgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

std::string StandardParameter(int base, int colour) {
  return std::to_string(base + kAnsiColour[colour % 8]);
}

std::string TrueColourParameters(int selector, std::uint32_t rgb) {
  return std::to_string(selector) + ";2;" + std::to_string(rgb >> 16) + ';' +
         std::to_string((rgb >> 8) & 0xFF) + ';' + std::to_string(rgb & 0xFF);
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

// A blank that an erase in the pen's colours can make. The pen must not blink
// then, as terminals differ in whether erased cells take the blink.
bool Erasable(ScreenCell cell) {
  return cell.ch == ' ' && !Blinks(cell.attr);
}

const ScreenCell* RowStart(const Screen& screen, int row) {
  return &screen.At(row, 1);
}

static_assert(sizeof(ScreenCell) == 2, "rows are compared and hashed as their bytes");
bool SameRow(const Screen& a, int row_a, const Screen& b, int row_b) {
  return std::memcmp(RowStart(a, row_a), RowStart(b, row_b), kColumns * sizeof(ScreenCell)) == 0;
}

std::size_t RowHash(const Screen& screen, int row) {
  const auto* bytes = reinterpret_cast<const char*>(RowStart(screen, row));
  return std::hash<std::string_view>{}(std::string_view(bytes, kColumns * sizeof(ScreenCell)));
}

}  // namespace

Renderer::Renderer(ColourMode mode) {
  const bool standard = mode == ColourMode::kStandard16;
  for (int colour = 0; colour < 16; ++colour) {
    foreground_sgr_[colour] = standard ? StandardParameter(colour < 8 ? 30 : 90, colour)
                                       : TrueColourParameters(38, kVgaPalette[colour]);
  }
  for (int colour = 0; colour < 8; ++colour) {
    background_sgr_[colour] =
        standard ? StandardParameter(40, colour) : TrueColourParameters(48, kVgaPalette[colour]);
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

std::string Renderer::Frame(const Screen& wanted, CursorShape cursor) {
  std::string out;
  // The clear reaches beyond the game's screen, in the terminal's own colours.
  if (!valid_) out += "\x1b[0m\x1b[H\x1b[2J";
  if (cursor == CursorShape::kHidden) HideCursor(out);  // before it can run across the drawing
  const Position target{wanted.cursor.row, std::min(wanted.cursor.column, kColumns)};
  RowFlags redraw{};
  if (!valid_) {
    shown_.pen = Pen{};
    shown_.cursor = {1, 1};
    redraw.fill(true);
    DrawChanges(shown_, wanted, redraw, out);
    MoveTo(shown_, target, out);
    valid_ = true;
  } else if (const int rows = ScrollThatFits(wanted); rows == 0) {
    DrawChanges(shown_, wanted, redraw, out);
    MoveTo(shown_, target, out);
  } else {
    // Scrolling pays only when it leaves less to draw, so both ways are tried;
    // drawing in place gives up once it is no shorter.
    Shown scrolled = shown_;
    std::string scrolled_bytes;
    ScrollTextWindow(scrolled, rows, scrolled_bytes);
    RowFlags entering{};
    std::fill(entering.begin() + (kTextWindowBottom - rows), entering.begin() + kTextWindowBottom,
              true);
    DrawChanges(scrolled, wanted, entering, scrolled_bytes);
    MoveTo(scrolled, target, scrolled_bytes);

    Shown plain = shown_;
    std::string plain_bytes;
    if (DrawChanges(plain, wanted, redraw, plain_bytes, scrolled_bytes.size())) {
      MoveTo(plain, target, plain_bytes);
    }
    const bool scroll = scrolled_bytes.size() <= plain_bytes.size();
    shown_ = scroll ? scrolled : plain;
    out += scroll ? scrolled_bytes : plain_bytes;
  }
  ShowCursor(cursor, out);
  return out;
}

void Renderer::Invalidate() {
  valid_ = false;
  cursor_visible_.reset();
  cursor_style_.reset();
}

std::string Renderer::Restore() const {
  return "\x1b[0m\x1b[0 q\x1b[?25h";
}

bool Renderer::DrawChanges(Shown& shown, const Screen& wanted, const RowFlags& redraw,
                           std::string& out, std::size_t give_up_at) const {
  for (int row = 1; row <= kRows; ++row) {
    const bool whole = redraw[row - 1];
    if (!whole && SameRow(shown.cells, row, wanted, row)) continue;
    if (out.size() >= give_up_at) return false;
    int erase_checked_before = 1;  // the runs of blanks left of this are weighed already
    for (int column = 1; column <= kColumns; ++column) {
      const ScreenCell want = wanted.At(row, column);
      ScreenCell& cell = shown.cells.At(row, column);
      if (!whole && cell == want) continue;

      if (column >= erase_checked_before && Erasable(want)) {
        // An erase leaves the cursor where it is, so it pays only for a run
        // longer than the erase and the jump over it.
        int end = column;
        int changed = 0;
        for (; end <= kColumns && wanted.At(row, end) == want; ++end) {
          if (whole || shown.cells.At(row, end) != want) ++changed;
        }
        erase_checked_before = end;
        const int length = end - column;
        if (changed > StepCost(length) + (end <= kColumns ? StepCost(length) : 0)) {
          MoveTo(shown, {row, column}, out);
          SetPen(shown, want.attr, out);
          AppendStep(out, length, 'X');
          std::fill(&cell, &cell + length, want);
          column = end - 1;
          continue;
        }
      }

      MoveTo(shown, {row, column}, out);
      SetPen(shown, want.attr, out);
      const Glyph& glyph = glyphs_[want.ch];
      out.append(glyph.utf8.data(), glyph.size);
      cell = want;
      // Never trust the wrap: after column 80 the next move is explicit. Nor
      // the width of a doubtful glyph.
      const bool column_known = column < kColumns && !glyph.doubtful_width;
      shown.cursor = {row, column_known ? column + 1 : 0};
    }
  }
  return out.size() < give_up_at;
}

void Renderer::MoveTo(Shown& shown, Position to, std::string& out) const {
  Position& at = shown.cursor;
  if (at == to) return;
  enum class Way { kJump, kFromRowStart, kRelative, kRewrite };
  Way way = Way::kJump;
  int best = JumpCost(to.row, to.column);
  const int down = to.row - at.row;
  const int right = to.column - at.column;
  const auto consider = [&](Way candidate, int cost) {
    if (cost < best) best = cost, way = candidate;
  };
  if (at.row != 0) {
    // A carriage return is safe even from a column not known.
    const int vertical = down > 0   ? (DownByLineFeeds(down) ? down : StepCost(down))
                         : down < 0 ? StepCost(-down)
                                    : 0;
    consider(Way::kFromRowStart, 1 + vertical + (to.column > 1 ? StepCost(to.column - 1) : 0));
    if (at.column != 0) {
      consider(Way::kRelative, (down != 0 ? StepCost(std::abs(down)) : 0) +
                                   (right != 0 ? StepCost(std::abs(right)) : 0));
      if (down == 0 && right > 0) {
        consider(Way::kRewrite, RewriteCost(shown, at.row, at.column, to.column));
      }
    }
  }

  switch (way) {
    case Way::kJump:
      AppendJump(out, to.row, to.column);
      break;
    case Way::kFromRowStart:
      out += '\r';
      if (down > 0 && DownByLineFeeds(down)) {
        out.append(static_cast<std::size_t>(down), '\n');
      } else if (down != 0) {
        AppendStep(out, std::abs(down), down > 0 ? 'B' : 'A');
      }
      if (to.column > 1) AppendStep(out, to.column - 1, 'C');
      break;
    case Way::kRelative:
      if (down != 0) AppendStep(out, std::abs(down), down > 0 ? 'B' : 'A');
      if (right != 0) AppendStep(out, std::abs(right), right > 0 ? 'C' : 'D');
      break;
    case Way::kRewrite:
      for (int column = at.column; column < to.column; ++column) {
        const Glyph& glyph = glyphs_[shown.cells.At(at.row, column).ch];
        out.append(glyph.utf8.data(), glyph.size);
      }
      break;
  }
  at = to;
}

// Writing the cells between again moves the cursor over them, when they are in
// the pen's colours.
int Renderer::RewriteCost(const Shown& shown, int row, int from, int to) const {
  constexpr int kLongestRewrite = 4;  // a CSI C is never longer than 5 bytes
  if (to - from > kLongestRewrite) return INT_MAX;
  const Pen& pen = shown.pen;
  int cost = 0;
  for (int column = from; column < to; ++column) {
    const ScreenCell cell = shown.cells.At(row, column);
    if (pen.foreground != Foreground(cell.attr) || pen.background != Background(cell.attr) ||
        pen.blink != Blinks(cell.attr) || glyphs_[cell.ch].doubtful_width) {
      return INT_MAX;
    }
    cost += glyphs_[cell.ch].size;
  }
  return cost;
}

void Renderer::SetPen(Shown& shown, Attribute attr, std::string& out) const {
  const Pen want{Foreground(attr), Background(attr), Blinks(attr)};
  Pen& pen = shown.pen;
  if (pen.foreground == want.foreground && pen.background == want.background &&
      pen.blink == want.blink) {
    return;
  }
  out += kCsi;
  bool first = true;
  const auto parameter = [&](std::string_view text) {
    if (!first) out += ';';
    out += text;
    first = false;
  };
  if (pen.foreground != want.foreground) parameter(foreground_sgr_[want.foreground]);
  if (pen.background != want.background) parameter(background_sgr_[want.background]);
  if (pen.blink != want.blink) parameter(want.blink ? "5" : "25");
  out += 'm';
  pen = want;
}

// The terminal scrolls rows 1-24 itself. The rows that come in are erased with
// the pen reset (some terminals erase with the blink in force too), so that a
// terminal wider than the game's screen stays plain beside them; the caller
// draws them whole.
void Renderer::ScrollTextWindow(Shown& shown, int rows, std::string& out) const {
  Pen& pen = shown.pen;
  if (pen.foreground != -1 || pen.background != -1 || pen.blink) {
    out += "\x1b[0m";
    pen = Pen{};
  }
  out += "\x1b[1;24r\x1b[24H";  // setting the region sends the cursor home
  out.append(static_cast<std::size_t>(rows), '\n');
  out += "\x1b[r";
  ScreenCell* const top = &shown.cells.At(1, 1);
  std::copy(top + rows * kColumns, top + kTextWindowBottom * kColumns, top);
  shown.cursor = {1, 1};
}

// How many rows the text window has moved up since the last frame, judged by
// the rows it keeps; 0 when drawing in place keeps as many.
int Renderer::ScrollThatFits(const Screen& wanted) const {
  int in_place = 0;
  for (int row = 1; row <= kTextWindowBottom; ++row) {
    if (SameRow(wanted, row, shown_.cells, row)) ++in_place;
  }
  if (in_place == kTextWindowBottom) return 0;

  std::array<std::size_t, kTextWindowBottom> wanted_hash{};
  std::array<std::size_t, kTextWindowBottom> shown_hash{};
  for (int row = 1; row <= kTextWindowBottom; ++row) {
    wanted_hash[row - 1] = RowHash(wanted, row);
    shown_hash[row - 1] = RowHash(shown_.cells, row);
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
