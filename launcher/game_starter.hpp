#pragma once
// How the title menu's "1" starts the game: the real program replaces the
// launcher's process, tests put something in its place.

#include "console/console.hpp"

namespace launcher {

class GameStarter {
 public:
  // Starts the game in the launcher's place. Comes back only where no process
  // can be replaced (tests); a start that fails ends the launcher through the
  // console's fatal stop or, once the terminal is handed back, by itself.
  virtual void StartGame(console::Console& console) = 0;
  virtual ~GameStarter() = default;
};

}  // namespace launcher
