#pragma once
// One key press as the console sees it, whatever the host sent for it.

#include <cstdint>

namespace console {

enum class KeyKind : std::uint8_t {
  kCharacter,  // a typed character; `ch` holds its Unicode value
  kControl,    // a control character; `ch` holds its byte 0x00-0x1F (Ctrl+A is 0x01)
  kEscape,
  kEnter,
  kBackspace,
  kTab,
  kInsert,
  kDelete,
  kHome,
  kEnd,
  kLeft,
  kRight,
  kUp,
  kDown,
  kPageUp,
  kPageDown,
  kCtrlLeft,
  kCtrlRight,
  kCtrlEnd,
  kOtherEditingKey,  // any other cursor or editing key (Ctrl+Home, Shift+Tab, Shift+Up ...)
  kFunction,         // F1-F12; `ch` holds the number
  kAlt,              // Alt with a character; `ch` holds the character
  kBreak,            // Ctrl+Break
};

struct Key {
  KeyKind kind = KeyKind::kCharacter;
  char32_t ch = 0;

  static constexpr Key Char(char32_t c) { return {KeyKind::kCharacter, c}; }
  static constexpr Key Ctrl(char letter) {  // Ctrl('C') is byte 0x03
    return {KeyKind::kControl, static_cast<char32_t>(letter & 0x1F)};
  }
  static constexpr Key Named(KeyKind kind) { return {kind, 0}; }
  // A control character (or DEL) as the key that a keyboard sends it for, on
  // a terminal, in a line of text and on the page alike: CR is Enter, HT Tab,
  // BS and DEL Backspace; any other is Ctrl with its letter.
  static constexpr Key OfControl(std::uint8_t byte) {
    switch (byte) {
      case 0x0D:
        return Named(KeyKind::kEnter);
      case 0x09:
        return Named(KeyKind::kTab);
      case 0x08:
      case 0x7F:
        return Named(KeyKind::kBackspace);
      default:
        return {KeyKind::kControl, static_cast<char32_t>(byte & 0x1F)};
    }
  }
  static constexpr Key Function(int number) {
    return {KeyKind::kFunction, static_cast<char32_t>(number)};
  }

  friend constexpr bool operator==(const Key&, const Key&) = default;
};

}  // namespace console
