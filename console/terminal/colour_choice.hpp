#pragma once
// Which colours the player's terminal gets, from what its environment and its
// terminal description say about it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminal/renderer.hpp"

namespace console::terminal {

// 24-bit colours where COLORTERM announces them ("truecolor", "24bit"); else
// the nearest colours of the 256-colour palette where TERM names a 256-colour
// terminal ("...-256color") or its description counts 256 colours or more
// (`colours`); else the 16 standard colours.
ColourMode ChooseColourMode(std::string_view term, std::string_view colorterm,
                            std::optional<int> colours);

// The number of colours ("colors") in a compiled terminal description;
// nothing when it has none or the bytes are no description.
std::optional<int> ColoursInDescription(std::string_view compiled);

// The folders that hold terminal descriptions, in the order that the
// terminal libraries search them: $TERMINFO, ~/.terminfo, each folder of
// $TERMINFO_DIRS, the system's. Each argument may be null.
std::vector<std::string> DescriptionFolders(const char* terminfo, const char* terminfo_dirs,
                                            const char* home);

// The colours in the first description of `term` found in `folders`.
std::optional<int> DescribedColours(std::string_view term, const std::vector<std::string>& folders);

}  // namespace console::terminal
