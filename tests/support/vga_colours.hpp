#pragma once
// The original display adapter's 16 colours, as the tests expect a terminal
// to show them, written apart from the renderer's own table so that a slip in
// either shows.

#include <array>
#include <cstdint>

namespace support {

// Each colour as 24 bits, 0xRRGGBB.
inline constexpr std::array<std::uint32_t, 16> kVgaRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Each colour's number among a terminal's own 16 (and curses'): the game
// counts blue as 1 and red as 4, the terminal the other way round.
inline constexpr std::array<int, 16> kTerminalNumber = {0, 4,  2,  6,  1, 5,  3,  7,
                                                        8, 12, 10, 14, 9, 13, 11, 15};

}  // namespace support
