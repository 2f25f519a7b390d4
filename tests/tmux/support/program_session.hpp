#pragma once
// One of the programs in a tmux window of its own, 80 x 26 unless told
// otherwise, started by a script that notes its pid, its exit status and the
// terminal settings before and after it, and then writes a prompt of its own
// in whatever colours the program left behind.

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "colours.hpp"
#include "game_player.hpp"
#include "tmux_session.hpp"

namespace tmux {

// What the shell writes after the program: it must come out in the
// terminal's own colours, at the place where the program left the cursor.
inline constexpr const char* kPrompt = "Shell>";

// The game's 25 rows and one below them, where a program's end leaves the
// shell's prompt: the last screen stays whole, unscrolled.
inline constexpr int kPaneRows = 26;

struct Start {
  std::string program;
  Colours colours = Colours::kStandard16;
  std::string prepare;      // shell commands first, in the session's folder
  std::string environment;  // shell commands that set the program's environment
  std::string pipe;         // words in front of the program, "printf 'b\n' |"
  std::string redirect;     // and after it, "< keys"
  int rows = kPaneRows;     // of the window, 80 columns wide
};

class ProgramSession {
 public:
  explicit ProgramSession(const Start& start);

  TmuxSession& tmux() { return *tmux_; }
  // Once the program has started.
  pid_t Pid();
  GamePlayer& player();

  std::optional<int> Status(std::chrono::milliseconds deadline = std::chrono::seconds(10));
  // The terminal as the player had it: the same settings, echo and line
  // editing on, the cursor visible, and the shell's prompt in plain colours.
  void ExpectTerminalRestored();
  // After the program's end: the terminal restored, and its whole last
  // screen, every cell and colour, as it was at `last_wait`, the screen of
  // its last read; the shell's prompt on the row below the lowest row in use,
  // or on the last row, below a screen scrolled up by one, where that is
  // row 25 of a window of 25 rows. Not a row scrolled off otherwise.
  void ExpectLastScreenKept(const Frame& last_wait);
  // The screen, the cursor and the program's error output, for a failure.
  std::string Dump();

 private:
  std::unique_ptr<TmuxSession> tmux_;
  std::unique_ptr<GamePlayer> player_;
  pid_t pid_ = 0;
  int rows_;
};

}  // namespace tmux
