/*
 * Converts between CP850 bytes and Unicode through two tables and the printable ASCII range, which
 * is the same in both. Towards Unicode a byte serves as an index, so every byte has an answer; the
 * other way the upper table is searched, and a character may have none. The string functions build
 * on these two, Utf8ToCp850 by way of ForEachCp850. Going there and back does not keep every byte:
 * 0x14 shows as U+00B6, which is found again at 0xF4.
 */
#include "console/cp850.hpp"

#include <array>

namespace console {
namespace {

// The glyphs of bytes 0x00-0x1F as the display adapter drew them.
constexpr std::array<char32_t, 32> kLowGlyphs = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
};

constexpr char32_t kHouseGlyph = U'\u2302';  // byte 0x7F

// Bytes 0x80-0xFF.
constexpr std::array<char32_t, 128> kHighHalf = {
    // 0x80
    U'\u00C7',
    U'\u00FC',
    U'\u00E9',
    U'\u00E2',
    U'\u00E4',
    U'\u00E0',
    U'\u00E5',
    U'\u00E7',
    U'\u00EA',
    U'\u00EB',
    U'\u00E8',
    U'\u00EF',
    U'\u00EE',
    U'\u00EC',
    U'\u00C4',
    U'\u00C5',
    // 0x90
    U'\u00C9',
    U'\u00E6',
    U'\u00C6',
    U'\u00F4',
    U'\u00F6',
    U'\u00F2',
    U'\u00FB',
    U'\u00F9',
    U'\u00FF',
    U'\u00D6',
    U'\u00DC',
    U'\u00F8',
    U'\u00A3',
    U'\u00D8',
    U'\u00D7',
    U'\u0192',
    // 0xA0
    U'\u00E1',
    U'\u00ED',
    U'\u00F3',
    U'\u00FA',
    U'\u00F1',
    U'\u00D1',
    U'\u00AA',
    U'\u00BA',
    U'\u00BF',
    U'\u00AE',
    U'\u00AC',
    U'\u00BD',
    U'\u00BC',
    U'\u00A1',
    U'\u00AB',
    U'\u00BB',
    // 0xB0
    U'\u2591',
    U'\u2592',
    U'\u2593',
    U'\u2502',
    U'\u2524',
    U'\u00C1',
    U'\u00C2',
    U'\u00C0',
    U'\u00A9',
    U'\u2563',
    U'\u2551',
    U'\u2557',
    U'\u255D',
    U'\u00A2',
    U'\u00A5',
    U'\u2510',
    // 0xC0
    U'\u2514',
    U'\u2534',
    U'\u252C',
    U'\u251C',
    U'\u2500',
    U'\u253C',
    U'\u00E3',
    U'\u00C3',
    U'\u255A',
    U'\u2554',
    U'\u2569',
    U'\u2566',
    U'\u2560',
    U'\u2550',
    U'\u256C',
    U'\u00A4',
    // 0xD0
    U'\u00F0',
    U'\u00D0',
    U'\u00CA',
    U'\u00CB',
    U'\u00C8',
    U'\u0131',
    U'\u00CD',
    U'\u00CE',
    U'\u00CF',
    U'\u2518',
    U'\u250C',
    U'\u2588',
    U'\u2584',
    U'\u00A6',
    U'\u00CC',
    U'\u2580',
    // 0xE0
    U'\u00D3',
    U'\u00DF',
    U'\u00D4',
    U'\u00D2',
    U'\u00F5',
    U'\u00D5',
    U'\u00B5',
    U'\u00FE',
    U'\u00DE',
    U'\u00DA',
    U'\u00DB',
    U'\u00D9',
    U'\u00FD',
    U'\u00DD',
    U'\u00AF',
    U'\u00B4',
    // 0xF0
    U'\u00AD',
    U'\u00B1',
    U'\u2017',
    U'\u00BE',
    U'\u00B6',
    U'\u00A7',
    U'\u00F7',
    U'\u00B8',
    U'\u00B0',
    U'\u00A8',
    U'\u00B7',
    U'\u00B9',
    U'\u00B3',
    U'\u00B2',
    U'\u25A0',
    U'\u00A0',
};

}  // namespace

char32_t Cp850ToUnicode(std::uint8_t byte) {
  if (byte < 0x20) return kLowGlyphs[byte];
  if (byte < 0x7F) return byte;
  if (byte == 0x7F) return kHouseGlyph;
  // The tests above leave only 0x80-0xFF, so the index stays within 0-127: byte 0x82 takes entry
  // 2, U+00E9.
  return kHighHalf[byte - 0x80];
}

std::optional<std::uint8_t> UnicodeToCp850(char32_t ch) {
  if (ch >= 0x20 && ch < 0x7F) return static_cast<std::uint8_t>(ch);
  // The position found is the byte less 0x80: U+2500 is entry 0x44, hence byte 0xC4. The low
  // glyphs and the house are not searched, so U+263A gives nothing.
  for (std::size_t i = 0; i < kHighHalf.size(); ++i) {
    if (kHighHalf[i] == ch) return static_cast<std::uint8_t>(0x80 + i);
  }
  return std::nullopt;
}

std::optional<std::string> Utf8ToCp850(std::string_view utf8) {
  std::string out;
  // A character takes at least one byte of UTF-8 and gives exactly one here, so the input's size
  // is always enough.
  out.reserve(utf8.size());
  // On failure `out` may already hold the bytes before the bad place; they are dropped with it.
  if (!ForEachCp850(utf8, [&](std::uint8_t byte) { out += static_cast<char>(byte); })) {
    return std::nullopt;
  }
  return out;
}

std::string Cp850ToUtf8(std::string_view cp850) {
  std::string out;  // short answers stay within the string itself
  for (const char byte : cp850) AppendUtf8(out, Cp850ToUnicode(static_cast<std::uint8_t>(byte)));
  return out;
}

}  // namespace console
