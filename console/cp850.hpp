#pragma once
// Code page 850, the character set of the game's screen, and the UTF-8 that the
// program texts are written in.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace console {

// The Unicode character that a screen cell holding `byte` shows. Bytes 0x01-0x1F
// and 0x7F show the picture glyphs of the original screen (smiley, hearts,
// arrows ...); byte 0x00 shows as a blank.
char32_t Cp850ToUnicode(std::uint8_t byte);

// The CP850 byte of a text character (0x20-0x7E and 0x80-0xFF), or nothing when
// the character has no place in code page 850. The glyphs of the control bytes
// are not text characters and give nothing.
std::optional<std::uint8_t> UnicodeToCp850(char32_t ch);

// Decodes one UTF-8 character at the front of `text`. Returns the character and
// how many bytes it took, or nothing for a malformed, overlong or surrogate form.
struct Utf8Char {
  char32_t ch;
  std::size_t length;
};
std::optional<Utf8Char> DecodeUtf8(std::string_view text);

void AppendUtf8(std::string& out, char32_t ch);

// The characters of a UTF-8 text, which is the cells it takes on a row.
constexpr std::size_t CharacterCount(std::string_view utf8) {
  std::size_t n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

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
