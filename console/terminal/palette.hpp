#pragma once
// The game's 16 colours as the original display adapter shows them, and as
// the nearest colours of a terminal's 256-colour palette.

#include <array>
#include <cstdint>

namespace console::terminal {

// The colours of the original display adapter, as 0xRRGGBB.
inline constexpr std::array<std::uint32_t, 16> kVgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The nearest colour of the 256-colour palette to each of the game's colours:
// the least CIE76 difference (Euclidean distance in CIELAB, D65 white) from
// the adapter's colour, among entries 16-255 only, the 6 x 6 x 6 cube (levels
// 0, 95, 135, 175, 215, 255) and the grey ramp (8 to 238 in steps of 10).
// Entries 0-15 are left out: each terminal sets them as it likes, and their
// being the terminal's own is what this table avoids.
inline constexpr std::array<int, 16> kNearest256 = {
    16,   // #000000 black         -> #000000
    19,   // #0000AA blue          -> #0000AF
    34,   // #00AA00 green         -> #00AF00
    37,   // #00AAAA cyan          -> #00AFAF
    124,  // #AA0000 red           -> #AF0000
    127,  // #AA00AA magenta       -> #AF00AF
    130,  // #AA5500 brown         -> #AF5F00
    248,  // #AAAAAA light grey    -> #A8A8A8
    240,  // #555555 dark grey     -> #585858
    63,   // #5555FF light blue    -> #5F5FFF
    83,   // #55FF55 light green   -> #5FFF5F
    87,   // #55FFFF light cyan    -> #5FFFFF
    203,  // #FF5555 light red     -> #FF5F5F
    207,  // #FF55FF light magenta -> #FF5FFF
    227,  // #FFFF55 yellow        -> #FFFF5F
    231,  // #FFFFFF white         -> #FFFFFF
};

}  // namespace console::terminal
