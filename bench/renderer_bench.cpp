// Time and bytes per frame of the renderer for the updates the game makes:
// a new screen, one changed row, a scroll of the text window.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "console/host.hpp"
#include "console/screen.hpp"
#include "console/terminal/renderer.hpp"

namespace {

using console::Attribute;
using console::CursorShape;
using console::Screen;
using console::ScreenCell;
using console::terminal::ColourMode;
using console::terminal::Renderer;

ColourMode ModeOf(const benchmark::State& state) {
  return state.range(0) == 0 ? ColourMode::kStandard16 : ColourMode::kTrueColour;
}

// The real xterm at exactly 80 x 25 (argument 1), where the renderer may
// erase to the end of a row or of the screen and repeat characters, or a
// larger terminal of unknown kind (argument 0).
Renderer MakeRenderer(const benchmark::State& state) {
  const bool exact = state.range(1) == 1;
  Renderer renderer(ModeOf(state), exact);
  if (exact) renderer.SetTerminalSize(console::kRows, console::kColumns);
  return renderer;
}

// One frame into a buffer that is reused, as the terminal's display does.
std::size_t SendFrame(Renderer& renderer, const Screen& screen, std::string& out) {
  out.clear();
  renderer.Frame(screen, CursorShape::kHidden, out);
  benchmark::DoNotOptimize(out.data());
  return out.size();
}

void CountBytes(benchmark::State& state, std::size_t bytes) {
  state.counters["bytes_per_frame"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

// Letters, umlauts and box drawing, as the game's texts have them.
std::uint8_t TextCharacter(std::mt19937& random) {
  static constexpr std::array<std::uint8_t, 10> kSpecial = {0x84, 0x94, 0x81, 0xE1, 0x8E,
                                                            0xC9, 0xCD, 0xBB, 0xBA, 0xEF};
  const int pick = std::uniform_int_distribution<int>(0, 99)(random);
  if (pick < 15) return ' ';
  if (pick < 25) return kSpecial[static_cast<std::size_t>(pick % 10)];
  return static_cast<std::uint8_t>('a' + pick % 26);
}

// A line of text in one colour on every row, each row's colour its own.
Screen TextScreen(std::mt19937& random) {
  Screen screen;
  screen.Clear(console::MakeAttribute(7, 0));
  for (int row = 1; row <= console::kRows; ++row) {
    const Attribute attr = console::MakeAttribute(1 + row % 15, row % 3 == 0 ? 1 : 0);
    screen.cursor = console::Cursor{row, 1};
    for (int column = 1; column <= 60 + row % 20; ++column) {
      screen.Put(TextCharacter(random), attr);
    }
  }
  screen.cursor = console::Cursor{console::kTextWindowBottom, 1};
  return screen;
}

// Every cell differs from `screen`: another character, often another colour.
Screen EveryCellChanged(const Screen& screen, std::mt19937& random) {
  Screen changed = screen;
  for (int row = 1; row <= console::kRows; ++row) {
    for (int column = 1; column <= console::kColumns; ++column) {
      ScreenCell& cell = changed.At(row, column);
      cell.ch = static_cast<std::uint8_t>(cell.ch == 'z' ? 'y' : 'z');
      if (std::uniform_int_distribution<int>(0, 3)(random) == 0) cell.attr ^= 0x11;
    }
  }
  return changed;
}

// Each frame turns the terminal from one screen into the other and back.
void AlternateFrames(benchmark::State& state, const Screen& shown, const Screen& changed) {
  Renderer renderer = MakeRenderer(state);
  std::string out;
  SendFrame(renderer, shown, out);
  std::size_t bytes = 0;
  bool back = false;
  for (auto _ : state) {
    bytes += SendFrame(renderer, back ? shown : changed, out);
    back = !back;
  }
  CountBytes(state, bytes);
}

void BM_FullScreenChange(benchmark::State& state) {
  std::mt19937 random(1);
  const Screen first = TextScreen(random);
  const Screen second = EveryCellChanged(first, random);
  AlternateFrames(state, first, second);
}

// The screen a scene starts with: cleared to one colour, a few lines on it.
void BM_ClearedScreenWithText(benchmark::State& state) {
  std::mt19937 random(2);
  const Screen busy = TextScreen(random);
  Screen cleared;
  cleared.Clear(console::MakeAttribute(14, 1));
  for (int row = 2; row <= 6; ++row) {
    cleared.cursor = console::Cursor{row, 1};
    for (int column = 1; column <= 50; ++column) {
      cleared.Put(TextCharacter(random), console::MakeAttribute(14, 1));
    }
  }
  AlternateFrames(state, busy, cleared);
}

void BM_OneRowChange(benchmark::State& state) {
  std::mt19937 random(3);
  const Screen first = TextScreen(random);
  Screen second = first;
  for (int column = 1; column <= console::kColumns; ++column) {
    ScreenCell& cell = second.At(12, column);
    cell.ch = static_cast<std::uint8_t>(cell.ch == 'z' ? 'y' : 'z');
  }
  AlternateFrames(state, first, second);
}

// A long scene: every line written on row 24 scrolls the text window.
void BM_ScrollOneRow(benchmark::State& state) {
  std::mt19937 random(4);
  Screen screen = TextScreen(random);
  std::array<std::array<std::uint8_t, 60>, 16> lines{};
  for (auto& line : lines) {
    for (auto& ch : line) ch = TextCharacter(random);
  }
  Renderer renderer = MakeRenderer(state);
  std::string out;
  SendFrame(renderer, screen, out);
  std::size_t bytes = 0;
  std::size_t next = 0;
  for (auto _ : state) {
    const Attribute attr = console::MakeAttribute(10, 0);
    screen.LineEnd(attr);
    for (const std::uint8_t ch : lines[next++ % lines.size()]) screen.Put(ch, attr);
    bytes += SendFrame(renderer, screen, out);
  }
  CountBytes(state, bytes);
}

void BM_RepaintAfterInvalidate(benchmark::State& state) {
  std::mt19937 random(5);
  const Screen screen = TextScreen(random);
  Renderer renderer = MakeRenderer(state);
  std::string out;
  std::size_t bytes = 0;
  for (auto _ : state) {
    renderer.Invalidate();
    bytes += SendFrame(renderer, screen, out);
  }
  CountBytes(state, bytes);
}

// What a key wait costs when nothing has changed.
void BM_NothingChanged(benchmark::State& state) {
  std::mt19937 random(6);
  const Screen screen = TextScreen(random);
  Renderer renderer = MakeRenderer(state);
  std::string out;
  SendFrame(renderer, screen, out);
  std::size_t bytes = 0;
  for (auto _ : state) bytes += SendFrame(renderer, screen, out);
  CountBytes(state, bytes);
}

// Every frame kind in 16 colours (0) and true colour (1), on a larger
// terminal (0) and on one of exactly 80 x 25 (1).
void EveryTerminal(benchmark::internal::Benchmark* frame) {
  frame->ArgNames({"true_colour", "exact_80x25"})->ArgsProduct({{0, 1}, {0, 1}});
}
BENCHMARK(BM_FullScreenChange)->Apply(EveryTerminal);
BENCHMARK(BM_ClearedScreenWithText)->Apply(EveryTerminal);
BENCHMARK(BM_OneRowChange)->Apply(EveryTerminal);
BENCHMARK(BM_ScrollOneRow)->Apply(EveryTerminal);
BENCHMARK(BM_RepaintAfterInvalidate)->Apply(EveryTerminal);
BENCHMARK(BM_NothingChanged)->Apply(EveryTerminal);

}  // namespace
