// Brimholt in the browser: the launcher on the page, and the game in its
// place when the title menu starts it.
#include "console/web/page_host.hpp"
#include "launcher/launcher.hpp"
#include "web/page_game_starter.hpp"

int main() {
  console::web::PageHost page;
  page.RunForever(std::string(launcher::kModule), [&](console::Console& console) {
    web::PageGameStarter game(page);
    launcher::RunLauncher(console, game);
  });
}
