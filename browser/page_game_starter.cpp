#include "browser/page_game_starter.hpp"

#include <string>

#include "game/engine.hpp"

namespace browser {

// The game's end goes on to the launcher's host as the launcher's own end.
// Its story goes on from the launcher's as the native game's transcript goes
// on in the same file, begun anew.
void PageGameStarter::StartGame(console::Console& console) {
  page_.HandBack(console.screen());
  console::Console game(page_, std::string(game::kModule));
  page_.NextProgram(game);
  game::RunGame(game);
  game.EndProgram();
}

}  // namespace browser
