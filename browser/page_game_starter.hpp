#pragma once
// The title menu's "1" on the page: the game's code runs in the launcher's
// place on the same keyboard and screen, from the game's own beginning. The
// page's drive C: always holds the game, so the start cannot fail.

#include "console/web/page_host.hpp"
#include "launcher/game_starter.hpp"

namespace browser {

class PageGameStarter final : public launcher::GameStarter {
 public:
  explicit PageGameStarter(console::web::PageHost& page) : page_(page) {}

  // Does not come back: once the game has ended, the launcher ends with the
  // game's exit status, as a process ends that the game has replaced.
  [[noreturn]] void StartGame(console::Console& console) override;

 private:
  console::web::PageHost& page_;
};

}  // namespace browser
