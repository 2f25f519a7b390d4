/*
 * Runs a shell script in a window of a private tmux server and gives access to that window. The
 * constructor writes the script into the session's folder and starts the server; the destructor
 * kills it and waits for what it ran. Every request passes through Tmux, which runs one tmux
 * client and returns its output. The waiting methods repeat such requests, or a look for a file in
 * the folder, through PollUntil until they succeed or the deadline passes.
 */
#include "tmux_session.hpp"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

#include "tests/support/shell_word.hpp"

namespace tmux {
namespace {

using Clock = std::chrono::steady_clock;
using support::ShellWord;

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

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

// What a shell command printed on its standard output.
std::string RunCommand(const std::string& command) {
  // Only the printed text comes back; the command's exit status is not passed on. An exception
  // means that the pipe itself could not be opened.
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run: " + command);
  std::string out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

}  // namespace

bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline) {
  const auto end = Clock::now() + deadline;
  // The condition is tested before the clock, so even a deadline of 0 gets one full check. A slow
  // `done` can carry the call past its deadline.
  for (;;) {
    if (done()) return true;
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool TmuxSession::Available() {
  return std::system("command -v tmux >/dev/null 2>&1") == 0;
}

TmuxSession::TmuxSession(const std::string& script, int columns, int rows) {
  // The tmux server leaves its parent at once; as our child's child it comes
  // back to us when orphaned, so that the end of the session can wait for it
  // and for everything it ran.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  // The process id and the folder's name together keep the sockets of parallel test processes, and
  // of several sessions in one process, apart.
  socket_ = "brimholt-tmux-" + std::to_string(getpid()) + "-" + folder_.path().filename().string();
  {
    std::ofstream out(folder() + "/session.sh");
    // The cd comes first so that files the script names without a path land where WaitForFile
    // looks. TERM is set before the script's text, which may therefore change it.
    out << "cd " << ShellWord(folder()) << "\nexport TERM=xterm-256color\n" << script << "\n";
  }
  // The options come before new-session in the same command line, so that they already hold when
  // the window is made. The script's path is quoted twice: the inner quotes are for the shell that
  // tmux starts, the outer ones for the shell that runs this command.
  Tmux(
      "start-server \\; set-option -g default-terminal xterm-256color \\; "
      "set-option -g exit-empty on \\; new-session -d -s brimholt -x " +
      std::to_string(columns) + " -y " + std::to_string(rows) + " " +
      ShellWord("sh " + ShellWord(folder() + "/session.sh")));
}

TmuxSession::~TmuxSession() {
  Tmux("kill-server");
  // The server and the programs in its window end on the hang-up.
  const auto end = Clock::now() + std::chrono::seconds(5);
  while (Clock::now() < end) {
    // -1 collects any child of this process, including orphans that the subreaper setting has
    // handed to it. A caller that needs the exit status of another child has to fetch it before a
    // session is destroyed.
    const pid_t pid = waitpid(-1, nullptr, WNOHANG);
    // ECHILD means that no child is left, so the wait can end before the five seconds are over.
    if (pid < 0 && errno == ECHILD) break;
    // After a child has been collected the loop asks again at once, as more may be ready.
    if (pid <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

std::string TmuxSession::Tmux(const std::string& arguments) const {
  // A server of its own: no configuration of the player's, no TMUX of an
  // outer session, and the sockets in the session's folder.
  return RunCommand("env -u TMUX TERM=xterm-256color TMUX_TMPDIR=" + ShellWord(folder()) +
                    " tmux -f /dev/null -L " + socket_ + " " + arguments + " 2>/dev/null");
}

std::optional<std::string> TmuxSession::WaitForFile(const std::string& name,
                                                    std::chrono::milliseconds deadline) {
  const std::string path = folder() + "/" + name;
  // The file is read as soon as its name exists. A writer should therefore fill it under another
  // name and rename it, or a half-written file may be read.
  if (!PollUntil([&] { return std::filesystem::exists(path); }, deadline)) return std::nullopt;
  std::ifstream in(path);
  std::stringstream contents;
  contents << in.rdbuf();
  // Without its final newline a status file of "0\n" compares equal to "0".
  return Trimmed(contents.str());
}

void TmuxSession::Keys(const std::string& keys, bool literal) {
  // Without -l tmux looks the word up as a key name, such as Enter or C-c, before it types it as
  // text.
  Tmux(std::string("send-keys -t brimholt ") + (literal ? "-l " : "") + ShellWord(keys));
}

void TmuxSession::SendBytes(std::string_view bytes) {
  // tmux takes commands of up to 16 kB from its clients; a sequence cut in
  // two by a pause between them would be two sequences.
  constexpr std::size_t kChunk = 4500;
  // At three characters a byte a full chunk makes 13500 characters.
  for (std::size_t at = 0; at < bytes.size(); at += kChunk) {
    Tmux("send-keys -t brimholt -H" + Hex(bytes.substr(at, kChunk)));
  }
}

void TmuxSession::SendLine(const std::string& text) {
  std::string command = text.empty() ? "" : "send-keys -t brimholt -l " + ShellWord(text) + " \\; ";
  // Text and Enter travel in one tmux call; an empty text sends Enter alone.
  Tmux(command + "send-keys -t brimholt Enter");
}

void TmuxSession::Paste(const std::string& text, bool bracketed) {
  // -d deletes the buffer once it is pasted; -p adds the brackets only if the program has turned
  // bracketed paste on.
  Tmux("set-buffer -b paste " + ShellWord(text) + " \\; paste-buffer -d -b paste -t brimholt" +
       (bracketed ? " -p" : ""));
}

std::optional<std::string> TmuxSession::PressUntilFile(const std::string& keys, bool literal,
                                                       const std::string& name) {
  std::optional<std::string> contents;
  // Up to 20 presses with 250 ms each, about 5 seconds in all. The program may get the keys more
  // than once, so they must be harmless to repeat.
  for (int i = 0; i < 20 && !contents; ++i) {
    Keys(keys, literal);
    contents = WaitForFile(name, std::chrono::milliseconds(250));
  }
  return contents;
}

void TmuxSession::Resize(int columns, int rows) {
  Tmux("resize-window -t brimholt -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

void TmuxSession::KillSession() {
  Tmux("kill-session -t brimholt");
}

std::string TmuxSession::Format(const std::string& format) {
  // Trimmed takes off the newline that tmux prints, so that WaitForFormat can compare the value
  // exactly.
  return Trimmed(Tmux("display-message -p -t brimholt " + ShellWord(format)));
}

int TmuxSession::PendingInput() {
  const std::string tty = Format("#{pane_tty}");
  const int fd = open(tty.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  int pending = -1;
  // A failed query gives -1, so that it is not mistaken for an empty input queue.
  if (ioctl(fd, FIONREAD, &pending) != 0) pending = -1;
  close(fd);
  return pending;
}

Capture TmuxSession::Screen() {
  return Capture(Tmux("capture-pane -p -e -t brimholt"));
}

Frame TmuxSession::Take() {
  // One command line: tmux runs both before it reads the window's output again.
  const std::string out = Tmux(
      "capture-pane -p -e -t brimholt \\; "
      "display-message -p -t brimholt '#{cursor_flag},#{cursor_x},#{cursor_y}'");
  Frame frame;
  frame.raw = out;
  std::string cells = out;
  while (!cells.empty() && cells.back() == '\n') cells.pop_back();
  // With the final newlines gone, the last line is the cursor's and everything before it is the
  // screen.
  const std::size_t last = cells.rfind('\n');
  const std::string cursor = last == std::string::npos ? cells : cells.substr(last + 1);
  frame.screen = Capture(last == std::string::npos ? "" : cells.substr(0, last));
  int visible = 0;
  int x = -1;
  int y = -1;
  // tmux counts from 0, Frame from 1: "0,79,24" is a hidden cursor at row 25, column 80. If the
  // line can't be read, the frame keeps its defaults.
  if (std::sscanf(cursor.c_str(), "%d,%d,%d", &visible, &x, &y) == 3) {
    frame.cursor_visible = visible == 1;
    frame.cursor_row = y + 1;
    frame.cursor_column = x + 1;
  }
  return frame;
}

bool TmuxSession::WaitFor(const std::function<bool(const Capture&)>& wanted, Capture* last,
                          std::chrono::milliseconds deadline) {
  return PollUntil(
      [&] {
        Capture screen = Screen();
        const bool found = wanted(screen);
        // The screen is handed over whether or not it matched, so after a timeout the caller has
        // the last one seen. The move has to follow the call of `wanted`.
        if (last) *last = std::move(screen);
        return found;
      },
      deadline);
}

bool TmuxSession::WaitForText(int row, int column, const std::string& text, Capture* last,
                              std::chrono::milliseconds deadline) {
  return WaitFor(
      [&](const Capture& screen) {
        // size() counts bytes but Text counts cells. For "é!" it is 3, so one cell too many is
        // read; comparing only the beginning allows for that.
        return screen.Text(row, column, static_cast<int>(text.size())).starts_with(text);
      },
      last, deadline);
}

bool TmuxSession::WaitForFormat(const std::string& format, const std::string& value,
                                std::chrono::milliseconds deadline) {
  return PollUntil([&] { return Format(format) == value; }, deadline);
}

}  // namespace tmux
