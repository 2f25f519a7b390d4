#include "console/terminal/accents.hpp"

#include <string_view>

namespace console::terminal {
namespace {

// Each combining accent, the letters that take it, and what they make, in
// the same order.
struct Accent {
  char32_t mark;
  std::u32string_view letters;
  std::u32string_view made;
};

constexpr Accent kAccents[] = {
    {0x0300, U"aeiouAEIOU", U"àèìòùÀÈÌÒÙ"},      // grave
    {0x0301, U"aeiouyAEIOUY", U"áéíóúýÁÉÍÓÚÝ"},  // acute
    {0x0302, U"aeiouAEIOU", U"âêîôûÂÊÎÔÛ"},      // circumflex
    {0x0303, U"anoANO", U"ãñõÃÑÕ"},              // tilde
    {0x0308, U"aeiouyAEIOU", U"äëïöüÿÄËÏÖÜ"},    // diaeresis
    {0x030A, U"aA", U"åÅ"},                      // ring above
    {0x0327, U"cC", U"çÇ"},                      // cedilla
};

}  // namespace

bool TakesAccent(char32_t ch) {
  for (const Accent& accent : kAccents) {
    if (accent.letters.find(ch) != std::u32string_view::npos) return true;
  }
  return false;
}

std::optional<char32_t> WithAccent(char32_t letter, char32_t accent) {
  for (const Accent& entry : kAccents) {
    if (entry.mark != accent) continue;
    const auto at = entry.letters.find(letter);
    if (at == std::u32string_view::npos) return std::nullopt;
    return entry.made[at];
  }
  return std::nullopt;
}

}  // namespace console::terminal
