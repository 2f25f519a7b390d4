/*
 * Turns the text of capture-pane into a grid of cells and answers questions about it. The
 * constructor walks the text once with a pen that holds the current colours: colour sequences
 * change the pen through ApplySgr, and each character is stored as a copy of the pen. The lookups
 * count from 1 and build on At and Row, which give blanks or an empty string outside the grid.
 */
#include "pane_capture.hpp"

#include <sstream>

namespace tmux {
namespace {

// The SGR parameters of one escape sequence applied to the pen.
void ApplySgr(const std::string& parameters, Cell& pen) {
  std::vector<int> values;
  std::stringstream in(parameters);
  std::string item;
  while (std::getline(in, item, ';')) values.push_back(item.empty() ? 0 : std::stoi(item));
  // "ESC [ m" has no parameters and means the same as "ESC [ 0 m", a full reset.
  if (values.empty()) values.push_back(0);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int v = values[i];
    // Takes the parameters that belong to 38 or 48 and moves `i` past them. In "38;5;9" the 5
    // would otherwise be read as blink; the result is index 9.
    const auto extended = [&](CellColour& colour) {
      if (i + 2 < values.size() && values[i + 1] == 5) {
        colour = {CellColour::kIndexed, values[i + 2]};
        i += 2;
      } else if (i + 4 < values.size() && values[i + 1] == 2) {
        // "38;2;170;85;0" becomes 0xAA5500.
        colour = {CellColour::kRgb, values[i + 2] << 16 | values[i + 3] << 8 | values[i + 4]};
        i += 4;
      }
    };
    if (v == 0) {
      pen = Cell{};
    } else if (v == 5) {
      pen.blink = true;
    } else if (v == 25) {
      pen.blink = false;
    } else if (v >= 30 && v <= 37) {
      pen.foreground = {CellColour::kIndexed, v - 30};
    } else if (v >= 90 && v <= 97) {
      // The bright colours follow the first eight: 94 gives index 12.
      pen.foreground = {CellColour::kIndexed, v - 90 + 8};
    } else if (v == 39) {
      pen.foreground = {};
    } else if (v >= 40 && v <= 47) {
      pen.background = {CellColour::kIndexed, v - 40};
    } else if (v >= 100 && v <= 107) {
      pen.background = {CellColour::kIndexed, v - 100 + 8};
    } else if (v == 49) {
      pen.background = {};
    } else if (v == 38) {
      extended(pen.foreground);
    } else if (v == 48) {
      extended(pen.background);
    }
  }
}

}  // namespace

Capture::Capture(std::string_view escaped) {
  // There is a row from the start, so that rows_.back() is valid for the first character.
  rows_.emplace_back();
  Cell pen;  // tmux carries the colours over from one row to the next
  std::size_t i = 0;
  while (i < escaped.size()) {
    const char c = escaped[i];
    if (c == '\n') {
      rows_.emplace_back();
      ++i;
    } else if (c == '\x1b' && i + 1 < escaped.size() && escaped[i + 1] == '[') {
      std::size_t end = i + 2;
      while (end < escaped.size() && !(escaped[end] >= 0x40 && escaped[end] <= 0x7E)) ++end;
      if (end < escaped.size() && escaped[end] == 'm') {
        ApplySgr(std::string(escaped.substr(i + 2, end - i - 2)), pen);
      }
      // Sequences that end in another letter are skipped without effect. One cut off by the end of
      // the text puts `i` past the end, which stops the loop.
      i = end + 1;
    } else {
      std::size_t length = 1;
      // UTF-8 continuation bytes have the form 10xxxxxx; they join the byte before them, so a
      // three-byte block character fills one cell.
      while (i + length < escaped.size() &&
             (static_cast<unsigned char>(escaped[i + length]) & 0xC0) == 0x80) {
        ++length;
      }
      Cell cell = pen;
      cell.ch = std::string(escaped.substr(i, length));
      rows_.back().push_back(cell);
      i += length;
    }
  }
}

Cell Capture::At(int row, int column) const {
  if (row < 1 || row > static_cast<int>(rows_.size())) return {};
  const auto& cells = rows_[row - 1];
  if (column < 1 || column > static_cast<int>(cells.size())) return {};
  return cells[column - 1];
}

// `length` counts cells; the string can be longer in bytes.
std::string Capture::Text(int row, int column, int length) const {
  std::string text;
  for (int i = 0; i < length; ++i) text += At(row, column + i).ch;
  return text;
}

std::string Capture::Row(int row) const {
  std::string text;
  if (row < 1 || row > static_cast<int>(rows_.size())) return text;
  for (const Cell& cell : rows_[row - 1]) text += cell.ch;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

bool Capture::Contains(std::string_view text) const {
  for (int row = 1; row <= static_cast<int>(rows_.size()); ++row) {
    // Row has lost its trailing blanks, so a text ending in blanks matches only if something
    // follows them in the row.
    if (Row(row).find(text) != std::string::npos) return true;
  }
  return false;
}

std::optional<std::pair<int, int>> Capture::Find(std::string_view text) const {
  for (int row = 1; row <= static_cast<int>(rows_.size()); ++row) {
    std::string cells;
    // For "é>" this holds 1, 1, 2: the ">" is found at byte 2 and reported as column 2.
    std::vector<int> columns;  // the column of each byte of `cells`
    // Going through At pads short rows with blanks up to column 80, so here trailing blanks do
    // match.
    for (int column = 1; column <= 80; ++column) {
      const std::string ch = At(row, column).ch;
      cells += ch;
      columns.insert(columns.end(), ch.size(), column);
    }
    const std::size_t at = cells.find(text);
    if (at != std::string::npos) return std::pair{row, columns[at]};
  }
  return std::nullopt;
}

}  // namespace tmux
