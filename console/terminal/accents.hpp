#pragma once
// A letter and the combining accent that some input methods and pasted text
// send after it, as the one character of code page 850 that they make: "e"
// and U+0301 are "é". Only the pairs that code page 850 has; no other text
// is composed.

#include <optional>

namespace console::terminal {

// Whether an accent may still follow `ch` and make another character of it.
bool TakesAccent(char32_t ch);

// The character that `letter` followed by the combining `accent` makes, or
// nothing where code page 850 has no such character.
std::optional<char32_t> WithAccent(char32_t letter, char32_t accent);

}  // namespace console::terminal
