/*
 * Runs a program as a child process between two pipes. Launch forks, writes all keys at once and
 * closes that pipe, so that the child meets the end of its input after the last key. It then
 * collects output until the child closes its end or the time is up, and reaps the child for its
 * status.
 */
#include "launcher_process.hpp"

#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace launcher::testing {

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void RunChild(const LaunchOptions& options, int in, int out) {
  dup2(in, STDIN_FILENO);
  dup2(out, STDOUT_FILENO);
  dup2(out, STDERR_FILENO);
  // The child must lose its copy of the keys' writing end, or its input would never end. It comes
  // before in_child, which may count on descriptors from 3 up being free.
  close_range(3, ~0U, 0);
  unsetenv("BRIMHOLT_DRIVE_C");
  if (!options.drive_c.empty()) setenv("BRIMHOLT_DRIVE_C", options.drive_c.c_str(), 1);
  for (const std::string& entry : options.environment) putenv(const_cast<char*>(entry.c_str()));
  if (options.in_child) options.in_child();
  const std::string program = options.program.empty() ? BRIMHOLT_LAUNCHER : options.program;
  std::vector<std::string> words{program};
  words.insert(words.end(), options.arguments.begin(), options.arguments.end());
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  _exit(127);
}

}  // namespace

LaunchResult Launch(const LaunchOptions& options) {
  int keys[2];
  int output[2];
  if (pipe(keys) != 0 || pipe(output) != 0) throw std::runtime_error("pipe");
  LaunchResult result;
  result.pid = fork();
  if (result.pid < 0) throw std::runtime_error("fork");
  if (result.pid == 0) RunChild(options, keys[0], output[1]);
  close(keys[0]);
  // While this copy is open, the read below would never see the end of the output.
  close(output[1]);
  // A launcher that ends early must not end the test with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
  if (write(keys[1], options.keys.data(), options.keys.size()) < 0) {
    // It ended before it read anything; what it wrote says why.
  }
  close(keys[1]);

  const auto deadline = Clock::now() + std::chrono::seconds(20);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd in{output[0], POLLIN, 0};
    // Waits only for what is left of the 20 seconds, so steady output does not extend them.
    if (left.count() <= 0 || poll(&in, 1, static_cast<int>(left.count())) == 0) {
      kill(result.pid, SIGKILL);
      break;
    }
    char buffer[4096];
    const ssize_t n = read(output[0], buffer, sizeof buffer);
    if (n <= 0) break;
    result.output.append(buffer, static_cast<std::size_t>(n));
  }
  close(output[0]);
  int status = 0;
  waitpid(result.pid, &status, 0);
  // A child killed at the deadline gives 128 + 9 = 137.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace launcher::testing
