#include "console/terminal/terminal.hpp"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "console/terminal/colour_choice.hpp"
#include "console/terminal/repeat_choice.hpp"

namespace console::terminal {
namespace {

constexpr std::string_view kPasteOn = "\x1b[?2004h";
constexpr std::string_view kPasteOff = "\x1b[?2004l";

}  // namespace

ColourMode ColourModeFromEnvironment() {
  // A player who asks for no colours gets none, whatever the terminal can do.
  const char* no_color = std::getenv("NO_COLOR");
  if (no_color && *no_color) return ColourMode::kMonochrome;
  const char* term_value = std::getenv("TERM");
  const char* colorterm_value = std::getenv("COLORTERM");
  const std::string_view term = term_value ? term_value : "";
  const std::string_view colorterm = colorterm_value ? colorterm_value : "";
  // The description is read only where the names leave the choice open.
  const ColourMode by_name = ChooseColourMode(term, colorterm, std::nullopt);
  if (by_name != ColourMode::kStandard16) return by_name;
  const auto folders = DescriptionFolders(std::getenv("TERMINFO"), std::getenv("TERMINFO_DIRS"),
                                          std::getenv("HOME"));
  return ChooseColourMode(term, colorterm, DescribedColours(term, folders));
}

bool RepeatFromEnvironment() {
  return ChooseRepeat([](const char* name) { return std::getenv(name); });
}

Terminal::Terminal()
    : Terminal(STDIN_FILENO, STDOUT_FILENO, ColourModeFromEnvironment(), RepeatFromEnvironment()) {}

// The self-pipe stands above the keyboard and the screen. A resize and the
// return from a stop are noted for a redraw; back from a stop, the handler
// switches to raw mode again at once.
Terminal::Terminal(int in_fd, int out_fd, ColourMode mode, bool repeat)
    : signals_(std::max({3, in_fd + 1, out_fd + 1}), {SIGWINCH, SIGCONT}, RawMode::BackFromStop),
      raw_(in_fd, out_fd),
      display_(out_fd, isatty(out_fd) ? out_fd : in_fd, mode, repeat),
      keyboard_(in_fd, signals_, display_) {
  Start();
}

Terminal::~Terminal() {
  End();
}

void Terminal::End() {
  if (handed_back_) return;
  display_.End(paste_ ? kPasteOff : "");
  Leave();
}

void Terminal::HandBack() {
  if (handed_back_) return;
  display_.HandOver(paste_ ? kPasteOff : "");
  Leave();
}

void Terminal::HandBack(const Screen& last_screen) {
  display_.Show(last_screen, CursorShape::kOriginal);
  HandBack();
}

void Terminal::TakeBack() {
  if (!handed_back_) return;
  signals_.Enter();
  raw_.Enter();
  Start();
}

// The start undone in reverse: raw mode with its handlers, then the watch.
void Terminal::Leave() {
  raw_.Leave();
  signals_.Leave();
  handed_back_ = true;
}

void Terminal::Start() {
  paste_ = raw_.raw() && display_.IsTerminal();
  display_.Start(paste_ ? kPasteOn : "");
  // A crash or a stop from outside: the shell's words below the screen too.
  display_.WatchWayOut(std::string(paste_ ? kPasteOff : ""),
                       [this](std::string_view bytes) { raw_.SetRestoreBytes(bytes); });
  handed_back_ = false;
}

}  // namespace console::terminal
