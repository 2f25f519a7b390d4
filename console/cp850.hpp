#pragma once
// Code page 850, the character set of the game's screen, to and from the
// UTF-8 that the program texts are written in.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/utf8.hpp"

namespace console {

// The Unicode character that a screen cell holding `byte` shows. Bytes 0x01-0x1F
// and 0x7F show the picture glyphs of the original screen (smiley, hearts,
// arrows ...); byte 0x00 shows as a blank.
char32_t Cp850ToUnicode(std::uint8_t byte);

// The CP850 byte of a text character (0x20-0x7E and 0x80-0xFF), or nothing when
// the character has no place in code page 850. The glyphs of the control bytes
// are not text characters and give nothing.
std::optional<std::uint8_t> UnicodeToCp850(char32_t ch);

// Hands each CP850 byte of a UTF-8 program text to `put`, in order; false,
// after the bytes before it, at the first place where the text is not valid
// UTF-8 or holds a character outside code page 850. Needs no memory.
template <typename Put>
bool ForEachCp850(std::string_view utf8, Put&& put) {
  while (!utf8.empty()) {
    const auto decoded = DecodeUtf8(utf8);
    if (!decoded) return false;
    const auto byte = UnicodeToCp850(decoded->ch);
    if (!byte) return false;
    put(*byte);
    utf8.remove_prefix(decoded->length);
  }
  return true;
}

// A whole UTF-8 program text as CP850 bytes; nothing if the text is not valid
// UTF-8 or holds a character outside code page 850.
std::optional<std::string> Utf8ToCp850(std::string_view utf8);

// CP850 bytes as UTF-8, control bytes as their glyphs.
std::string Cp850ToUtf8(std::string_view cp850);

}  // namespace console
