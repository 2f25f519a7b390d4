// The built programs when their story cannot be written: a full disk, a
// closed standard output and a file size limit end them with a status of
// their own and the cause on standard error; a reader gone away ends them
// quietly, as a broken pipe ends any filter.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/shell_word.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

struct Ran {
  int status = -1;     // the program's, not the pipeline's
  std::string errors;  // the program's standard error
  std::string story;   // story.txt, where a case writes there
};

std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

// Runs `command` with `sh -c` in a folder of its own, where "PROGRAM" stands
// for the program with its status and standard error noted. SIGPIPE has its
// default action there, whatever the test itself does with it.
Ran RunShell(const std::string& command, const std::string& program) {
  support::TempFolder folder("writes");
  std::string line = command;
  const std::string noted =
      "{ " + support::ShellWord(program) + " 2> errors.txt; echo $? > status.txt; }";
  line.replace(line.find("PROGRAM"), 7, noted);
  std::string script = "cd " + support::ShellWord(folder.path().string()) + " && " + line;
  char sh[] = "sh";
  char dash_c[] = "-c";
  char* argv[] = {sh, dash_c, script.data(), nullptr};
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t shell = -1;
  const int spawned = posix_spawn(&shell, "/bin/sh", nullptr, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  Ran ran;
  if (spawned != 0) return ran;
  int raw = 0;
  waitpid(shell, &raw, 0);
  const std::string status = Contents(folder.path() / "status.txt");
  if (!status.empty()) ran.status = std::stoi(status);
  ran.errors = Contents(folder.path() / "errors.txt");
  ran.story = Contents(folder.path() / "story.txt");
  return ran;
}

struct FailedWrite {
  const char* name;
  const char* program;
  std::string command;
  int status;
  std::string errors;
  std::size_t story_bytes = 0;  // what the file holds at the end
};

class FailedWrites : public ::testing::TestWithParam<FailedWrite> {};

TEST_P(FailedWrites, EndTheProgramWithTheirCause) {
  const FailedWrite& c = GetParam();
  const Ran ran = RunShell(c.command, c.program);
  EXPECT_EQ(ran.status, c.status) << ran.errors;
  EXPECT_EQ(ran.errors, c.errors);
  EXPECT_EQ(ran.story.size(), c.story_bytes);
}

const std::string kGameFailed = "BRIMHOL: the story could not be written: ";

INSTANTIATE_TEST_SUITE_P(
    Programs, FailedWrites,
    ::testing::Values(
        FailedWrite{"AFullDisk", BRIMHOLT_GAME, "printf 'b\\n2\\n' | PROGRAM > /dev/full", 74,
                    kGameFailed + "No space left on device\n"},
        FailedWrite{"AClosedOutput", BRIMHOLT_GAME, "printf 'b\\n2\\n' | PROGRAM >&-", 74,
                    kGameFailed + "Bad file descriptor\n"},
        FailedWrite{"TheLaunchersFullDisk", BRIMHOLT_LAUNCHER,
                    "printf '\\n\\n' | PROGRAM > /dev/full", 74,
                    "BRIMHOLT: the story could not be written: No space left on device\n"},
        // The game goes on writing for as long as empty answers come.
        FailedWrite{"AReaderGoneAway", BRIMHOLT_GAME, "yes '' | PROGRAM | head -1 > /dev/null",
                    128 + SIGPIPE, ""},
        FailedWrite{"AReaderGoneAwayWithSigpipeIgnored", BRIMHOLT_GAME,
                    "trap '' PIPE; yes '' 2> /dev/null | PROGRAM | head -1 > /dev/null",
                    128 + SIGPIPE, ""},
        // With its signal ignored, a file size limit fails the write: the
        // file keeps what fitted, to the last byte. (The shell counts the
        // limit in blocks of 512 bytes.)
        FailedWrite{"AFileSizeLimitWithItsSignalIgnored", BRIMHOLT_GAME,
                    "trap '' XFSZ; ulimit -f 2; yes '' | PROGRAM > story.txt", 74,
                    kGameFailed + "File too large\n", 1024}),
    [](const auto& info) { return std::string(info.param.name); });

// The launcher's reports of a game that it cannot start, when the story is
// full at the byte where the report begins: the report is lost, and the
// failed write is reported as every other.
struct LostReport {
  const char* name;
  const char* game;  // what drive C: holds as the game; nothing when null
  const char* report;
};

class LostReports : public ::testing::TestWithParam<LostReport> {};

TEST_P(LostReports, EndTheLauncherWithTheFailedWrite) {
  const LostReport& c = GetParam();
  std::string drive = "mkdir -p drive/Brimholt && export BRIMHOLT_DRIVE_C=\"$PWD/drive\" && ";
  if (c.game) {
    drive += "printf '" + std::string(c.game) +
             "' > drive/Brimholt/Brimhol.exe && chmod 755 drive/Brimholt/Brimhol.exe && ";
  }
  const std::string keys = "printf '\\n\\n\\n\\n\\n\\n1\\n' | ";
  const Ran whole = RunShell(drive + keys + "PROGRAM > story.txt", BRIMHOLT_LAUNCHER);
  EXPECT_EQ(whole.status, 255) << whole.errors;
  const std::size_t report = whole.story.find(c.report);
  ASSERT_NE(report, std::string::npos) << whole.story;

  const Ran full = RunShell("trap '' XFSZ; prlimit --fsize=" + std::to_string(report) +
                                " --pid $$ && " + drive + keys + "PROGRAM > story.txt",
                            BRIMHOLT_LAUNCHER);
  EXPECT_EQ(full.status, 74);
  EXPECT_EQ(full.errors, "BRIMHOLT: the story could not be written: File too large\n");
  EXPECT_EQ(full.story, whole.story.substr(0, report));
}

INSTANTIATE_TEST_SUITE_P(Launcher, LostReports,
                         ::testing::Values(LostReport{"AMissingGame", nullptr, "File not found"},
                                           LostReport{"AGameTheSystemCannotRun", "kein Programm",
                                                      "run-time error"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
