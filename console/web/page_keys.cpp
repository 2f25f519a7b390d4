/*
 * One table serves both directions: its page names are joined into the list for the script, and a
 * number that comes back is split by division into a row and a character.
 */
#include "console/web/page_keys.hpp"

#include <array>
#include <string_view>

namespace console::web {
namespace {

struct PageKeyName {
  KeyName name;
  std::string_view page_name;
};

// A row's position is its number on the page, so reordering rows changes the numbers and the list
// together. A page name must hold no space, since spaces separate the names.
constexpr std::array<PageKeyName, 23> kNames = {{
    {KeyName::kCharacter, "Character"},
    {KeyName::kControl, "Control"},
    {KeyName::kEscape, "Escape"},
    {KeyName::kEnter, "Enter"},
    {KeyName::kBackspace, "Backspace"},
    {KeyName::kTab, "Tab"},
    {KeyName::kInsert, "Insert"},
    {KeyName::kDelete, "Delete"},
    {KeyName::kHome, "Home"},
    {KeyName::kEnd, "End"},
    {KeyName::kLeft, "Left"},
    {KeyName::kRight, "Right"},
    {KeyName::kUp, "Up"},
    {KeyName::kDown, "Down"},
    {KeyName::kPageUp, "PageUp"},
    {KeyName::kPageDown, "PageDown"},
    {KeyName::kCtrlLeft, "CtrlLeft"},
    {KeyName::kCtrlRight, "CtrlRight"},
    {KeyName::kCtrlEnd, "CtrlEnd"},
    {KeyName::kOtherEditingKey, "Other"},
    {KeyName::kFunction, "Function"},
    {KeyName::kAlt, "Alt"},
    {KeyName::kBreak, "Break"},
}};

}  // namespace

std::string PageKeyNames() {
  std::string names;
  for (const auto& entry : kNames) {
    if (!names.empty()) names += ' ';
    names += entry.page_name;
  }
  return names;
}

Key KeyFromPage(int code) {
  const auto index = static_cast<std::size_t>(code / kPageKeyStep);
  // The sign needs its own test: -1 / 0x200000 truncates to 0 and would otherwise pass as the
  // first row.
  if (code < 0 || index >= kNames.size()) return Key::Named(KeyName::kOtherEditingKey);
  return {kNames[index].name, static_cast<char32_t>(code % kPageKeyStep)};
}

}  // namespace console::web
