// The native programs' run function at its end: a story that could not be
// written changes the status and is reported on standard error, once the host
// is gone, also when the failure comes with the program's last frame.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "console/native/chosen_host.hpp"

namespace console::native {
namespace {

struct Ended {
  int status = -1;
  std::string errors;  // standard error
};

// Runs `program` through the run function in a child whose standard output
// is `open_output()` and whose input is empty.
Ended RunInChild(int (*open_output)(), const std::function<void(Console&)>& program) {
  int errors[2];
  if (pipe(errors) != 0) throw std::runtime_error("pipe");
  const pid_t child = fork();
  if (child == 0) {
    signal(SIGPIPE, SIG_DFL);
    const int in = open("/dev/null", O_RDONLY);
    const int out = open_output();
    if (in < 0 || out < 0) _exit(98);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(errors[1], STDERR_FILENO);
    close(errors[0]);
    _exit(RunOnChosenHost("TEST", program));
  }
  close(errors[1]);
  Ended ended;
  char buffer[256];
  for (ssize_t n; (n = read(errors[0], buffer, sizeof buffer)) > 0;) ended.errors.append(buffer, n);
  close(errors[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ended.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return ended;
}

int FullDisk() {
  return open("/dev/full", O_WRONLY);
}

int PipeWithoutReader() {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  close(fds[0]);
  return fds[1];
}

struct LastFrameCase {
  const char* name;
  int (*open_output)();
  std::function<void(Console&)> program;
  int status;
  std::string errors;
};

class LastFrames : public ::testing::TestWithParam<LastFrameCase> {};

TEST_P(LastFrames, ThatCannotBeWritten) {
  const LastFrameCase& c = GetParam();
  const Ended ended = RunInChild(c.open_output, c.program);
  EXPECT_EQ(ended.status, c.status);
  EXPECT_EQ(ended.errors, c.errors);
}

const auto kWritesAndEnds = [](Console& c) { c.WriteLine("Ende"); };

INSTANTIATE_TEST_SUITE_P(
    RunOnChosenHost, LastFrames,
    ::testing::Values(
        LastFrameCase{"EndNoLongerWell", FullDisk, kWritesAndEnds, 74,
                      "TEST: the story could not be written: No space left on device\n"},
        // A reader gone away ends it as a broken pipe ends any filter.
        LastFrameCase{"EndQuietlyWhenTheReaderIsGone", PipeWithoutReader, kWritesAndEnds, 141, ""},
        // A report that nobody got to read says nothing: the failed write
        // does, as every other.
        LastFrameCase{"NameTheCauseOfAFatalReportLost", FullDisk,
                      [](Console& c) { c.PlaceCursor(26, 1); }, 74,
                      "TEST: the story could not be written: No space left on device\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace console::native
