/*
 * Runs a program inside a tmux window through a generated shell script and checks what it leaves
 * behind. Script and tests meet through small files in the session's folder: the pid file appears
 * at the start, and the status file is written last, once the settings and the prompt are out. The
 * checks therefore wait for the status before they read anything else, then compare the settings,
 * the prompt's cells and the last screen.
 */
#include "program_session.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "tests/support/shell_word.hpp"

namespace tmux {
namespace {

// Whether settings as `stty -a` prints them have echo and line editing on
// ("-echo" is off).
struct SettingsFlags {
  bool echo = false;
  bool icanon = false;
};

// Compares whole words, so "-echo" does not count as "echo"; a trailing semicolon is cut off
// first. Empty settings leave both flags false, which fails the caller's checks.
SettingsFlags ReadSettingsFlags(const std::string& settings) {
  std::istringstream words(settings);
  SettingsFlags flags;
  for (std::string word; words >> word;) {
    if (word.back() == ';') word.pop_back();
    flags.echo = flags.echo || word == "echo";
    flags.icanon = flags.icanon || word == "icanon";
  }
  return flags;
}

// The terminal's default background counts as black, so a cell painted black looks the same as one
// never written.
bool Black(const CellColour& colour) {
  switch (colour.kind) {
    case CellColour::kDefault:
      return true;
    case CellColour::kIndexed:
      return colour.value == 0 || colour.value == 16;  // the 16 colours' and the palette's
    case CellColour::kRgb:
      return colour.value == 0;
  }
  return false;
}

// The lowest row that shows anything: a character, or a colour behind it.
int LowestRowInUse(const Capture& screen, int rows) {
  for (int row = rows; row > 0; --row) {
    for (int column = 1; column <= 80; ++column) {
      const Cell cell = screen.At(row, column);
      if (cell.ch != " " || !Black(cell.background)) return row;
    }
  }
  // An entirely blank screen gives 0, which puts the expected prompt on row 1.
  return 0;
}

bool SameCell(const Cell& a, const Cell& b) {
  return a.ch == b.ch && a.foreground == b.foreground && a.background == b.background &&
         a.blink == b.blink;
}

}  // namespace

// The inner sh writes its own pid and then becomes the program by exec, so that pid stays valid
// for the program. Both pid and status are moved into place, because a waiting reader takes a file
// as soon as it appears. The quoted 'RUN' keeps $$ and $? unexpanded until run.sh runs. The final
// sleep holds the window open for the checks.
ProgramSession::ProgramSession(const Start& start) : rows_(start.rows) {
  std::ostringstream script;
  script << "exec 2>errors\n"
         << ColourEnvironment(start.colours) << start.prepare << "\n"
         << start.environment << "\n"
         << "stty -g > before\n"
         // A Ctrl+C in the terminal's line mode reaches every process in the
         // window: the shells note it for themselves (and so do not die of
         // it), while the program gets the signal's default action to replace
         // with its own.
         << "trap : INT\n"
         // A hang-up ends the session's shell, and the kernel passes it on to
         // the program; this shell stays to note how the program ended.
         << "cat > run.sh <<'RUN'\n"
         << "trap : HUP INT\n"
         << start.pipe << " sh -c 'echo $$ > pid.new && mv pid.new pid && exec \"$0\"' "
         << support::ShellWord(start.program) << " " << start.redirect << "\n"
         << "status=$?\n"
         << "stty -g > after\n"
         << "stty -a > settings\n"
         << "printf '%s' '" << kPrompt << "'\n"
         << "echo $status > status.new && mv status.new status\n"
         << "RUN\n"
         << "sh run.sh\n"
         << "exec sleep 60\n";
  tmux_ = std::make_unique<TmuxSession>(script.str(), 80, start.rows);
}

pid_t ProgramSession::Pid() {
  if (pid_ == 0) {
    const auto pid = tmux_->WaitForFile("pid");
    if (!pid) throw std::runtime_error("the program did not start");
    pid_ = static_cast<pid_t>(std::stol(*pid));
  }
  return pid_;
}

// Made at the first call, which blocks until the pid is known; later calls return the same player
// with its byte counts.
GamePlayer& ProgramSession::player() {
  if (!player_) player_ = std::make_unique<GamePlayer>(*tmux_, ProgramProbe(Pid()));
  return *player_;
}

// Nothing at the deadline means that no status was noted yet; a deadline of zero asks whether the
// program is still running.
std::optional<int> ProgramSession::Status(std::chrono::milliseconds deadline) {
  const auto status = tmux_->WaitForFile("status", deadline);
  if (!status) return std::nullopt;
  return std::stoi(*status);
}

void ProgramSession::ExpectTerminalRestored() {
  ASSERT_TRUE(Status().has_value()) << "the program did not end" << Dump();
  EXPECT_EQ(tmux_->WaitForFile("after"), tmux_->WaitForFile("before"));
  const auto flags = ReadSettingsFlags(tmux_->WaitForFile("settings").value_or(""));
  EXPECT_TRUE(flags.echo) << "echo left off";
  EXPECT_TRUE(flags.icanon) << "line editing left off";
  EXPECT_TRUE(tmux_->WaitForFormat("#{cursor_flag}", "1")) << "cursor left hidden";
  Capture screen;
  // The script prints the prompt before it notes the status, but tmux may still have to draw it,
  // hence the polling.
  ASSERT_TRUE(tmux_->WaitFor([](const Capture& s) { return s.Contains(kPrompt); }, &screen))
      << Dump();
  const auto at = screen.Find(kPrompt);
  ASSERT_TRUE(at.has_value());
  for (int i = 0; i < static_cast<int>(std::string(kPrompt).size()); ++i) {
    const Cell cell = screen.At(at->first, at->second + i);
    EXPECT_EQ(cell.foreground, CellColour{}) << "colours left set" << Dump();
    EXPECT_EQ(cell.background, CellColour{}) << "colours left set" << Dump();
    EXPECT_FALSE(cell.blink) << "blinking left on" << Dump();
  }
}

void ProgramSession::ExpectLastScreenKept(const Frame& last_wait) {
  ExpectTerminalRestored();
  const Capture& before = last_wait.screen;
  const int lowest = LowestRowInUse(before, rows_);
  // With 26 rows and row 25 in use, nothing scrolls and the prompt is on row 26. With 25 rows, the
  // shift is 1: the prompt is on row 25, and row 1 now must equal the old row 2.
  const int shift = lowest + 1 > rows_ ? 1 : 0;
  const int prompt_row = lowest + 1 - shift;
  const Capture after = tmux_->Screen();
  EXPECT_EQ(after.Find(kPrompt), (std::pair{prompt_row, 1}))
      << "the prompt is not below the lowest row in use, " << lowest << Dump();
  const int prompt_length = static_cast<int>(std::string(kPrompt).size());
  for (int row = 1; row + shift <= rows_; ++row) {
    // On the prompt's row the comparison starts behind its six characters, at column 7. After a
    // scroll the loop ends above that row, which has no counterpart in the old screen.
    for (int column = row == prompt_row ? prompt_length + 1 : 1; column <= 80; ++column) {
      if (!SameCell(after.At(row, column), before.At(row + shift, column))) {
        ADD_FAILURE() << "the last screen changed at row " << row << ", column " << column
                      << Dump();
        return;
      }
    }
  }
}

std::string ProgramSession::Dump() {
  const Frame frame = tmux_->Take();
  std::string text = "\nscreen (cursor " + std::string(frame.cursor_visible ? "shown" : "hidden") +
                     " at " + std::to_string(frame.cursor_row) + "," +
                     std::to_string(frame.cursor_column) + "):\n";
  for (int row = 1; row <= rows_; ++row) text += frame.screen.Row(row) + "\n";
  // A zero deadline, so that a failure message does not wait for a file that may not exist.
  const auto errors = tmux_->WaitForFile("errors", std::chrono::milliseconds(0));
  if (errors && !errors->empty()) text += "errors:\n" + *errors + "\n";
  return text;
}

}  // namespace tmux
