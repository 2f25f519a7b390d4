#pragma once
// Runs a whole program in-process on a scripted host and records the
// screen at every blocking read, so that a test can say: at the third key
// wait, row 16 from column 35 reads "L-Schlüssel" in 11 on 5.

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "console/testing/script.hpp"

namespace console::testing {

// Keys from a script; it shows nothing, but counts the beeps and keeps the
// last cursor shape. The screens are recorded at the reads
// (ProgramRun::reads).
class ScriptedHost : public Host {
 public:
  explicit ScriptedHost(std::string_view script, bool terminal = false);
  // Ends the program with kEndOfInput when the script runs out.
  Key ReadKey(const Read& read) override;
  void ShowLast(const Screen&, CursorShape cursor) override { last_cursor_ = cursor; }
  void Beep() override { ++beeps_; }
  void DiscardTypeAhead() override;
  bool IsTerminal() const override { return terminal_; }

  std::size_t keys_left() const;
  std::size_t keys_discarded() const { return discarded_; }
  int beeps() const { return beeps_; }
  CursorShape last_cursor() const { return last_cursor_; }

 private:
  std::deque<ScriptItem> items_;
  bool terminal_;
  std::size_t discarded_ = 0;
  int beeps_ = 0;
  CursorShape last_cursor_ = CursorShape::kHidden;
};

// The screen at one blocking read.
struct Frame {
  ReadKind kind;
  Screen screen;
  CursorShape cursor;
  int beeps_before;  // beeps sounded before this read

  // Rows and columns count from 1; text is UTF-8.
  std::string Text(int row, int column, int length) const {
    return screen.Text(row, column, length);
  }
  std::string Row(int row) const { return screen.RowText(row); }
  Attribute Attr(int row, int column) const { return screen.At(row, column).attr; }
  Cursor At() const { return screen.cursor; }
};

// A line the program wrote, kept.
struct WrittenLine {
  std::string text;  // UTF-8
  Cursor start;
  bool needed_new_row;  // a character went past column 80 onto the next row
};

// Everything a program did on the scripted host.
struct ProgramRun {
  std::vector<Frame> reads;        // every blocking read, in order
  std::vector<WrittenLine> lines;  // every written line, in order
  std::vector<std::string> answers;
  ExitReason reason = ExitReason::kEndOfInput;
  int status = -1;
  int beeps = 0;
  std::size_t keys_left = 0;
  std::size_t keys_discarded = 0;
  Screen final_screen;
  CursorShape final_cursor = CursorShape::kHidden;

  // The n-th (from 0) read of a kind: key waits, the first key of each ask.
  const Frame& Wait(std::size_t n) const;
  const Frame& Ask(std::size_t n) const;
  std::size_t WaitCount() const;
  std::size_t AskCount() const;
  bool EndedNormally() const { return reason == ExitReason::kNormal && status == 0; }
};

struct RunOptions {
  bool terminal = false;  // a player at the keyboard and the screen
  std::string module = "TEST";
  ConsoleListener* extra_listener = nullptr;  // hears everything after the recorder
};

using Program = std::function<void(Console&)>;

// Runs `program` until it ends or the script runs out of keys.
ProgramRun RunScripted(const Program& program, std::string_view script,
                       const RunOptions& options = {});

// The attribute of a colour pair, for assertions.
constexpr Attribute Attr(int foreground, int background) {
  return MakeAttribute(foreground, background);
}

}  // namespace console::testing
