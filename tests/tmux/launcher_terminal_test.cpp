// The built launcher in a real terminal (tmux at 80 x 26): the report that
// waits for a key, and the hand-over that leaves the menu on the screen and
// the player's own terminal settings to the game.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "program_session.hpp"
#include "tests/support/report_line.hpp"

namespace {

using tmux::Capture;
using tmux::ProgramSession;
using tmux::TmuxSession;

const std::string kTitle =
    "                               Der Schluchtretter                 [Version 1.A5]";

class LauncherInTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  }

  // `prepare` runs first in the session's folder; `drive_c`, if given, is
  // the folder there that the launcher takes for drive C:.
  void Start(const std::string& prepare, const std::string& drive_c) {
    const std::string drive =
        drive_c.empty() ? "" : "export BRIMHOLT_DRIVE_C=\"$PWD/" + drive_c + "\"";
    program = std::make_unique<ProgramSession>(
        tmux::Start{BRIMHOLT_LAUNCHER, tmux::Colours::kStandard16, prepare, drive, "", ""});
  }

  // Through the introduction to the menu's answer "1".
  void StartTheGame() {
    ASSERT_TRUE(session().WaitForText(1, 26, "ICH PRÄSENTIERE")) << Dump();
    session().Keys("xxxxxx", /*literal=*/true);
    ASSERT_TRUE(session().WaitForText(18, 1, "? ")) << Dump();
    session().Keys("1", /*literal=*/true);
    session().Keys("Enter");
  }

  TmuxSession& session() { return program->tmux(); }
  std::string Dump() { return program->Dump(); }

  std::unique_ptr<ProgramSession> program;
};

TEST_F(LauncherInTerminal, AMissingGameIsReportedAndTheLauncherEndsAfterOneKeyWith255) {
  Start("mkdir drive", "drive");
  StartTheGame();
  Capture screen;
  ASSERT_TRUE(session().WaitForText(22, 1, "Hit any key to return to system", &screen)) << Dump();
  EXPECT_EQ(screen.Row(19), "");
  const std::string report = screen.Row(20);
  EXPECT_EQ(launcher::testing::FindReportLine(report, "File not found"), 0u) << Dump();
  EXPECT_EQ(report.size(), 66u) << "more than the report on its row";
  // Keys typed during the short pause before the wait would be discarded.
  EXPECT_FALSE(session().WaitForFile("status", std::chrono::seconds(1)).has_value())
      << "ended without waiting for its key";
  EXPECT_EQ(session().PressUntilFile("x", /*literal=*/true, "status"), "255");
}

TEST_F(LauncherInTerminal, TheGameFindsTheMenuOnTheScreenAndThePlayersSettingsInTheLaunchersPlace) {
  Start(
      "mkdir -p drive/Brimholt\n"
      "printf '#!/bin/sh\\nstty -g > game_settings\\necho $$ > game_pid.new\\n"
      "mv game_pid.new game_pid\\nexec sleep 30\\n' "
      "> drive/Brimholt/Brimhol.exe\n"
      "chmod 755 drive/Brimholt/Brimhol.exe",
      "drive");
  StartTheGame();
  ASSERT_TRUE(session().WaitForFile("game_pid").has_value()) << Dump();
  EXPECT_EQ(session().WaitForFile("game_pid"), session().WaitForFile("pid"));
  EXPECT_EQ(session().WaitForFile("game_settings"), session().WaitForFile("before"));
  const Capture screen = session().Screen();
  EXPECT_EQ(screen.Row(1), kTitle);
  EXPECT_EQ(screen.Row(16), "6> Raus hier!");
  EXPECT_EQ(screen.Row(18), "? 1");
  EXPECT_EQ(session().Format("#{cursor_flag},#{cursor_x},#{cursor_y}"), "1,0,18");
}

TEST_F(LauncherInTerminal, TheRealGameStartsAndTakesKeys) {
  Start("", "");
  StartTheGame();
  ASSERT_TRUE(session().WaitForText(1, 1, "Na dann mal los du Held!")) << Dump();
  session().Keys("x", /*literal=*/true);
  EXPECT_TRUE(session().WaitForText(3, 1, "? x")) << Dump();
}

}  // namespace
