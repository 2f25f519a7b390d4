/*
 * Key names go out to the script as one string and key numbers come back, both resolved through
 * the same table so that the order agrees. Control keys are not returned as decoded but rebuilt
 * through Key::OfControl.
 */
#include "console/web/page_protocol.hpp"

#include <array>
#include <string_view>

namespace console::web {
namespace {

struct PageKeyName {
  KeyKind kind;
  std::string_view page_name;
};

constexpr std::array<PageKeyName, 23> kNames = {{
    {KeyKind::kCharacter, "Character"},
    {KeyKind::kControl, "Control"},
    {KeyKind::kEscape, "Escape"},
    {KeyKind::kEnter, "Enter"},
    {KeyKind::kBackspace, "Backspace"},
    {KeyKind::kTab, "Tab"},
    {KeyKind::kInsert, "Insert"},
    {KeyKind::kDelete, "Delete"},
    {KeyKind::kHome, "Home"},
    {KeyKind::kEnd, "End"},
    {KeyKind::kLeft, "Left"},
    {KeyKind::kRight, "Right"},
    {KeyKind::kUp, "Up"},
    {KeyKind::kDown, "Down"},
    {KeyKind::kPageUp, "PageUp"},
    {KeyKind::kPageDown, "PageDown"},
    {KeyKind::kCtrlLeft, "CtrlLeft"},
    {KeyKind::kCtrlRight, "CtrlRight"},
    {KeyKind::kCtrlEnd, "CtrlEnd"},
    {KeyKind::kOtherEditingKey, "Other"},
    {KeyKind::kFunction, "Function"},
    {KeyKind::kAlt, "Alt"},
    {KeyKind::kBreak, "Break"},
}};

}  // namespace

std::string PageKeyNames() {
  std::string names;
  for (const auto& entry : kNames) {
    // The space goes before every name but the first, so the list has none at either end.
    if (!names.empty()) names += ' ';
    names += entry.page_name;
  }
  return names;
}

Key KeyFromPage(int code) {
  // Enter is row 3, so 0x600000 gives index 3 and remainder 0; 23 * 0x200000 is the first number
  // past the table.
  const auto index = static_cast<std::size_t>(code / kPageKeyStep);
  if (code < 0 || index >= kNames.size()) return Key::Named(KeyKind::kOtherEditingKey);
  // 0x20000D splits into row 1, kControl, and 13, which OfControl then receives as one byte.
  const Key key{kNames[index].kind, static_cast<char32_t>(code % kPageKeyStep)};
  // Ctrl+M is Enter, as on a terminal, and so on.
  if (key.kind == KeyKind::kControl) return Key::OfControl(static_cast<std::uint8_t>(key.ch));
  return key;
}

}  // namespace console::web
