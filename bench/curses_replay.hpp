#pragma once
// The same frames through a general-purpose screen library's optimised
// refresh, for comparison: the bytes it sends for each of them.

#include <cstddef>
#include <vector>

#include "console/terminal/renderer.hpp"
#include "tests/support/long_way.hpp"

namespace bench {

// Bytes per frame at TERM=xterm-256color on an 80 x 25 terminal, with line
// and character insertion and deletion allowed; in the 16 standard colours,
// or in the renderer's nearest colours of the 256-colour palette.
std::vector<std::size_t> CursesFrameBytes(const std::vector<game::testing::Frame>& frames,
                                          console::terminal::ColourMode mode);

}  // namespace bench
