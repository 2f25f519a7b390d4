// The DOS drive on the host: taking DOS paths apart, and finding their files
// in a folder of the test's own without regard to case and never outside it.
#include "launcher/dos_drive.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>

#include "tests/support/temp_folder.hpp"

namespace launcher {
namespace {

namespace fs = std::filesystem;

// An empty optional as the expected result means that the path is refused as a whole; no part of
// it is handed back.
struct SplitCase {
  const char* path;
  std::optional<DosPath> split;
};

class SplitDosPaths : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitDosPaths, GiveDriveAndNamesOrNothing) {
  EXPECT_EQ(SplitDosPath(GetParam().path), GetParam().split) << GetParam().path;
}

// Accepted paths show that the drive letter is made a capital, names keep their spelling and both
// kinds of slash separate: "c:/brimholt/x" gives 'C' with "brimholt" and "x". Refused are "." and
// ".." at any place, empty names from doubled or trailing separators, a drive with no name after
// it, and paths without a letter, colon and separator at the front.
INSTANTIATE_TEST_SUITE_P(
    DosDrive, SplitDosPaths,
    ::testing::Values(SplitCase{"C:\\Brimholt\\Brimhol.exe",
                                DosPath{'C', {"Brimholt", "Brimhol.exe"}}},
                      SplitCase{"c:/brimholt/x", DosPath{'C', {"brimholt", "x"}}},
                      SplitCase{"D:\\GAME.EXE", DosPath{'D', {"GAME.EXE"}}},
                      SplitCase{"C:\\Brimholt\\..\\..\\etc\\passwd", std::nullopt},
                      SplitCase{"C:\\..", std::nullopt}, SplitCase{"C:\\.\\x", std::nullopt},
                      SplitCase{"C:\\a\\\\b", std::nullopt}, SplitCase{"C:\\a\\", std::nullopt},
                      SplitCase{"C:\\", std::nullopt}, SplitCase{"C:a", std::nullopt},
                      SplitCase{"\\Brimholt\\Brimhol.exe", std::nullopt},
                      SplitCase{"1:\\x", std::nullopt}, SplitCase{"", std::nullopt}));

TEST(DosDrive, NamesDifferOnlyInTheirLettersCase) {
  EXPECT_TRUE(SameDosName("Brimhol.exe", "BRIMHOL.EXE"));
  EXPECT_TRUE(SameDosName("brimholt", "Brimholt"));
  // A name that is merely the beginning of the other is no match, and below, "_" and "." stay
  // different because only letters are folded.
  EXPECT_FALSE(SameDosName("Brimhol.exe", "Brimhol.ex"));
  EXPECT_FALSE(SameDosName("Brimhol_exe", "Brimhol.exe"));
}

TEST(DosDrive, APathIsWithinTheDriveOnlyBelowItsRoot) {
  // The root itself counts as within the drive, although the test's name speaks of what lies below
  // it.
  EXPECT_TRUE(IsWithin("/srv/c", "/srv/c"));
  EXPECT_TRUE(IsWithin("/srv/c", "/srv/c/Brimholt/Brimhol.exe"));
  // "/srv/c" is a textual beginning of "/srv/cd", so comparing characters alone would accept it.
  // The match has to end at a separator. A root of "/" already ends in one and needs its own care.
  EXPECT_FALSE(IsWithin("/srv/c", "/srv/cd/Brimhol.exe"));
  EXPECT_FALSE(IsWithin("/srv/c", "/srv"));
  EXPECT_TRUE(IsWithin("/", "/anything"));
}

TEST(DosDrive, DriveCIsTheFolderAboveTheLaunchersFolder) {
  // Two names are dropped from the launcher's path, its file and the folder holding it. An empty
  // path stays empty, which FindOnDriveC answers with ENODEV.
  EXPECT_EQ(DefaultDriveC("/usr/lib/brimholt/Brimholt/Brimholt"), "/usr/lib/brimholt");
  EXPECT_EQ(DefaultDriveC("/Brimholt/Brimholt"), "/");
  EXPECT_EQ(DefaultDriveC(""), "");
}

// A drive C: of the test's own, in a folder that is removed at the end.
class DriveC : public ::testing::Test {
 protected:
  // Only the drive's folder is made here. Its parent, top, is outside the drive, and tests put
  // there what must not be reached.
  void SetUp() override { fs::create_directory(root); }

  // The folders in the path must exist already, since an ofstream creates only the file.
  void File(const fs::path& path) { std::ofstream(root / path) << "x"; }
  HostFile Find(std::string_view dos_path) {
    // value() throws for a path that SplitDosPath refuses, so tests can use Find only with
    // well-formed paths.
    return FindOnDriveC(root.string(), SplitDosPath(dos_path).value());
  }

  // The order of these three matters: members are initialised as declared, and each path is built
  // from the one before.
  support::TempFolder folder{"drive"};
  const fs::path top = folder.path();
  const fs::path root = top / "c";
};

TEST_F(DriveC, FindsEachNameWhateverTheCaseOnTheHost) {
  fs::create_directory(root / "BRIMHOLT");
  File("BRIMHOLT/brimhol.EXE");
  const HostFile found = Find("C:\\Brimholt\\Brimhol.exe");
  EXPECT_EQ(found.error, 0);
  // The result carries the spelling found on the host, not the one asked for.
  EXPECT_EQ(found.path, (root / "BRIMHOLT/brimhol.EXE").string());
}

// Both files must exist side by side, so this needs a host file system that tells case apart.
// "Brimhol.exe" matches neither exactly, and "BRIMHOL.EXE" wins because capital letters come
// before small ones in byte order.
TEST_F(DriveC, PrefersTheExactSpellingAndOtherwiseTheFirstInByteOrder) {
  File("brimhol.exe");
  File("BRIMHOL.EXE");
  EXPECT_EQ(Find("C:\\brimhol.exe").path, (root / "brimhol.exe").string());
  EXPECT_EQ(Find("C:\\Brimhol.exe").path, (root / "BRIMHOL.EXE").string());
}

TEST_F(DriveC, FindsTheDriveThroughALinkToItsFolder) {
  fs::create_directory_symlink(root, top / "link");
  File("game");
  const HostFile found = FindOnDriveC((top / "link").string(), DosPath{'C', {"game"}});
  EXPECT_EQ(found.error, 0);
  // The path returned goes through the real folder, not the link, so links in the drive's own path
  // are resolved first.
  EXPECT_EQ(found.path, (root / "game").string());
}

TEST_F(DriveC, FollowsLinksThatStayOnTheDriveAndRefusesLinksThatLeaveIt) {
  fs::create_directory(root / "real");
  File("real/game");
  // A relative link target is taken from the folder holding the link, so this one stays on the
  // drive.
  fs::create_directory_symlink("real", root / "inside");
  std::ofstream(top / "outside") << "x";
  fs::create_symlink(top / "outside", root / "game");
  fs::create_directory_symlink(top, root / "up");

  EXPECT_EQ(Find("C:\\inside\\game").path, (root / "real/game").string());
  EXPECT_EQ(Find("C:\\game").error, EACCES);
  // This path ends at a file on the drive but gets there through the folder above it. Leaving on
  // the way is enough for a refusal, so checking just the final target would not do.
  EXPECT_EQ(Find("C:\\up\\c\\real\\game").error, EACCES);
}

struct MissingCase {
  const char* dos_path;
  int error;
};

// DriveC is already a test fixture, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class DriveCMissing : public DriveC, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(DriveCMissing, SaysWhyNothingWasFound) {
  fs::create_directory(root / "Brimholt");
  File("Brimholt/readme.txt");
  fs::create_symlink("nowhere", root / "dangling");
  EXPECT_EQ(Find(GetParam().dos_path).error, GetParam().error) << GetParam().dos_path;
}

// A missing file, a missing folder and a link to nothing all give ENOENT. A file used as a folder
// gives ENOTDIR. The D: path names a file that does exist on C:, which shows that the drive letter
// is checked as well.
INSTANTIATE_TEST_SUITE_P(DriveC, DriveCMissing,
                         ::testing::Values(MissingCase{"C:\\Brimholt\\Brimhol.exe", ENOENT},
                                           MissingCase{"C:\\Spiel\\Brimhol.exe", ENOENT},
                                           MissingCase{"C:\\Brimholt\\readme.txt\\x", ENOTDIR},
                                           MissingCase{"C:\\dangling", ENOENT},
                                           MissingCase{"D:\\Brimholt\\readme.txt", ENODEV}));

// The drive's own folder being absent, a plain file or an empty path gives ENODEV, kept apart from
// the ENOENT of a name missing on a working drive.
TEST_F(DriveC, IsUnavailableWhenItsFolderIsNotThere) {
  const DosPath path{'C', {"Brimholt"}};
  EXPECT_EQ(FindOnDriveC((top / "gone").string(), path).error, ENODEV);
  File("plain");
  EXPECT_EQ(FindOnDriveC((root / "plain").string(), path).error, ENODEV);
  EXPECT_EQ(FindOnDriveC("", path).error, ENODEV);
}

}  // namespace
}  // namespace launcher
