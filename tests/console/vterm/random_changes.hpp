#pragma once
// Seeded random changes to a screen, of the kinds the game makes: text in all
// colours (umlauts, box drawing, the glyphs of the control bytes), clears,
// scrolling of the text window, single cells, cursor moves and shapes.

#include <cstdint>
#include <random>

#include "console/host.hpp"
#include "console/screen.hpp"

namespace console::terminal {

class RandomChanges {
 public:
  explicit RandomChanges(unsigned seed) : random_(seed) {}

  // One to three changes.
  void Apply(Screen& screen);
  CursorShape Shape();

  std::uint8_t Character();
  Attribute AnyAttribute();

 private:
  void ApplyOne(Screen& screen);
  void Write(Screen& screen, int length, Attribute attr);
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  std::mt19937 random_;
};

}  // namespace console::terminal
