#include "web/page_game_starter.hpp"

#include <string>

#include "game/engine.hpp"

namespace web {

// The game's end goes on to the launcher's host as the launcher's own end.
void PageGameStarter::StartGame(console::Console& console) {
  host_.HandBack(console.screen());
  console::Console game(keyboard_, display_, std::string(game::kModule));
  game::RunGame(game);
  game.EndProgram();
}

}  // namespace web
