#pragma once
// The names of the hero's items and abilities, each with exactly the spellings
// that a name prompt accepts: capitals, as written, small letters, and for the
// hyphenated names a capital first letter with small letters after the hyphen.

#include "game/engine.hpp"

namespace game::items {

inline constexpr Spellings kKarte{"KARTE", "Karte", "karte"};
inline constexpr Spellings kGranit{"GRANIT", "Granit", "granit"};
inline constexpr Spellings kOrkenbraeu{"ORKENBRÄU", "Orkenbräu", "orkenbräu"};
inline constexpr Spellings kLSchluessel{"L-SCHLÜSSEL", "L-Schlüssel", "L-schlüssel", "l-schlüssel"};
inline constexpr Spellings kSStein{"S-STEIN", "S-Stein", "S-stein", "s-stein"};
inline constexpr Spellings kKraftschlag{"KRAFTSCHLAG", "Kraftschlag", "kraftschlag"};
inline constexpr Spellings kTeleport{"TELEPORT", "Teleport", "teleport"};

// "Nothing": the way back out of the improvise prompt.
inline constexpr Spellings kNix{"NIX", "Nix", "nix"};

}  // namespace game::items
