#pragma once
// Runs the launcher in-process on a scripted keyboard, with a game start
// that only notes when it was asked for and what the screen showed then.

#include <string>
#include <string_view>

#include "console/testing/harness.hpp"

namespace launcher::testing {

using console::testing::Attr;

// The key presses of the introduction before the title menu asks.
inline const std::string kIntroKeys = "......";

struct LauncherRun : console::testing::ProgramRun {
  int game_starts = 0;
  console::Screen screen_at_start;  // as the game would find it
};

// What the player sees is the same: the characters, the backgrounds, the
// colours of everything but blanks, and the cursor.
bool LooksTheSame(const console::Screen& a, const console::Screen& b);

// The launcher from its start with the keys of `script`; the run ends when
// the launcher ends, starts the game, or the keys run out.
LauncherRun PlayLauncher(std::string_view script);

}  // namespace launcher::testing
