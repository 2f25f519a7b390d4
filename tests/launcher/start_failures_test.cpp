// The words the player reads for each reason the host gives.
#include "launcher/start_failures.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace launcher {
namespace {

// Eleven host errors fold into five messages. EIO, for one, reads like a missing file, and ENXIO
// like a folder in the game's place.
TEST(StartFailures, EachHostReasonHasTheMessageOfItsCause) {
  const struct {
    int error;
    std::string_view message;
  } cases[] = {
      {ENODEV, "Device unavailable"},    {ENOENT, "File not found"},
      {ENOTDIR, "File not found"},       {ELOOP, "File not found"},
      {EIO, "File not found"},           {EACCES, "Path/File access error"},
      {EPERM, "Path/File access error"}, {EMFILE, "Too many files"},
      {ENFILE, "Too many files"},        {EISDIR, "Bad file mode"},
      {ENXIO, "Bad file mode"},
  };
  // The number is printed with a failure because the loop goes on through the table and the
  // message alone fits several rows.
  for (const auto& c : cases) EXPECT_EQ(StartFailureMessage(c.error), c.message) << c.error;
}

// EACCES means something else here than in the table above: there it is a path error, here it
// shares R6005 with ENOMEM. The two functions therefore cannot use one common mapping.
TEST(StartFailures, ARefusedHandOverIsOneOfThreeRunTimeErrors) {
  const struct {
    int error;
    std::string_view first;
    std::string_view second;
  } cases[] = {
      {ENOEXEC, "run-time error R6006", "- bad format on exec"},
      {E2BIG, "run-time error R6007", "- bad environment on exec"},
      {ENOMEM, "run-time error R6005", "- not enough memory on exec"},
      {EACCES, "run-time error R6005", "- not enough memory on exec"},
  };
  for (const auto& c : cases) {
    const ExecFailure failure = ExecFailureText(c.error);
    EXPECT_EQ(failure.error, c.first) << c.error;
    EXPECT_EQ(failure.explanation, c.second) << c.error;
  }
}

}  // namespace
}  // namespace launcher
