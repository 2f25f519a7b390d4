#pragma once
// The built launcher as a process of its own: keys through a pipe as type-
// ahead, everything it writes collected, and a drive C: folder of the test's
// own for it to look for the game in.

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace launcher::testing {

// Keys as lines: with its output into a pipe the launcher writes a
// transcript, where each key wait and each answer takes one line.
inline const std::string kPipedIntroKeys = "\n\n\n\n\n\n";
inline const std::string kPipedStart = kPipedIntroKeys + "1\n";

struct LaunchOptions {
  std::string keys{};
  // BRIMHOLT_DRIVE_C; empty leaves drive C: where the launcher finds it.
  std::string drive_c{};
  std::vector<std::string> arguments{};    // after the program's name
  std::vector<std::string> environment{};  // "NAME=value", added to the test's own
  std::function<void()> in_child{};        // just before the launcher starts
  std::string program{};                   // the launcher itself unless given
};

struct LaunchResult {
  std::string output;  // standard output and standard error
  int status = -1;     // the exit status, or 128 + the signal
  pid_t pid = -1;
};

// Runs the launcher until it ends (killed after 20 seconds).
LaunchResult Launch(const LaunchOptions& options);

// The exit status that `in_child` gives to say that the test cannot be run
// here; Launch's caller skips the test.
inline constexpr int kCannotRunHere = 77;

// A folder that is removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // A file with `contents` and permissions `mode`, folders made on the way.
  void File(const std::filesystem::path& relative, const std::string& contents, unsigned mode);

 private:
  std::filesystem::path path_;
};

}  // namespace launcher::testing
