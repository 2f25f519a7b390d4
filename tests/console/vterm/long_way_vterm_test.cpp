// Every frame of the whole long way, sent as the player's terminal gets it,
// shows exactly the game's screen in a real terminal emulator: on a terminal
// of the game's size, where rows and the screen are erased to their end (and
// on the real xterm runs of letters repeated), and on a larger one, where
// nothing may spill beside the game's screen.

#include <gtest/gtest.h>

#include <string>

#include "console/terminal/renderer.hpp"
#include "screen_match.hpp"
#include "tests/support/emulated_terminal.hpp"
#include "tests/support/long_way.hpp"

namespace console::terminal {
namespace {

struct LongWaySetup {
  const char* name;
  ColourMode mode;
  int rows;
  int columns;
  bool repeat;
};

class LongWayInEmulator : public ::testing::TestWithParam<LongWaySetup> {};

TEST_P(LongWayInEmulator, EveryFrameShowsTheGamesScreen) {
  static const auto frames = game::testing::RecordLongWay();
  const LongWaySetup setup = GetParam();
  EmulatedTerminal terminal(setup.rows, setup.columns);
  Renderer renderer(setup.mode, setup.repeat);
  renderer.SetTerminalSize(setup.rows, setup.columns);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const std::string bytes = renderer.Frame(frames[i].screen, frames[i].cursor);
    terminal.Feed(bytes);
    ASSERT_TRUE(ShowsScreen(terminal, frames[i].screen, frames[i].cursor, setup.mode))
        << "frame " << i << ": " << Printable(bytes);
    ASSERT_TRUE(OutsideIsPlain(terminal)) << "frame " << i << ": " << Printable(bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, LongWayInEmulator,
    ::testing::Values(LongWaySetup{"Any80x25", ColourMode::kStandard16, 25, 80, false},
                      LongWaySetup{"Xterm80x25", ColourMode::kStandard16, 25, 80, true},
                      LongWaySetup{"TrueColour80x25", ColourMode::kTrueColour, 25, 80, true},
                      LongWaySetup{"Palette256Xterm80x25", ColourMode::kPalette256, 25, 80, true},
                      LongWaySetup{"Palette256Plain100x40", ColourMode::kPalette256, 40, 100,
                                   false},
                      LongWaySetup{"Plain100x40", ColourMode::kStandard16, 40, 100, false},
                      LongWaySetup{"Monochrome80x25", ColourMode::kMonochrome, 25, 80, false}),
    [](const ::testing::TestParamInfo<LongWaySetup>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace console::terminal
