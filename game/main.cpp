// Brimhol: the game program.
#include "console/native/chosen_host.hpp"
#include "game/engine.hpp"

// Lets the chosen host run the game and returns its result as exit status.
int main() {
  return console::native::RunOnChosenHost(std::string(game::kModule),
                                          [](console::Console& c) { game::RunGame(c); });
}
