/*
 * Checks the conversions between code page 850 bytes, Unicode and UTF-8, which are stricter
 * towards bytes than towards the screen: every byte has something to show, but only text
 * characters convert back.
 */
#include "console/cp850.hpp"

#include <gtest/gtest.h>

#include <set>

namespace console {
namespace {

TEST(Cp850, EveryTextByteRoundTripsThroughUnicode) {
  std::set<char32_t> seen;
  for (int byte = 0x20; byte <= 0xFF; ++byte) {
    if (byte == 0x7F) continue;
    const char32_t ch = Cp850ToUnicode(static_cast<std::uint8_t>(byte));
    // Two bytes with one character would leave the way back ambiguous, so uniqueness is checked
    // along with the round trip. 0x7F is skipped because it has a glyph but is no text.
    EXPECT_TRUE(seen.insert(ch).second) << "two bytes show the same character: " << byte;
    EXPECT_EQ(UnicodeToCp850(ch), byte) << byte;
  }
}

TEST(Cp850, TheGameCharactersHaveTheirBytes) {
  struct Case {
    const char* utf8;
    std::uint8_t byte;
  };
  for (const Case& c :
       std::vector<Case>{{"ä", 0x84}, {"ö", 0x94}, {"ü", 0x81}, {"Ä", 0x8E}, {"Ö", 0x99},
                         {"Ü", 0x9A}, {"ß", 0xE1}, {"´", 0xEF}, {"`", 0x60}, {"╔", 0xC9},
                         {"═", 0xCD}, {"╗", 0xBB}, {"║", 0xBA}, {"╠", 0xCC}, {"╣", 0xB9},
                         {"╚", 0xC8}, {"╝", 0xBC}, {"░", 0xB0}, {"ı", 0xD5}, {"‗", 0xF2}}) {
    EXPECT_EQ(Utf8ToCp850(c.utf8), std::string(1, static_cast<char>(c.byte))) << c.utf8;
  }
}

// Byte 0 shows as a space, yet a space converts back to 0x20.
TEST(Cp850, ControlBytesShowTheirGlyphsButAreNoText) {
  EXPECT_EQ(Cp850ToUtf8("\x01\x03\x1A\x7F"), "☺♥→⌂");
  EXPECT_EQ(Cp850ToUnicode(0), U' ');
  EXPECT_FALSE(UnicodeToCp850(U'☺'));
  EXPECT_FALSE(UnicodeToCp850(0x01));
}

// One bad character refuses the whole text. The byte strings are a cut-short character, an
// impossible byte, an overlong form and a surrogate.
TEST(Cp850, TextsOutsideTheCodePageAreRefused) {
  for (const char* text : {"„Hallo“", "Gedankenstrich –", "…", "€", "Emoji 🐉", "\xC3", "\xFF",
                           "\xC0\xAF", "\xED\xA0\x80", "Tab\tstop"}) {
    EXPECT_FALSE(Utf8ToCp850(text)) << text;
  }
}

}  // namespace
}  // namespace console
