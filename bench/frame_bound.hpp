#pragma once
// The fewest bytes that can bring a terminal from one frame to the next when
// every cell that looks different is written: the changed cells' characters,
// the cheapest cursor motion to each run of them and the colour changes
// between, the cursor's shape and place at the end. A renderer that erases or
// scrolls can go below it on frames that clear or scroll the screen.

#include <cstddef>
#include <vector>

#include "console/terminal/renderer.hpp"
#include "tests/support/long_way.hpp"

namespace bench {

// The bound for each frame, in the colours of `mode`; the first frame starts
// from a terminal that shows nothing of the game.
std::vector<std::size_t> FrameBounds(const std::vector<game::testing::Frame>& frames,
                                     console::terminal::ColourMode mode);

// Two cells look the same: the same character in the same colours, or both
// blank on the same background (a blank shows neither its foreground nor its
// blink).
bool LookTheSame(console::ScreenCell a, console::ScreenCell b);

}  // namespace bench
