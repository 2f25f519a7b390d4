#include "console/terminal/repeat_choice.hpp"

#include <string_view>

namespace console::terminal {
namespace {

// What multiplexers and other terminals set for the programs they run. A
// terminal started from an xterm's shell inherits XTERM_VERSION along with it.
constexpr const char* kOtherTerminals[] = {
    "TMUX",
    "STY",
    "ZELLIJ",
    "TERM_PROGRAM",
    "VTE_VERSION",
    "KONSOLE_VERSION",
    "KITTY_WINDOW_ID",
    "ALACRITTY_WINDOW_ID",
};

bool Set(const EnvironmentLookup& variable, const char* name) {
  const char* value = variable(name);
  return value && *value;
}

}  // namespace

bool ChooseRepeat(const EnvironmentLookup& variable) {
  if (!Set(variable, "XTERM_VERSION")) return false;
  const char* term_value = variable("TERM");
  const std::string_view term = term_value ? term_value : "";
  if (term != "xterm" && !term.starts_with("xterm-")) return false;
  for (const char* name : kOtherTerminals) {
    if (Set(variable, name)) return false;
  }
  return true;
}

}  // namespace console::terminal
