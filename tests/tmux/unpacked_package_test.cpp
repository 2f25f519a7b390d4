// The Debian package played from its unpacked tree, as it lies after an
// installation: the command in usr/games is a link to the launcher, which
// finds the game on its drive C: under usr/lib/games and hands over to it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>

#include "program_session.hpp"
#include "tests/support/shell_word.hpp"

namespace {

namespace fs = std::filesystem;

// The one package that the build's package test made.
fs::path PackageFile() {
  fs::path found;
  for (const auto& entry : fs::directory_iterator(BRIMHOLT_PACKAGE_FOLDER)) {
    if (entry.path().extension() == ".deb") {
      EXPECT_TRUE(found.empty()) << "more than one package: " << found << ", " << entry.path();
      found = entry.path();
    }
  }
  return found;
}

std::string ProgramOf(pid_t pid) {
  char path[PATH_MAX];
  const ssize_t n = readlink(("/proc/" + std::to_string(pid) + "/exe").c_str(), path, sizeof path);
  return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

TEST(UnpackedPackage, TheCommandStartsTheLauncherAndTheGameFollows) {
  if (!tmux::TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  const fs::path package = PackageFile();
  ASSERT_FALSE(package.empty()) << "no package in " << BRIMHOLT_PACKAGE_FOLDER;

  const std::string unpack = "dpkg-deb -x " + support::ShellWord(package.string()) + " tree";
  tmux::ProgramSession session(tmux::Start{"tree/usr/games/brimholt", tmux::Colours::kStandard16,
                                           unpack, "unset BRIMHOLT_DRIVE_C", "", ""});
  ASSERT_TRUE(session.player().Attach()) << session.Dump();
  const std::string tree = fs::canonical(session.tmux().folder()).string() + "/tree";
  EXPECT_EQ(ProgramOf(session.Pid()), tree + "/usr/lib/games/brimholt/Brimholt/Brimholt");

  // Through the introduction to the title menu, which asks on row 18.
  const auto menu = session.player().PlayUntil([](const tmux::Frame& frame) {
    return frame.cursor_visible && frame.screen.Contains("1> Werde ein Held! (oder auch nicht)");
  });
  ASSERT_TRUE(menu.stopped) << menu.trail << session.Dump();
  EXPECT_EQ(menu.frame.screen.Text(18, 1, 2), "? ");

  // "1": the game takes the launcher's place and shows the opening.
  session.player().Line("1");
  ASSERT_TRUE(session.tmux().WaitForText(1, 1, "Na dann mal los du Held!")) << session.Dump();
  ASSERT_TRUE(session.player().Attach()) << session.Dump();
  tmux::Frame opening;
  ASSERT_TRUE(session.player().Settle(&opening)) << session.Dump();
  EXPECT_EQ(opening.screen.Row(2), "");
  EXPECT_EQ(opening.screen.Text(3, 1, 2), "? ");
  EXPECT_TRUE(opening.cursor_visible);
  EXPECT_EQ(ProgramOf(session.Pid()), tree + "/usr/lib/games/brimholt/Brimholt/Brimhol.exe")
      << "the game did not come from the package";
  EXPECT_FALSE(session.Status(std::chrono::milliseconds(0)).has_value()) << session.Dump();
}

}  // namespace
