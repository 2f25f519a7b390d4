/*
 * Plays the launcher on scripted keys and gathers what happened into one LauncherRun. While
 * RunLauncher runs, the recorder takes the game's place and notes each start in that run; the
 * reads and screens are added when the play is over. LooksTheSame compares two such screens cell
 * by cell.
 */
#include "launcher_run.hpp"

#include "launcher/launcher.hpp"

namespace launcher::testing {
namespace {

class GameStartRecorder final : public GameStarter {
 public:
  explicit GameStartRecorder(LauncherRun& run) : run_(run) {}
  void StartGame(console::Console& console) override {
    ++run_.game_starts;
    run_.screen_at_start = console.screen();
  }

 private:
  LauncherRun& run_;
};

}  // namespace

bool LooksTheSame(const console::Screen& a, const console::Screen& b) {
  for (int row = 1; row <= console::kRows; ++row) {
    for (int column = 1; column <= console::kColumns; ++column) {
      const auto& x = a.At(row, column);
      const auto& y = b.At(row, column);
      // A blinking space is no blank here, so its whole attribute must match.
      const bool blank = x.ch == ' ' && !console::Blinks(x.attr);
      if (x.ch != y.ch || console::Background(x.attr) != console::Background(y.attr)) return false;
      if (!blank && x.attr != y.attr) return false;
    }
  }
  return a.cursor == b.cursor;
}

LauncherRun PlayLauncher(std::string_view script) {
  LauncherRun run;
  GameStartRecorder game(run);
  console::testing::RunOptions options;
  options.module = std::string(kModule);
  // Assigns the base part alone, so what the recorder noted during the call is kept.
  static_cast<console::testing::ProgramRun&>(run) = console::testing::RunScripted(
      [&](console::Console& console) { RunLauncher(console, game); }, script, options);
  return run;
}

}  // namespace launcher::testing
