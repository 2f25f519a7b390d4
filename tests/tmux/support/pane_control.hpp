#pragma once
// More of tmux than TmuxSession offers, on the same private server: raw
// bytes, pastes, the screen and the cursor in one consistent snapshot, and
// the end of the window from outside.

#include <string>
#include <string_view>

#include "tmux_session.hpp"

namespace tmux {

// The window at one moment: its cells and where the cursor stands.
struct Snapshot {
  std::string raw;  // capture-pane -e and the cursor line, as tmux gave them
  Capture screen;
  bool cursor_visible = false;
  int cursor_row = 0;  // from 1
  int cursor_column = 0;
};

class PaneControl {
 public:
  explicit PaneControl(const TmuxSession& session) : session_(session) {}

  // Any tmux command on the session's server; gives its output.
  std::string Run(const std::string& arguments);
  // Bytes as the terminal would send them, whatever they are.
  void SendBytes(std::string_view bytes);
  // Text typed, then Enter.
  void SendLine(const std::string& text);
  // Text as a paste; bracketed when the program asked the terminal for it.
  void Paste(const std::string& text, bool bracketed);
  Snapshot Take();
  // Bytes that the terminal holds for the program and it has not read yet.
  int PendingInput();
  // The session and its window go, as when the player closes the terminal.
  void KillSession();

 private:
  const TmuxSession& session_;
};

}  // namespace tmux
