#pragma once
// Whether what the emulated terminal shows is exactly the game's screen.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/host.hpp"
#include "console/screen.hpp"
#include "console/terminal/renderer.hpp"
#include "tests/support/emulated_terminal.hpp"

namespace console::terminal {

// Every cell of the 80 x 25 screen (glyph, colours, blink, nothing else; or
// without colours its bold, reverse video and blink) and the place (when it
// shows), visibility and shape of the cursor.
::testing::AssertionResult ShowsScreen(const EmulatedTerminal& terminal, const Screen& screen,
                                       CursorShape cursor, ColourMode mode);

// Beyond the game's screen the terminal is blank in its own default colours.
::testing::AssertionResult OutsideIsPlain(const EmulatedTerminal& terminal);

// Escape sequences made readable for a failure message.
std::string Printable(std::string_view bytes);

}  // namespace console::terminal
