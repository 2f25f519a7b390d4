#include "tmux_session.hpp"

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

// The SGR parameters of one escape sequence applied to the pen.
void ApplySgr(const std::string& parameters, Cell& pen) {
  std::vector<int> values;
  std::stringstream in(parameters);
  std::string item;
  while (std::getline(in, item, ';')) values.push_back(item.empty() ? 0 : std::stoi(item));
  if (values.empty()) values.push_back(0);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int v = values[i];
    const auto extended = [&](CellColour& colour) {
      if (i + 2 < values.size() && values[i + 1] == 5) {
        colour = {CellColour::kIndexed, values[i + 2]};
        i += 2;
      } else if (i + 4 < values.size() && values[i + 1] == 2) {
        colour = {CellColour::kRgb, values[i + 2] << 16 | values[i + 3] << 8 | values[i + 4]};
        i += 4;
      }
    };
    if (v == 0) {
      pen = Cell{};
    } else if (v == 5) {
      pen.blink = true;
    } else if (v == 25) {
      pen.blink = false;
    } else if (v >= 30 && v <= 37) {
      pen.foreground = {CellColour::kIndexed, v - 30};
    } else if (v >= 90 && v <= 97) {
      pen.foreground = {CellColour::kIndexed, v - 90 + 8};
    } else if (v == 39) {
      pen.foreground = {};
    } else if (v >= 40 && v <= 47) {
      pen.background = {CellColour::kIndexed, v - 40};
    } else if (v >= 100 && v <= 107) {
      pen.background = {CellColour::kIndexed, v - 100 + 8};
    } else if (v == 49) {
      pen.background = {};
    } else if (v == 38) {
      extended(pen.foreground);
    } else if (v == 48) {
      extended(pen.background);
    }
  }
}

// What a shell command printed on its standard output.
std::string RunCommand(const std::string& command) {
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

Capture::Capture(std::string_view escaped) {
  rows_.emplace_back();
  Cell pen;  // tmux carries the colours over from one row to the next
  std::size_t i = 0;
  while (i < escaped.size()) {
    const char c = escaped[i];
    if (c == '\n') {
      rows_.emplace_back();
      ++i;
    } else if (c == '\x1b' && i + 1 < escaped.size() && escaped[i + 1] == '[') {
      std::size_t end = i + 2;
      while (end < escaped.size() && !(escaped[end] >= 0x40 && escaped[end] <= 0x7E)) ++end;
      if (end < escaped.size() && escaped[end] == 'm') {
        ApplySgr(std::string(escaped.substr(i + 2, end - i - 2)), pen);
      }
      i = end + 1;
    } else {
      std::size_t length = 1;
      while (i + length < escaped.size() &&
             (static_cast<unsigned char>(escaped[i + length]) & 0xC0) == 0x80) {
        ++length;
      }
      Cell cell = pen;
      cell.ch = std::string(escaped.substr(i, length));
      rows_.back().push_back(cell);
      i += length;
    }
  }
}

Cell Capture::At(int row, int column) const {
  if (row < 1 || row > static_cast<int>(rows_.size())) return {};
  const auto& cells = rows_[row - 1];
  if (column < 1 || column > static_cast<int>(cells.size())) return {};
  return cells[column - 1];
}

std::string Capture::Text(int row, int column, int length) const {
  std::string text;
  for (int i = 0; i < length; ++i) text += At(row, column + i).ch;
  return text;
}

std::string Capture::Row(int row) const {
  std::string text;
  if (row < 1 || row > static_cast<int>(rows_.size())) return text;
  for (const Cell& cell : rows_[row - 1]) text += cell.ch;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

bool Capture::Contains(std::string_view text) const {
  for (int row = 1; row <= static_cast<int>(rows_.size()); ++row) {
    if (Row(row).find(text) != std::string::npos) return true;
  }
  return false;
}

std::optional<std::pair<int, int>> Capture::Find(std::string_view text) const {
  for (int row = 1; row <= static_cast<int>(rows_.size()); ++row) {
    std::string cells;
    std::vector<int> columns;  // the column of each byte of `cells`
    for (int column = 1; column <= 80; ++column) {
      const std::string ch = At(row, column).ch;
      cells += ch;
      columns.insert(columns.end(), ch.size(), column);
    }
    const std::size_t at = cells.find(text);
    if (at != std::string::npos) return std::pair{row, columns[at]};
  }
  return std::nullopt;
}

bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline) {
  const auto end = Clock::now() + deadline;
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
  socket_ = "brimholt-tmux-" + std::to_string(getpid()) + "-" + folder_.path().filename().string();
  {
    std::ofstream out(folder() + "/session.sh");
    out << "cd " << ShellWord(folder()) << "\nexport TERM=xterm-256color\n" << script << "\n";
  }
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
    const pid_t pid = waitpid(-1, nullptr, WNOHANG);
    if (pid < 0 && errno == ECHILD) break;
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
  if (!PollUntil([&] { return std::filesystem::exists(path); }, deadline)) return std::nullopt;
  std::ifstream in(path);
  std::stringstream contents;
  contents << in.rdbuf();
  return Trimmed(contents.str());
}

void TmuxSession::Keys(const std::string& keys, bool literal) {
  Tmux(std::string("send-keys -t brimholt ") + (literal ? "-l " : "") + ShellWord(keys));
}

std::optional<std::string> TmuxSession::PressUntilFile(const std::string& keys, bool literal,
                                                       const std::string& name) {
  std::optional<std::string> contents;
  for (int i = 0; i < 20 && !contents; ++i) {
    Keys(keys, literal);
    contents = WaitForFile(name, std::chrono::milliseconds(250));
  }
  return contents;
}

void TmuxSession::Resize(int columns, int rows) {
  Tmux("resize-window -t brimholt -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

std::string TmuxSession::Format(const std::string& format) {
  return Trimmed(Tmux("display-message -p -t brimholt " + ShellWord(format)));
}

Capture TmuxSession::Screen() {
  return Capture(Tmux("capture-pane -p -e -t brimholt"));
}

bool TmuxSession::WaitFor(const std::function<bool(const Capture&)>& wanted, Capture* last,
                          std::chrono::milliseconds deadline) {
  return PollUntil(
      [&] {
        Capture screen = Screen();
        const bool found = wanted(screen);
        if (last) *last = std::move(screen);
        return found;
      },
      deadline);
}

bool TmuxSession::WaitForText(int row, int column, const std::string& text, Capture* last,
                              std::chrono::milliseconds deadline) {
  return WaitFor(
      [&](const Capture& screen) {
        return screen.Text(row, column, static_cast<int>(text.size())).starts_with(text);
      },
      last, deadline);
}

bool TmuxSession::WaitForFormat(const std::string& format, const std::string& value,
                                std::chrono::milliseconds deadline) {
  return PollUntil([&] { return Format(format) == value; }, deadline);
}

}  // namespace tmux
