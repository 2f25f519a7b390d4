#pragma once
// The console's keys as the page's keyboard script names them. The script
// gets the list of names and the step once, and hands over each key as one
// number: the name's place in the list times the step, plus the character.

#include <string>

#include "console/key.hpp"

namespace console::web {

inline constexpr int kPageKeyStep = 0x200000;  // above every Unicode character
// What the page answers instead of a key: none at hand yet, or the player
// chose to start anew.
inline constexpr int kPageNoKey = -1;
inline constexpr int kPageStartAnew = -2;

// The names, separated by spaces, in the order that the numbers count.
std::string PageKeyNames();

// The key that the page's number stands for; a number that stands for none is
// an unknown editing key.
Key KeyFromPage(int code);

}  // namespace console::web
