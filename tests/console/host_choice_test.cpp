// Which host the native programs run on: the drawing terminal wherever it can
// draw, the transcript where the output is no terminal or TERM says "dumb".
#include <gtest/gtest.h>

#include "console/native/chosen_host.hpp"

namespace console::native {
namespace {

TEST(HostChoice, FollowsTheOutputAndTerm) {
  const struct {
    bool output_is_terminal;
    const char* term;
    HostKind host;
  } cases[] = {
      {true, "xterm-256color", HostKind::kTerminal},
      {true, "linux", HostKind::kTerminal},
      {true, nullptr, HostKind::kTerminal},  // unset: most likely a terminal all the same
      {true, "", HostKind::kTerminal},
      {true, "dumb", HostKind::kTranscript},
      {false, "xterm-256color", HostKind::kTranscript},
      {false, nullptr, HostKind::kTranscript},
      {false, "dumb", HostKind::kTranscript},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseHost(c.output_is_terminal, c.term), c.host)
        << c.output_is_terminal << " " << (c.term ? c.term : "(unset)");
  }
}

}  // namespace
}  // namespace console::native
