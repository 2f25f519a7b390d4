// Time and heap allocations per key press along the whole path: the key's
// bytes decoded, the scene's step, the console's operations, the frame's
// difference and its escape sequences. And whole games per second of the
// long way without a display.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "allocation_counter.hpp"
#include "console/console.hpp"
#include "console/terminal/renderer.hpp"
#include "game/engine.hpp"
#include "game/scenes.hpp"
#include "tests/support/long_way.hpp"

namespace {

using console::CursorShape;
using console::Screen;

// The frames go through the renderer into one buffer that is reused, as the
// terminal host does, and no further.
class FrameRendering {
 public:
  FrameRendering() : renderer_(console::terminal::ColourMode::kStandard16, true) {
    renderer_.SetTerminalSize(console::kRows, console::kColumns);
    bytes_.reserve(16 * 1024);
  }
  void Render(const Screen& screen, CursorShape cursor) {
    bytes_.clear();
    renderer_.Frame(screen, cursor, bytes_);
    benchmark::DoNotOptimize(bytes_.data());
  }

 private:
  console::terminal::Renderer renderer_;
  std::string bytes_;
};

struct Stop {};

// Each iteration is one key press and all that it sets off until the next
// read. A game that ends is started again.
void KeyPresses(benchmark::State& state, const std::vector<std::string>& answers, bool cycle,
                const std::function<void(console::Console&)>& play) {
  FrameRendering rendering;
  std::size_t allocations_at_start = 0;
  bool started = false;
  game::testing::LongWayPlayer player(answers, cycle);
  player.OnEachKey([&](const console::Key&) {
    if (!started) allocations_at_start = bench::Allocations(), started = true;
    if (!state.KeepRunning()) throw Stop{};
  });
  player.OnEachFrame(
      [&](const Screen& screen, CursorShape cursor) { rendering.Render(screen, cursor); });
  for (bool running = true; running;) {
    player.Restart();
    console::Console console(player, std::string(game::kModule));
    try {
      play(console);
    } catch (const console::ProgramExit&) {
      // the game ended; the next one begins
    } catch (const Stop&) {
      running = false;
    }
  }
  const auto allocations = static_cast<double>(bench::Allocations() - allocations_at_start);
  state.counters["allocations_per_key"] =
      benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations());
}

// The long way from the dragon attack to the credits, again and again.
void BM_KeyPressOnTheLongWay(benchmark::State& state) {
  KeyPresses(state, game::testing::LongWayAnswers(), false,
             [](console::Console& console) { game::RunGame(console); });
}

// Typing at the pub's prompt: an answer the pub does not take, then its
// screen again, as a player who tries things out.
void BM_KeyPressTypingAtThePub(benchmark::State& state) {
  KeyPresses(state, {"Umschauen"}, true, [](console::Console& console) {
    game::Game game{console, 'B'};
    game::RunScenes(game, game::Pub);
  });
}

// Key waits through a long scene: the finale and its credits.
void BM_KeyPressThroughTheFinale(benchmark::State& state) {
  KeyPresses(state, {}, true, [](console::Console& console) {
    game::Game game{console, 'E'};
    game::RunScenes(game, game::Finale);
  });
}

// Whole games of the long way per second, without a display.
void BM_LongWayPlayThrough(benchmark::State& state) {
  std::size_t keys = 0;
  for (auto _ : state) keys = game::testing::PlayLongWay();
  state.counters["key_presses"] = static_cast<double>(keys);
  state.counters["play_throughs_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_KeyPressOnTheLongWay);
BENCHMARK(BM_KeyPressTypingAtThePub);
BENCHMARK(BM_KeyPressThroughTheFinale);
BENCHMARK(BM_LongWayPlayThrough)->Unit(benchmark::kMicrosecond);

}  // namespace
