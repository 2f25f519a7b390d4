// Brimhol: the game program.
#include "console/native/run_program.hpp"
#include "game/engine.hpp"

int main() {
  return console::native::RunProgram(std::string(game::kModule),
                                     [](console::Console& c) { game::RunGame(c); });
}
