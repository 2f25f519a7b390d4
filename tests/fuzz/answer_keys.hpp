#pragma once
// One byte as one key of the answer line, so that a fuzzer reaches every kind
// of key with single bytes: 0x00-0x1F control keys, 0x20-0x7E characters, 0x7F
// Backspace, then the named keys, F1-F12, Alt with a letter, and characters
// beyond ASCII (umlauts, box drawing, and some that code page 850 lacks).

#include <cstdint>

#include "console/key.hpp"

namespace fuzz {

console::Key KeyOfByte(std::uint8_t byte);

}  // namespace fuzz
