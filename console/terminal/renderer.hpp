#pragma once
// Turns the screen that the program wants into the escape sequences that make
// the terminal show it. Pure: it keeps a copy of what the terminal shows and
// sends only the difference.

#include <string>

#include "console/devices.hpp"
#include "console/screen.hpp"

namespace console::terminal {

enum class ColourMode {
  kStandard16,  // SGR 30-37, 90-97, 40-47
  kTrueColour,  // the VGA palette as 24-bit colours
};

class Renderer {
 public:
  explicit Renderer(ColourMode mode);

  // The bytes that bring the terminal from what it shows to `wanted`, with
  // the cursor in `cursor` at the screen's cursor.
  std::string Frame(const Screen& wanted, CursorShape cursor);

  // What the terminal shows is unknown (start, resize, a notice drawn over
  // it): the next frame clears the terminal and draws every cell.
  void Invalidate();

  // The bytes that hand the terminal back: colours reset, cursor visible in
  // the player's own shape.
  std::string Restore() const;
};

}  // namespace console::terminal
