#include "web/page_game_starter.hpp"

#include "console/program.hpp"
#include "game/engine.hpp"

namespace web {
namespace {

// The game's name in a fatal-error report, as on the terminal.
constexpr const char* kGameModule = "BRIMHOL";

console::ExitReason ReasonOf(int status) {
  switch (status) {
    case console::exit_status::kNormal:
      return console::ExitReason::kNormal;
    case console::exit_status::kBreak:
      return console::ExitReason::kBreak;
    default:
      return console::ExitReason::kFatal;
  }
}

}  // namespace

void PageGameStarter::StartGame(console::Console& console) {
  host_.HandBack(console.screen());
  const int status = console::RunProgram(keyboard_, display_, kGameModule,
                                         [](console::Console& game) { game::RunGame(game); });
  throw console::ProgramExit{ReasonOf(status), status};
}

}  // namespace web
