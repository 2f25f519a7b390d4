#include "console/terminal/palette.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace console::terminal {
namespace {

struct Lab {
  double l, a, b;
};

// An sRGB colour in CIELAB, with the D65 white.
Lab ToLab(std::uint32_t rgb) {
  const auto linear = [](std::uint32_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const double r = linear(rgb >> 16);
  const double g = linear((rgb >> 8) & 0xFF);
  const double b = linear(rgb & 0xFF);
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  const auto f = [](double t) {
    constexpr double kDelta = 6.0 / 29.0;
    return t > kDelta * kDelta * kDelta ? std::cbrt(t) : t / (3 * kDelta * kDelta) + 4.0 / 29.0;
  };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Cie76(std::uint32_t one, std::uint32_t other) {
  const Lab p = ToLab(one);
  const Lab q = ToLab(other);
  return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b);
}

// Entry `index` (16-255) of the 256-colour palette as xterm and most others
// set it: the 6 x 6 x 6 cube, then the grey ramp.
std::uint32_t PaletteColour(int index) {
  constexpr std::array<std::uint32_t, 6> kLevels = {0, 95, 135, 175, 215, 255};
  if (index >= 232) {
    const auto grey = static_cast<std::uint32_t>(8 + 10 * (index - 232));
    return grey << 16 | grey << 8 | grey;
  }
  const int cube = index - 16;
  return kLevels[cube / 36] << 16 | kLevels[cube / 6 % 6] << 8 | kLevels[cube % 6];
}

// The table is what the search over the whole palette finds, by a clear
// margin, so that no rounding could have chosen another entry.
TEST(NearestColours, AreTheLeastDifferenceFromTheAdaptersColours) {
  for (int colour = 0; colour < 16; ++colour) {
    int best = 16;
    double best_difference = INFINITY;
    double second_difference = INFINITY;
    for (int index = 16; index < 256; ++index) {
      const double difference = Cie76(kVgaPalette[colour], PaletteColour(index));
      if (difference < best_difference) {
        second_difference = best_difference;
        best_difference = difference;
        best = index;
      } else if (difference < second_difference) {
        second_difference = difference;
      }
    }
    EXPECT_EQ(kNearest256[colour], best) << "colour " << colour;
    EXPECT_GT(second_difference - best_difference, 0.5) << "colour " << colour;
  }
}

// Brown stays brown, not the dark yellow of many terminals; the four greys
// stay four, and every colour has an entry of its own.
TEST(NearestColours, KeepBrownAndTheGreys) {
  EXPECT_EQ(PaletteColour(kNearest256[6]), 0xAF5F00u);
  EXPECT_EQ(PaletteColour(kNearest256[0]), 0x000000u);
  EXPECT_EQ(PaletteColour(kNearest256[15]), 0xFFFFFFu);
  const std::set<int> greys = {kNearest256[0], kNearest256[8], kNearest256[7], kNearest256[15]};
  EXPECT_EQ(greys.size(), 4u);
  EXPECT_EQ(std::set<int>(kNearest256.begin(), kNearest256.end()).size(), 16u);
}

// The colours of the page's PALETTE = [...], wherever among the page's scripts
// it stands; nothing when none defines it.
std::optional<std::vector<std::uint32_t>> PagePalette() {
  namespace fs = std::filesystem;
  const std::regex definition(R"(PALETTE\s*=\s*\[([^\]]*)\])");
  const std::regex colour("#([0-9A-Fa-f]{6})");
  for (const auto& entry : fs::recursive_directory_iterator(BRIMHOLT_PAGE_DIR)) {
    if (entry.path().extension() != ".js") continue;
    std::ifstream in(entry.path());
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    std::smatch found;
    if (!std::regex_search(text, found, definition)) continue;
    std::vector<std::uint32_t> colours;
    const std::string list = found[1];
    for (std::sregex_iterator it(list.begin(), list.end(), colour), end; it != end; ++it) {
      colours.push_back(static_cast<std::uint32_t>(std::stoul((*it)[1], nullptr, 16)));
    }
    return colours;
  }
  return std::nullopt;
}

// The page paints the same 16 colours as the terminal's renderer sends.
TEST(VgaPalette, IsThePagesPalette) {
  const auto page = PagePalette();
  ASSERT_TRUE(page.has_value()) << "no script of the page defines PALETTE";
  EXPECT_EQ(*page, std::vector<std::uint32_t>(kVgaPalette.begin(), kVgaPalette.end()));
}

}  // namespace
}  // namespace console::terminal
