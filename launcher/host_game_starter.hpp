#pragma once
// Starting the game on this host: the checks that DOS made before it loaded a
// program, then the launcher's process replaced by the game's.

#include <string>
#include <string_view>
#include <vector>

#include "console/hand_over.hpp"
#include "launcher/game_starter.hpp"

namespace launcher {

// The game's program on drive C: (the host folder `drive_c`), checked: it
// opens for reading, is a regular file and not a device or a folder, and we
// may execute it; a file that we may not execute is refused access, as the
// host refuses to run it. Its name ends in .EXE, so its first bytes need not
// mark it as a program: one that the host cannot run after all is refused at
// the hand-over. Gives the host path, or the fatal-error message of the
// refusal.
struct GameProgram {
  std::string path;
  std::string_view refusal;  // empty when the game can be started
};
GameProgram FindGameProgram(std::string_view drive_c);

class HostGameStarter final : public GameStarter {
 public:
  // `arguments` is the launcher's own command line; all but its first word
  // are handed on to the game.
  HostGameStarter(console::HandOver& host, std::string drive_c, std::vector<std::string> arguments);

  // A refusal found by the checks ends the launcher with the fatal-error
  // report; after that the host (terminal or transcript) is handed back as at the end of a
  // program, with the screen as it is, and the game replaces this process.
  // If the host refuses even that, the host is taken back for the run-time
  // error's two lines.
  void StartGame(console::Console& console) override;

 private:
  console::HandOver& host_;
  std::string drive_c_;
  std::vector<std::string> arguments_;
};

}  // namespace launcher
