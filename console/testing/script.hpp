#pragma once
// A compact notation for the keys of a test: plain text types itself, "\n" is
// Enter, and names in braces are keys: {Enter} {Esc} {Tab} {Bksp} {Del} {Ins}
// {Home} {End} {Left} {Right} {Up} {Down} {PgUp} {PgDn} {Ctrl+Left}
// {Ctrl+Right} {Ctrl+End} {Other} {F1}-{F12} {Break} {Ctrl+A}-{Ctrl+_}
// {Alt+x}, "{{" for a brace. {Wait} marks where the player stops typing
// ahead: keys discarded by the console are only those before the next {Wait}.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.hpp"

namespace console::testing {

// One key of a script, or the mark between two bursts of typing.
struct ScriptItem {
  Key key;
  bool wait_mark = false;
};

// Throws std::invalid_argument for an unknown key name.
std::vector<ScriptItem> ParseScript(std::string_view script);

// The other way round, for messages: keys in the same notation, with Enter as
// {Enter}, and characters that a script cannot type as {U+XXXX}.
std::string WriteScript(std::span<const Key> keys);

}  // namespace console::testing
