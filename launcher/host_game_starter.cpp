#include "launcher/host_game_starter.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "launcher/dos_drive.hpp"
#include "launcher/launcher.hpp"
#include "launcher/start_failures.hpp"

namespace launcher {
namespace {

// The statement that starts the game, as the fatal-error report names it.
constexpr int kStartLine = 290;

}  // namespace

GameProgram FindGameProgram(std::string_view drive_c) {
  const auto dos_path = SplitDosPath(kGamePath);
  if (!dos_path) return {{}, StartFailureMessage(ENOENT)};
  const HostFile found = FindOnDriveC(drive_c, *dos_path);
  if (found.error != 0) return {{}, StartFailureMessage(found.error)};

  // Non-blocking, so that a pipe with no writer cannot hold the launcher up.
  const int fd = open(found.path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return {{}, StartFailureMessage(errno)};
  struct stat status {};
  const bool regular = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  close(fd);
  if (!regular) return {{}, kBadFileMode};
  // A program that we may not run is refused access, as the host itself
  // refuses it.
  if (faccessat(AT_FDCWD, found.path.c_str(), X_OK, AT_EACCESS) != 0) {
    return {{}, StartFailureMessage(errno)};
  }
  return {found.path, {}};
}

HostGameStarter::HostGameStarter(console::HandOver& host, std::string drive_c,
                                 std::vector<std::string> arguments)
    : host_(host), drive_c_(std::move(drive_c)), arguments_(std::move(arguments)) {}

void HostGameStarter::StartGame(console::Console& console) {
  const GameProgram game = FindGameProgram(drive_c_);
  if (!game.refusal.empty()) console.FatalStop(game.refusal, kStartLine, kModule);

  // The end of a program without its end: the cursor back at the console's
  // cursor in the player's shape, the player's settings back, and the menu
  // left on the screen for the game to clear. The game then saves the
  // player's settings as its own starting point, not the launcher's raw mode.
  host_.HandBack(console.screen());

  // The game is named by its own path; the rest of the command line and the
  // environment go on unchanged.
  std::vector<std::string> words = arguments_;
  if (words.empty()) words.emplace_back();
  words.front() = game.path;
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  execv(game.path.c_str(), argv.data());

  // Refused: the host is ours again for the run-time error, whose lines are
  // written as every other, and the launcher ends as after any report.
  const ExecFailure failure = ExecFailureText(errno);
  host_.TakeBack();
  console.RunTimeError(failure.error, failure.explanation);
}

}  // namespace launcher
