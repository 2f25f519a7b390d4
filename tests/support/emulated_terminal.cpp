/*
 * Runs terminal output through libvterm and reads the resulting screen back. During Feed, libvterm
 * calls OnTermProp and OnScrolledOff, which keep the cursor and scroll fields current; cells and
 * the cursor position are asked of libvterm on demand.
 */
#include "emulated_terminal.hpp"

#include "console/utf8.hpp"

namespace console::terminal {

EmulatedTerminal::EmulatedTerminal(int rows, int columns)
    : rows_(rows), columns_(columns), vterm_(vterm_new(rows, columns)) {
  vterm_set_utf8(vterm_, 1);
  screen_ = vterm_obtain_screen(vterm_);
  callbacks_.settermprop = &EmulatedTerminal::OnTermProp;
  callbacks_.sb_pushline = &EmulatedTerminal::OnScrolledOff;
  // libvterm keeps both pointers instead of copying the table, so callbacks_ and this object must
  // stay at one address.
  vterm_screen_set_callbacks(screen_, &callbacks_, this);
  // Comes after the callbacks are set, so the cursor properties that a reset sets reach OnTermProp
  // too.
  vterm_screen_reset(screen_, 1);
}

EmulatedTerminal::~EmulatedTerminal() {
  vterm_free(vterm_);
}

void EmulatedTerminal::Feed(std::string_view bytes) {
  vterm_input_write(vterm_, bytes.data(), bytes.size());
}

VTermScreenCell EmulatedTerminal::CellAt(int row, int column) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  return cell;
}

std::string EmulatedTerminal::RowText(int row) const {
  std::string text;
  for (int column = 1; column <= columns_; ++column) {
    const VTermScreenCell cell = CellAt(row, column);
    // A cell never written holds 0 and becomes a space, which keeps later text in its column: a
    // lone "x" in column 3 gives "  x".
    AppendUtf8(text, cell.chars[0] == 0 ? U' ' : cell.chars[0]);
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

Cursor EmulatedTerminal::CursorPosition() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &pos);
  return Cursor{pos.row + 1, pos.col + 1};
}

int EmulatedTerminal::OnTermProp(VTermProp prop, VTermValue* value, void* user) {
  auto* self = static_cast<EmulatedTerminal*>(user);
  if (prop == VTERM_PROP_CURSORVISIBLE) self->cursor_visible_ = value->boolean != 0;
  if (prop == VTERM_PROP_CURSORSHAPE) self->cursor_shape_ = value->number;
  return 1;
}

int EmulatedTerminal::OnScrolledOff(int, const VTermScreenCell*, void* user) {
  ++static_cast<EmulatedTerminal*>(user)->scrolled_off_;
  return 1;
}

}  // namespace console::terminal
