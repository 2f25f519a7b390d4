#pragma once
// A program in a tmux window of its own, for the tests in tmux: a private
// tmux server that the session's destructor takes down with everything in it,
// keys sent as a player would type them, and the window's cells read back
// with their colours.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/temp_folder.hpp"

namespace tmux {

// A colour as tmux reports it: the terminal's default, one of the 256
// indexed colours, or 24-bit.
struct CellColour {
  enum Kind { kDefault, kIndexed, kRgb } kind = kDefault;
  int value = 0;  // the index, or 0xRRGGBB
  friend bool operator==(const CellColour&, const CellColour&) = default;
};

struct Cell {
  std::string ch = " ";  // UTF-8
  CellColour foreground;
  CellColour background;
  bool blink = false;
};

// The window's cells; rows and columns count from 1, and a cell that tmux
// left out (blanks at the end of a row) reads as a plain blank.
class Capture {
 public:
  Capture() = default;
  explicit Capture(std::string_view escaped);  // capture-pane -p -e
  Cell At(int row, int column) const;
  std::string Text(int row, int column, int length) const;
  std::string Row(int row) const;              // without trailing blanks
  bool Contains(std::string_view text) const;  // on any one row
  // Where `text` starts (row, column from 1), by cells.
  std::optional<std::pair<int, int>> Find(std::string_view text) const;

 private:
  std::vector<std::vector<Cell>> rows_;
};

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
  // Presses `keys` until the script writes the file `name`, for the end
  // report's last key: its short pause drops the keys that come too early,
  // however long a busy machine makes it. The file's contents, or nothing
  // after 20 presses.
  std::optional<std::string> PressUntilFile(const std::string& keys, bool literal,
                                            const std::string& name);
  void Resize(int columns, int rows);
  // tmux display-message -p, e.g. "#{cursor_flag}".
  std::string Format(const std::string& format);

  Capture Screen();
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
