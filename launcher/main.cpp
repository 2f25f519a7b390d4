// Brimholt: the launcher program.
#include <string>
#include <vector>

#include "console/native/chosen_host.hpp"
#include "launcher/dos_drive.hpp"
#include "launcher/host_game_starter.hpp"
#include "launcher/launcher.hpp"

int main(int argc, char* argv[]) {
  const std::vector<std::string> arguments(argv, argv + argc);
  return console::native::RunOnChosenHost(
      std::string(launcher::kModule), [&](console::Console& console, console::HandOver& host) {
        // The starter is built in here because it needs the host, which arrives as the callback's
        // argument. `arguments` belongs to main and outlives the call, so the captured reference
        // stays valid.
        launcher::HostGameStarter game(host, launcher::DriveCFromEnvironment(), arguments);
        launcher::RunLauncher(console, game);
      });
}
