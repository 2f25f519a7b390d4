#pragma once
// A terminal emulator (libvterm) that the renderer's bytes are fed into, so a
// test can read back what a player would see.

#include <vterm.h>

#include <string>
#include <string_view>

#include "console/screen.hpp"

namespace console::terminal {

class EmulatedTerminal {
 public:
  EmulatedTerminal(int rows, int columns);
  ~EmulatedTerminal();
  EmulatedTerminal(const EmulatedTerminal&) = delete;
  EmulatedTerminal& operator=(const EmulatedTerminal&) = delete;

  void Feed(std::string_view bytes);

  int rows() const { return rows_; }
  int columns() const { return columns_; }

  // Rows and columns count from 1.
  VTermScreenCell CellAt(int row, int column) const;
  // A row's characters as UTF-8, without the blanks at its end.
  std::string RowText(int row) const;
  // Rows that a scroll of the whole terminal pushed off its top so far.
  int RowsScrolledOff() const { return scrolled_off_; }
  Cursor CursorPosition() const;
  bool CursorVisible() const { return cursor_visible_; }
  int CursorShape() const { return cursor_shape_; }  // VTERM_PROP_CURSORSHAPE_*

 private:
  static int OnTermProp(VTermProp prop, VTermValue* value, void* user);
  static int OnScrolledOff(int columns, const VTermScreenCell* cells, void* user);

  int rows_;
  int columns_;
  VTerm* vterm_;
  VTermScreen* screen_;
  VTermScreenCallbacks callbacks_{};
  bool cursor_visible_ = true;
  int cursor_shape_ = VTERM_PROP_CURSORSHAPE_BLOCK;
  int scrolled_off_ = 0;
};

}  // namespace console::terminal
