#pragma once
// Whether the player's terminal repeats a character (REP, CSI n b), from what
// its environment says about it.

#include <functional>

namespace console::terminal {

// The value of an environment variable, or null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// Only where the real xterm runs the program. Many terminals call themselves
// xterm-256color and leave REP out, which would leave a repeated run short;
// xterm alone names its version in XTERM_VERSION. The variable is passed on
// to whatever runs inside that xterm, so TERM must still name an xterm and no
// multiplexer or other terminal in between may have announced itself.
bool ChooseRepeat(const EnvironmentLookup& variable);

}  // namespace console::terminal
