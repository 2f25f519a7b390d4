/*
 * Sends input to the window "brimholt" and reads its state by building tmux command lines, which
 * all go through Run to the session's own server. Take splits one combined output into cells and
 * cursor. PendingInput asks tmux only for the terminal's name and then queries the device itself.
 */
#include "pane_control.hpp"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "tests/support/shell_word.hpp"

namespace tmux {
namespace {

// Each byte becomes a blank and two digits, so ESC [ gives " 1b 5b" and can follow -H directly.
std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    out += ' ';
    out += kDigits[byte >> 4];
    out += kDigits[byte & 15];
  }
  return out;
}

}  // namespace

std::string PaneControl::Run(const std::string& arguments) {
  return session_.Tmux(arguments);
}

void PaneControl::SendBytes(std::string_view bytes) {
  // tmux takes commands of up to 16 kB from its clients; a sequence cut in
  // two by a pause between them would be two sequences.
  constexpr std::size_t kChunk = 4500;
  // Each byte takes three characters in Hex, so a full chunk is 13500 characters, below the limit.
  for (std::size_t at = 0; at < bytes.size(); at += kChunk) {
    Run("send-keys -t brimholt -H" + Hex(bytes.substr(at, kChunk)));
  }
}

void PaneControl::SendLine(const std::string& text) {
  std::string command =
      text.empty() ? "" : "send-keys -t brimholt -l " + support::ShellWord(text) + " \\; ";
  // With -l the text is typed as it stands, even if it spells a key name; Enter needs a command of
  // its own without -l.
  Run(command + "send-keys -t brimholt Enter");
}

void PaneControl::Paste(const std::string& text, bool bracketed) {
  Run("set-buffer -b paste " + support::ShellWord(text) +
      " \\; paste-buffer -d -b paste -t brimholt" + (bracketed ? " -p" : ""));
}

Snapshot PaneControl::Take() {
  // One command line: tmux runs both before it reads the window's output again.
  const std::string out =
      Run("capture-pane -p -e -t brimholt \\; "
          "display-message -p -t brimholt '#{cursor_flag},#{cursor_x},#{cursor_y}'");
  Snapshot shot;
  shot.raw = out;
  // The final newlines have to go first, so that the last one left is the one before the cursor
  // line. "ab\ncd\n1,3,0\n" gives the rows "ab" and "cd" and a visible cursor at row 1, column 4.
  std::string cells = out;
  while (!cells.empty() && cells.back() == '\n') cells.pop_back();
  const std::size_t last = cells.rfind('\n');
  const std::string cursor = last == std::string::npos ? cells : cells.substr(last + 1);
  shot.screen = Capture(last == std::string::npos ? "" : cells.substr(0, last));
  int visible = 0;
  int x = -1;
  int y = -1;
  // If tmux gave no cursor line, the cursor stays hidden at row 0.
  if (std::sscanf(cursor.c_str(), "%d,%d,%d", &visible, &x, &y) == 3) {
    shot.cursor_visible = visible == 1;
    shot.cursor_row = y + 1;
    shot.cursor_column = x + 1;
  }
  return shot;
}

int PaneControl::PendingInput() {
  std::string tty = Run("display-message -p -t brimholt '#{pane_tty}'");
  while (!tty.empty() && tty.back() == '\n') tty.pop_back();
  // O_NOCTTY keeps the window's terminal from becoming the controlling terminal of this process.
  const int fd = open(tty.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  int pending = -1;
  // -1 means unknown, as distinct from 0, nothing pending.
  if (ioctl(fd, FIONREAD, &pending) != 0) pending = -1;
  close(fd);
  return pending;
}

void PaneControl::KillSession() {
  Run("kill-session -t brimholt");
}

}  // namespace tmux
