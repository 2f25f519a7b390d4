#pragma once
// The window as tmux gives it back: its cells with their colours, read from
// capture-pane's escape sequences, and a frame with the cursor.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tmux {

// A colour as tmux reports it: the terminal's default, one of the 256
// indexed colours, or 24-bit.
struct CellColour {
  enum Kind { kDefault, kIndexed, kRgb } kind = kDefault;
  int value = 0;  // the index, or 0xRRGGBB
  friend bool operator==(const CellColour&, const CellColour&) = default;
};

struct Cell {
  std::string ch = " ";  // UTF-8
  CellColour foreground;
  CellColour background;
  bool blink = false;
};

// The window's cells; rows and columns count from 1, and a cell that tmux
// left out (blanks at the end of a row) reads as a plain blank.
class Capture {
 public:
  Capture() = default;
  explicit Capture(std::string_view escaped);  // capture-pane -p -e
  Cell At(int row, int column) const;
  std::string Text(int row, int column, int length) const;
  std::string Row(int row) const;              // without trailing blanks
  bool Contains(std::string_view text) const;  // on any one row
  // Where `text` starts (row, column from 1), by cells.
  std::optional<std::pair<int, int>> Find(std::string_view text) const;

 private:
  std::vector<std::vector<Cell>> rows_;
};

// The window at one moment: its cells and where the cursor stands.
struct Frame {
  std::string raw;  // capture-pane -e and the cursor line, as tmux gave them
  Capture screen;
  bool cursor_visible = false;
  int cursor_row = 0;  // from 1
  int cursor_column = 0;
};

}  // namespace tmux
