#pragma once
// A program in a tmux window of its own, for the tests in tmux: a private
// tmux server that the session's destructor takes down with everything in it,
// keys and bytes sent as a player's terminal would send them, and the
// window's cells read back with their colours and the cursor.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "pane_capture.hpp"
#include "tests/support/temp_folder.hpp"

namespace tmux {

// Asks `done` again and again until it holds; whether it held by the
// deadline.
bool PollUntil(const std::function<bool()>& done,
               std::chrono::milliseconds deadline = std::chrono::seconds(10));

class TmuxSession {
 public:
  // Runs `script` (shell commands) in a new window of `columns` x `rows`,
  // with TERM=xterm-256color. Needs tmux on the PATH (see Available).
  explicit TmuxSession(const std::string& script, int columns = 80, int rows = 25);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  static bool Available();

  // Any tmux command on the session's server; gives its output.
  std::string Tmux(const std::string& arguments) const;

  // A folder of the session's own for the script's files; removed at the end.
  std::string folder() const { return folder_.path().string(); }
  // The contents of a file in the folder, once it exists (or nothing at the
  // deadline). It is read as soon as it appears, so a script writes a file
  // that is waited for under another name and moves it into place, or
  // writes it before the file that is waited for first.
  std::optional<std::string> WaitForFile(
      const std::string& name, std::chrono::milliseconds deadline = std::chrono::seconds(10));

  // tmux send-keys: key names (Enter, C-c) or, with `literal`, text.
  void Keys(const std::string& keys, bool literal = false);
  // Bytes as the terminal would send them, whatever they are.
  void SendBytes(std::string_view bytes);
  // Text typed, then Enter.
  void SendLine(const std::string& text);
  // Text as a paste; bracketed when the program asked the terminal for it.
  void Paste(const std::string& text, bool bracketed);
  // Presses `keys` until the script writes the file `name`, for the end
  // report's last key: its short pause drops the keys that come too early,
  // however long a busy machine makes it. The file's contents, or nothing
  // after 20 presses.
  std::optional<std::string> PressUntilFile(const std::string& keys, bool literal,
                                            const std::string& name);
  void Resize(int columns, int rows);
  // The session and its window go, as when the player closes the terminal.
  void KillSession();
  // tmux display-message -p, e.g. "#{cursor_flag}".
  std::string Format(const std::string& format);
  // Bytes that the terminal holds for the program and it has not read yet.
  int PendingInput();

  Capture Screen();
  // The screen and the cursor in one consistent frame.
  Frame Take();
  // Polls the screen until `wanted` holds for it; gives the last capture
  // either way, and whether it held.
  bool WaitFor(const std::function<bool(const Capture&)>& wanted, Capture* last = nullptr,
               std::chrono::milliseconds deadline = std::chrono::seconds(10));
  // Until `row` reads `text` from `column`.
  bool WaitForText(int row, int column, const std::string& text, Capture* last = nullptr,
                   std::chrono::milliseconds deadline = std::chrono::seconds(10));
  bool WaitForFormat(const std::string& format, const std::string& value,
                     std::chrono::milliseconds deadline = std::chrono::seconds(10));

 private:
  support::TempFolder folder_{"tmux"};
  std::string socket_;
};

}  // namespace tmux
