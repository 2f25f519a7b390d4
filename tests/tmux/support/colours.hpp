#pragma once
// The game's colour numbers as tmux reports them: one of the terminal's 16
// colours (whose order puts red before blue), the nearest of the 256-colour
// palette where TERM names a 256-colour terminal, 24 bits with COLORTERM, or
// the terminal's own with NO_COLOR.

#include <array>
#include <string>

#include "console/terminal/palette.hpp"
#include "tmux_session.hpp"

namespace tmux {

enum class Colours { kStandard16, kPalette256, kTrueColour, kNone };

inline CellColour Expected(Colours colours, int colour) {
  static constexpr std::array kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};
  static constexpr std::array<int, 16> kVga = {
      0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
  };
  if (colours == Colours::kNone) return {};
  if (colours == Colours::kTrueColour) return {CellColour::kRgb, kVga[colour]};
  if (colours == Colours::kPalette256) {
    return {CellColour::kIndexed, console::terminal::kNearest256[colour]};
  }
  return {CellColour::kIndexed, kAnsi[colour % 8] + (colour >= 8 ? 8 : 0)};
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
