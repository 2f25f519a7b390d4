// Brimhol: the game program.
#include "console/terminal/terminal.hpp"
#include "game/engine.hpp"

int main() {
  return console::terminal::RunProgram("BRIMHOL", [](console::Console& c) { game::RunGame(c); });
}
