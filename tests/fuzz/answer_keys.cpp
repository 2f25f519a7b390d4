/*
 * Splits the byte values into consecutive ranges, each start computed from the one before, and
 * KeyOfByte tests them in ascending order, so each test relies on the earlier ones having failed.
 */
#include "answer_keys.hpp"

#include <array>

namespace fuzz {
namespace {

using console::Key;
using console::KeyKind;

constexpr std::uint8_t kFirstNamed = 0x80;
// Counts both ends, and needs the enumerators from kEscape to kBreak to be contiguous; one added
// between them shifts all later ranges.
constexpr int kNamedKeys =
    static_cast<int>(KeyKind::kBreak) - static_cast<int>(KeyKind::kEscape) + 1;
constexpr std::uint8_t kFirstFunction = kFirstNamed + kNamedKeys;
constexpr std::uint8_t kFirstAlt = kFirstFunction + 12;
constexpr std::uint8_t kFirstWide = kFirstAlt + 16;

constexpr std::array<char32_t, 16> kWideCharacters = {
    U'ä',      U'ö',      U'ü',      U'Ä',          U'Ö', U'Ü', U'ß', U'´',  // in code page 850
    U'╔',      U'═',      U'█',      U'€',           // box drawing; the euro is not
    U'\u0085', U'\u263A', U'\uFFFD', U'\U0001F600',  // control, glyph, broken, emoji
};

}  // namespace

Key KeyOfByte(std::uint8_t byte) {
  if (byte < 0x20) return {KeyKind::kControl, byte};
  if (byte < 0x7F) return Key::Char(byte);
  if (byte == 0x7F) return Key::Named(KeyKind::kBackspace);
  if (byte < kFirstFunction) {
    return Key::Named(
        static_cast<KeyKind>(static_cast<int>(KeyKind::kEscape) + byte - kFirstNamed));
  }
  if (byte < kFirstAlt) return Key::Function(byte - kFirstFunction + 1);
  if (byte < kFirstWide) return {KeyKind::kAlt, static_cast<char32_t>('a' + byte - kFirstAlt)};
  // The modulo repeats the table up to 0xFF: kFirstWide + 16 gives ä again.
  return Key::Char(kWideCharacters[(byte - kFirstWide) % kWideCharacters.size()]);
}

}  // namespace fuzz
