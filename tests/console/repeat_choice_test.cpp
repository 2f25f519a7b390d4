/*
 * Checks under which environment variables ChooseRepeat says yes. Each case holds a small made-up
 * environment, which a lookup function hands to ChooseRepeat one variable at a time, so the result
 * does not depend on the terminal the tests run in. The cases that expect true have xterm or
 * xterm-256color as TERM, a version that is not empty, and no other terminal's variable with a
 * value.
 */
#include "console/terminal/repeat_choice.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace console::terminal {
namespace {

TEST(RepeatChoice, OnlyTheRealXtermRepeats) {
  struct Case {
    const char* name;
    // A variable left out here counts as unset, which is not the same as one listed with an empty
    // value.
    std::map<std::string, std::string> environment;
    bool repeat;
  };
  const std::string version = "XTerm(388)";
  // Where a row has two reasons for false, as "tmux" has in TERM and TMUX, a row such as "tmux
  // told to call itself xterm" keeps an accepted TERM, so that TMUX alone must decide.
  const std::vector<Case> cases = {
      {"xterm with its default name", {{"TERM", "xterm"}, {"XTERM_VERSION", version}}, true},
      {"xterm with 256 colours", {{"TERM", "xterm-256color"}, {"XTERM_VERSION", version}}, true},
      // Terminals that take xterm's name without being it.
      {"a name alone", {{"TERM", "xterm-256color"}}, false},
      {"an empty version", {{"TERM", "xterm-256color"}, {"XTERM_VERSION", ""}}, false},
      {"no TERM", {{"XTERM_VERSION", version}}, false},
      {"a name that only begins like xterm",
       {{"TERM", "xtermish"}, {"XTERM_VERSION", version}},
       false},
      // Run inside an xterm, but by something in between.
      {"screen", {{"TERM", "screen"}, {"XTERM_VERSION", version}, {"STY", "1.pts-0"}}, false},
      {"tmux",
       {{"TERM", "tmux-256color"}, {"XTERM_VERSION", version}, {"TMUX", "/tmp/t,1,0"}},
       false},
      {"tmux told to call itself xterm",
       {{"TERM", "xterm-256color"}, {"XTERM_VERSION", version}, {"TMUX", "/tmp/t,1,0"}},
       false},
      {"screen told to call itself xterm",
       {{"TERM", "xterm"}, {"XTERM_VERSION", version}, {"STY", "1.pts-0"}},
       false},
      {"zellij in an xterm, its TERM left as it found it",
       {{"TERM", "xterm-256color"}, {"XTERM_VERSION", version}, {"ZELLIJ", "0"}},
       false},
      {"a terminal that names itself",
       {{"TERM", "xterm-256color"}, {"XTERM_VERSION", version}, {"TERM_PROGRAM", "WezTerm"}},
       false},
      {"a VTE terminal started from xterm",
       {{"TERM", "xterm-256color"}, {"XTERM_VERSION", version}, {"VTE_VERSION", "7006"}},
       false},
      {"Konsole started from xterm",
       {{"TERM", "xterm-256color"}, {"XTERM_VERSION", version}, {"KONSOLE_VERSION", "230804"}},
       false},
      {"kitty started from xterm",
       {{"TERM", "xterm-kitty"}, {"XTERM_VERSION", version}, {"KITTY_WINDOW_ID", "1"}},
       false},
      {"Alacritty started from xterm",
       {{"TERM", "xterm-256color"}, {"XTERM_VERSION", version}, {"ALACRITTY_WINDOW_ID", "9"}},
       false},
      {"an empty variable of another terminal",
       {{"TERM", "xterm"}, {"XTERM_VERSION", version}, {"TMUX", ""}},
       true},
  };
  for (const Case& c : cases) {
    // Answers as getenv does: null for an unset variable, otherwise a C string. The string belongs
    // to the map in `cases`, so the pointer stays valid throughout the call.
    const auto lookup = [&](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(ChooseRepeat(lookup), c.repeat) << c.name;
  }
}

}  // namespace
}  // namespace console::terminal
