// Brimholt in the browser: the launcher on the page, and the game in its
// place when the title menu starts it.
#include "browser/page_game_starter.hpp"
#include "console/web/page_host.hpp"
#include "launcher/launcher.hpp"

int main() {
  console::web::PageHost page;
  page.RunForever(std::string(launcher::kModule), [&](console::Console& console) {
    browser::PageGameStarter game(page);
    launcher::RunLauncher(console, game);
  });
}
