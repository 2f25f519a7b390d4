#pragma once
// What a window smaller than the game's screen shows: the notice that asks
// for a larger one, and the program's last screen when it ends meanwhile.
// Neither ever lets the terminal wrap a line or scroll the notice away.

#include <string>

#include "console/screen.hpp"

namespace console::terminal {

struct WindowSize {
  int rows;
  int columns;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// The notice in the terminal's own colours, centred, cursor hidden: words
// longer than the width are split, it takes no more lines than the window
// has rows, and it leaves the last column of the last row alone. Where the
// full wording does not fit, a shorter one; nothing in a window of one cell.
std::string SmallWindowNotice(WindowSize size);

// At the end: the window cleared, the screen's rows down to its last one
// that shows text, as plain text in the terminal's own colours, each cut to
// the width, with text hidden in its background's colour left out as blanks
// (a warning meant for a screen without colours stays unseen), and the
// cursor at the start of a fresh line below them. The terminal scrolls the
// top rows away where the window has fewer rows.
std::string SmallWindowLastScreen(const Screen& screen, WindowSize size);

}  // namespace console::terminal
