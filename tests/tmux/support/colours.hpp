#pragma once
// The game's colour numbers as tmux reports them: one of the terminal's 16
// colours (whose order puts red before blue), the nearest of the 256-colour
// palette where TERM names a 256-colour terminal, 24 bits with COLORTERM, or
// the terminal's own with NO_COLOR.

#include <string>

#include "console/terminal/palette.hpp"
#include "pane_capture.hpp"
#include "tests/support/vga_colours.hpp"

namespace tmux {

enum class Colours { kStandard16, kPalette256, kTrueColour, kNone };

inline CellColour Expected(Colours colours, int colour) {
  if (colours == Colours::kNone) return {};
  if (colours == Colours::kTrueColour) {
    return {CellColour::kRgb, static_cast<int>(support::kVgaRgb[colour])};
  }
  if (colours == Colours::kPalette256) {
    return {CellColour::kIndexed, console::terminal::kNearest256[colour]};
  }
  return {CellColour::kIndexed, support::kTerminalNumber[colour]};
}

// The shell lines that give the program these colours in the session, whose
// TERM is xterm-256color: the 16 as a plain xterm, the 256 as xterm's own
// default, the 24 bits announced, none asked for.
inline std::string ColourEnvironment(Colours colours) {
  switch (colours) {
    case Colours::kStandard16:
      return "unset COLORTERM NO_COLOR\nexport TERM=xterm\n";
    case Colours::kPalette256:
      return "unset COLORTERM NO_COLOR\n";
    case Colours::kTrueColour:
      return "unset NO_COLOR\nexport COLORTERM=truecolor\n";
    case Colours::kNone:
      return "export NO_COLOR=1\n";
  }
  return "";
}

}  // namespace tmux
