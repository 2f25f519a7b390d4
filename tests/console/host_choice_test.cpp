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
    Host host;
  } cases[] = {
      {true, "xterm-256color", Host::kTerminal},
      {true, "linux", Host::kTerminal},
      {true, nullptr, Host::kTerminal},  // unset: most likely a terminal all the same
      {true, "", Host::kTerminal},
      {true, "dumb", Host::kTranscript},
      {false, "xterm-256color", Host::kTranscript},
      {false, nullptr, Host::kTranscript},
      {false, "dumb", Host::kTranscript},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseHost(c.output_is_terminal, c.term), c.host)
        << c.output_is_terminal << " " << (c.term ? c.term : "(unset)");
  }
}

}  // namespace
}  // namespace console::native
