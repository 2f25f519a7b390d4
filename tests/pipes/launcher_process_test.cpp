// The built launcher in processes of its own: the game takes its place, and
// each reason why the game cannot be started gives its report.
#include "launcher_process.hpp"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/report_line.hpp"
#include "tests/support/temp_folder.hpp"

namespace launcher::testing {
namespace {

namespace fs = std::filesystem;
using support::TempFolder;

constexpr auto kHitAnyKey = "Hit any key to return to system";
constexpr auto kGameHeadline = "Na dann mal los du Held!";

// A game that says who it is and what it was given.
constexpr auto kFakeGame =
    "#!/bin/sh\n"
    "echo \"game pid $$ args [$*] mark [$BRIMHOLT_TEST_MARK]\"\n";

// After the 6 the farewell waits twice, and in a transcript each wait takes a whole line, hence
// "x" and "y" with a line feed each.
TEST(LauncherProcess, SixEndsTheLauncherWithStatusZero) {
  TempFolder drive("launch");
  const auto run = Launch({.keys = kPipedIntroKeys + "6\n" + "x\ny\n", .drive_c = drive.path()});
  EXPECT_EQ(run.status, 0) << run.output;
}

// The fake game prints its own process number. It equals the pid from fork only if the launcher
// replaces itself by the game; a game started as a child would print another. The file's name is
// written in other case than in the tests below, so the launcher has to find it whatever the case.
TEST(LauncherProcess, TheGameTakesTheLaunchersProcessWithItsArgumentsAndEnvironment) {
  TempFolder drive("launch");
  drive.File("BRIMHOLT/brimhol.EXE", kFakeGame, 0755);
  const auto run = Launch({.keys = kPipedStart,
                           .drive_c = drive.path(),
                           .arguments = {"-x", "zwei Worte"},
                           .environment = {"BRIMHOLT_TEST_MARK=hier"}});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(
      run.output.find("game pid " + std::to_string(run.pid) + " args [-x zwei Worte] mark [hier]"),
      std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find(" in line 290 "), std::string::npos) << run.output;
}

// Without a drive_c the child runs with BRIMHOLT_DRIVE_C unset, so the launcher has to find the
// game by itself.
TEST(LauncherProcess, FindsTheRealGameNextToItselfInTheBuildTree) {
  const auto run = Launch({.keys = kPipedStart});
  EXPECT_NE(run.output.find(kGameHeadline), std::string::npos) << run.output;
}

// Drops root's privileges, so that permissions count.
void AsNobody() {
  // Any other user is bound by permissions already and stays who he is.
  if (geteuid() != 0) return;
  // The order matters: once setuid has given up root, the groups can no longer be changed. The
  // last check is for a build folder that the new user cannot enter, where execv would fail with
  // 127 and look like a failure of the launcher.
  if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0 ||
      access(BRIMHOLT_LAUNCHER, X_OK) != 0) {
    _exit(kCannotRunHere);
  }
}

// Another user than the file's owner, or nothing to test.
void AsNobodyOnly() {
  // Without root the test stays the file's owner, for whom mode 0744 allows the start.
  if (geteuid() != 0) _exit(kCannotRunHere);
  AsNobody();
}

// Room for standard input, output and error and the console's own two
// descriptors, and no more. The sanitizers' runtime needs descriptors of its
// own to report anything, so there the case cannot be run.
void WithFiveDescriptors() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
  _exit(kCannotRunHere);
#endif
  // A limit of 5 allows the descriptors 0 to 4. It outlives execv, so the launcher starts with
  // three in use, its console takes the other two, and opening anything of the game's fails.
  const rlimit limit{5, 5};
  setrlimit(RLIMIT_NOFILE, &limit);
}

// One way to make the game unstartable: make fills the temporary folder before the launch, and
// in_child changes the child itself just before the launcher replaces it.
struct FailureCase {
  const char* name;
  std::function<void(TempFolder& drive)> make;
  const char* message;
  std::function<void()> in_child = nullptr;
  const char* drive_c = "";  // inside the temp folder; empty: the folder itself
};

class UnstartableGames : public ::testing::TestWithParam<FailureCase> {};

TEST_P(UnstartableGames, EndTheLauncherWithTheReportLineAndStatus255) {
  const FailureCase& c = GetParam();
  TempFolder drive("launch");
  c.make(drive);
  // An empty drive_c appends nothing but a slash, so the path still names the temporary folder.
  const auto run =
      Launch({.keys = kPipedStart, .drive_c = drive.path() / c.drive_c, .in_child = c.in_child});
  // Comes before the other checks: in_child left with this status before the launcher ran, so
  // there is no report to look for.
  if (run.status == kCannotRunHere) GTEST_SKIP() << "this case cannot be run here";
  EXPECT_EQ(run.status, 255) << run.output;
  EXPECT_NE(FindReportLine(run.output, c.message), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find(kHitAnyKey), std::string::npos) << "the keyboard is no terminal";
}

const auto kNothing = [](TempFolder&) {};

// Mode 0644 has no execute bit, which stops even root, so that case needs no change of user. Mode
// 0744 stops everyone but the owner and needs one. NoGameFolder and NoDriveFolder both create
// nothing; they differ in that "gone" makes the drive itself missing.
INSTANTIATE_TEST_SUITE_P(
    LauncherProcess, UnstartableGames,
    ::testing::Values(
        FailureCase{"NoGameFolder", kNothing, "File not found"},
        FailureCase{"NoGameFile",
                    [](TempFolder& d) { d.File("Brimholt/Brimhol.ex", kFakeGame, 0755); },
                    "File not found"},
        FailureCase{"GameFolderIsAFile", [](TempFolder& d) { d.File("Brimholt", kFakeGame, 0755); },
                    "File not found"},
        FailureCase{"NoDriveFolder", kNothing, "Device unavailable", nullptr, "gone"},
        FailureCase{
            "GameIsAFolder",
            [](TempFolder& d) { fs::create_directories(d.path() / "Brimholt/Brimhol.exe"); },
            "Bad file mode"},
        FailureCase{"GameIsAPipe",
                    [](TempFolder& d) {
                      fs::create_directory(d.path() / "Brimholt");
                      // A plain open for reading would wait here for a writer that never comes,
                      // until Launch kills the launcher and the status is 137 instead of 255.
                      mkfifo((d.path() / "Brimholt/Brimhol.exe").c_str(), 0755);
                    },
                    "Bad file mode"},
        FailureCase{"GameMayNotBeExecuted",
                    [](TempFolder& d) { d.File("Brimholt/Brimhol.exe", kFakeGame, 0644); },
                    "Path/File access error"},
        FailureCase{"GameRunsOnlyForItsOwner",
                    [](TempFolder& d) { d.File("Brimholt/Brimhol.exe", kFakeGame, 0744); },
                    "Path/File access error", AsNobodyOnly},
        FailureCase{"GameLinksOutOfTheDrive",
                    [](TempFolder& d) {
                      d.File("elsewhere/Brimhol.exe", kFakeGame, 0755);
                      fs::create_directory(d.path() / "c");
                      // Drive C: is the folder c, and the link leads to its neighbour. The game
                      // there is complete and executable, so nothing but leaving the drive can be
                      // the reason for the refusal.
                      fs::create_directory_symlink(d.path() / "elsewhere", d.path() / "c/Brimholt");
                    },
                    "Path/File access error", nullptr, "c"},
        FailureCase{"GameFolderLockedAway",
                    [](TempFolder& d) {
                      d.File("Brimholt/Brimhol.exe", kFakeGame, 0755);
                      // Has to follow the writing of the file, as a locked folder takes no new
                      // one. The owner is locked out too, so AsNobody is enough here and the case
                      // also runs without root.
                      fs::permissions(d.path() / "Brimholt", fs::perms::none);
                    },
                    "Path/File access error", AsNobody},
        FailureCase{"NoFreeFileHandle",
                    [](TempFolder& d) { d.File("Brimholt/Brimhol.exe", kFakeGame, 0755); },
                    "Too many files", WithFiveDescriptors}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LauncherProcess, AGameTheHostRefusesToRunIsARunTimeErrorWithoutAKeyWait) {
  TempFolder drive("launch");
  // Executable but with neither a program's header nor a "#!" line, so the file is found and only
  // the exec itself fails, with ENOEXEC.
  drive.File("Brimholt/Brimhol.exe", "Kein Programm, nur Text.\n", 0755);
  const auto run = Launch({.keys = kPipedStart, .drive_c = drive.path()});
  EXPECT_EQ(run.status, 255) << run.output;
  // Nothing may follow the second line, so a prompt for a key after it would fail the test too.
  EXPECT_TRUE(run.output.ends_with("\nrun-time error R6006\n- bad format on exec\n")) << run.output;
}

// The command is a link in another folder than the game, and no drive is given, so the launcher
// has to find the installed game although it was started through the link.
TEST(LauncherProcess, InstalledTheCommandStartsTheLauncherWhichFindsTheGame) {
  TempFolder prefix("install");
  const std::string install = std::string(BRIMHOLT_CMAKE) + " --install " + BRIMHOLT_BUILD_DIR +
                              " --prefix " + prefix.path().string() + " >/dev/null";
  ASSERT_EQ(std::system(install.c_str()), 0) << install;
  EXPECT_TRUE(fs::is_regular_file(prefix.path() / "lib/games/brimholt/Brimholt/Brimhol.exe"));
  const fs::path command = prefix.path() / "games/brimholt";
  ASSERT_TRUE(fs::is_symlink(command));

  const auto quit = Launch({.keys = kPipedIntroKeys + "6\nx\ny\n", .program = command});
  EXPECT_EQ(quit.status, 0) << quit.output;
  const auto start = Launch({.keys = kPipedStart, .program = command});
  EXPECT_NE(start.output.find(kGameHeadline), std::string::npos) << start.output;
}

}  // namespace
}  // namespace launcher::testing
