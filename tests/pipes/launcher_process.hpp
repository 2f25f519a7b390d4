#pragma once
// The built launcher as a process of its own: keys through a pipe as type-
// ahead, and everything it writes collected.

#include <sys/types.h>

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

}  // namespace launcher::testing
