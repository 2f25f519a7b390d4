#include "random_changes.hpp"

#include <array>

namespace console::terminal {
namespace {

constexpr std::array<std::uint8_t, 8> kBoxDrawing = {0xC9, 0xCD, 0xBB, 0xBA,
                                                     0xCC, 0xB9, 0xC8, 0xBC};
constexpr std::array<std::uint8_t, 7> kGermanLetters = {0x84, 0x94, 0x81, 0x8E, 0x99, 0x9A, 0xE1};

}  // namespace

void RandomChanges::Apply(Screen& screen) {
  for (int changes = Uniform(1, 3); changes > 0; --changes) ApplyOne(screen);
}

void RandomChanges::ApplyOne(Screen& screen) {
  switch (Uniform(0, 11)) {
    case 0:
    case 1:
      Write(screen, Uniform(1, 120), AnyAttribute());
      break;
    case 2: {  // a line written at the bottom, as a long screen scrolls
      const Attribute attr = AnyAttribute();
      screen.cursor = Cursor{Uniform(24, 25), 1};
      Write(screen, Uniform(0, 80), attr);
      screen.LineEnd(attr);
      break;
    }
    case 3: {
      const Attribute attr = AnyAttribute();
      for (int ends = Uniform(1, 4); ends > 0; --ends) screen.LineEnd(attr);
      break;
    }
    case 4: {
      const Attribute attr = AnyAttribute();
      for (int rows = Uniform(1, 6); rows > 0; --rows) screen.ScrollTextWindow(attr);
      break;
    }
    case 5:
      screen.cursor = Cursor{Uniform(1, kRows), Uniform(1, kPendingWrapColumn)};
      break;
    case 6:
      for (int cells = Uniform(1, 12); cells > 0; --cells) {
        screen.At(Uniform(1, kRows), Uniform(1, kColumns)) =
            ScreenCell{Character(), AnyAttribute()};
      }
      break;
    case 7:
      screen.Clear(AnyAttribute());
      break;
    case 8: {  // blanks, as a line is erased
      const Attribute attr = AnyAttribute();
      for (int length = Uniform(5, 160); length > 0; --length) screen.Put(' ', attr);
      break;
    }
    case 9: {  // a whole row in one colour, as the game's boxes
      screen.cursor = Cursor{Uniform(1, kRows), 1};
      Write(screen, kColumns, AnyAttribute());
      break;
    }
    default:  // nothing changes
      break;
  }
}

void RandomChanges::Write(Screen& screen, int length, Attribute attr) {
  for (; length > 0; --length) screen.Put(Character(), attr);
}

CursorShape RandomChanges::Shape() {
  switch (Uniform(0, 5)) {
    case 0:
      return CursorShape::kUnderline;
    case 1:
      return CursorShape::kBlock;
    case 2:
      return CursorShape::kOriginal;
    default:
      return CursorShape::kHidden;
  }
}

std::uint8_t RandomChanges::Character() {
  switch (Uniform(0, 9)) {
    case 0:
    case 1:
    case 2:
    case 3:
      return static_cast<std::uint8_t>(Uniform(0x20, 0x7E));
    case 4:
      return ' ';
    case 5:
      return kGermanLetters[Uniform(0, static_cast<int>(kGermanLetters.size()) - 1)];
    case 6:
      return kBoxDrawing[Uniform(0, static_cast<int>(kBoxDrawing.size()) - 1)];
    case 7: {  // the glyphs of the control bytes and of 0x7F
      const int byte = Uniform(0x00, 0x20);
      return static_cast<std::uint8_t>(byte == 0x20 ? 0x7F : byte);
    }
    default:
      return static_cast<std::uint8_t>(Uniform(0x80, 0xFF));
  }
}

// Half of them from a few colours, as a scene uses, so that neighbours often
// differ in one thing only (the blink, the background).
Attribute RandomChanges::AnyAttribute() {
  const bool blink = Uniform(0, 5) == 0;
  const bool few = Uniform(0, 1) == 0;
  const int foreground = few ? (Uniform(0, 1) == 0 ? 7 : 11) : Uniform(0, 15);
  const int background = few ? Uniform(0, 1) : Uniform(0, 7);
  return MakeAttribute(foreground + (blink ? 16 : 0), background);
}

}  // namespace console::terminal
