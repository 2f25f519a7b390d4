/*
 * Runs a program against a scripted keyboard and a beep-counting display and gathers what happened
 * into a ProgramRun. While the program runs, the Recorder adds each reported line, answer and read
 * to the run; the totals and the final cursor are taken from the devices after RunOnDevices
 * returns. The Recorder keeps references to the run and both devices, so RunScripted declares it
 * after them.
 */
#include "console/testing/harness.hpp"

#include <stdexcept>

#include "console/program.hpp"

namespace console::testing {

ScriptedKeyboard::ScriptedKeyboard(std::string_view script, bool terminal) : terminal_(terminal) {
  const auto items = ParseScript(script);
  items_.assign(items.begin(), items.end());
}

// Wait marks in front of a key are dropped unseen, so a script with nothing but marks left ends
// the input like an empty one.
Key ScriptedKeyboard::ReadKey() {
  while (!items_.empty() && items_.front().wait_mark) items_.pop_front();
  if (items_.empty()) throw EndOfInput();
  const Key key = items_.front().key;
  items_.pop_front();
  return key;
}

void ScriptedKeyboard::DiscardTypeAhead() {
  // The mark itself stays, shielding the keys behind it: with a, b, mark, c the discard counts
  // two, and the next ReadKey skips the mark and returns c.
  while (!items_.empty() && !items_.front().wait_mark) {
    items_.pop_front();
    ++discarded_;
  }
}

std::size_t ScriptedKeyboard::keys_left() const {
  std::size_t n = 0;
  for (const auto& item : items_) n += item.wait_mark ? 0 : 1;
  return n;
}

namespace {

class Recorder : public ConsoleObserver {
 public:
  Recorder(ProgramRun& run, const ScriptedKeyboard& keyboard, const BeepCountingDisplay& display,
           ConsoleObserver* extra)
      : run_(run), keyboard_(keyboard), display_(display), extra_(extra) {}
  void OnLine(const LineReport& line) override {
    run_.lines.push_back(WrittenLine{std::string(line.text), line.start, line.needed_new_row});
    if (extra_) extra_->OnLine(line);
  }
  void OnAnswer(const std::string& answer) override {
    run_.answers.push_back(answer);
    if (extra_) extra_->OnAnswer(answer);
  }
  // The keyboard has just been told what the read is for.
  void OnRead(const Screen& screen, CursorShape cursor) override {
    run_.reads.push_back(Frame{keyboard_.expected(), screen, cursor, display_.beeps()});
    if (extra_) extra_->OnRead(screen, cursor);
  }

 private:
  ProgramRun& run_;
  const ScriptedKeyboard& keyboard_;
  const BeepCountingDisplay& display_;
  ConsoleObserver* extra_;
};

const Frame& Nth(const std::vector<Frame>& reads, ReadKind kind, std::size_t n) {
  for (const auto& frame : reads) {
    // n counts down only on frames of the wanted kind, because && stops early on others: in ask,
    // wait, ask, n = 1 gives the third frame.
    if (frame.kind == kind && n-- == 0) return frame;
  }
  throw std::out_of_range("the program did not get that far");
}

std::size_t CountOf(const std::vector<Frame>& reads, ReadKind kind) {
  std::size_t n = 0;
  for (const auto& frame : reads) n += frame.kind == kind ? 1 : 0;
  return n;
}

}  // namespace

const Frame& ProgramRun::Wait(std::size_t n) const {
  return Nth(reads, ReadKind::kKeyWait, n);
}
const Frame& ProgramRun::Ask(std::size_t n) const {
  return Nth(reads, ReadKind::kAskStart, n);
}
std::size_t ProgramRun::WaitCount() const {
  return CountOf(reads, ReadKind::kKeyWait);
}
std::size_t ProgramRun::AskCount() const {
  return CountOf(reads, ReadKind::kAskStart);
}

// The program runs as every host runs it, so that a program which simply
// returns ends here as it ends on the terminal.
ProgramRun RunScripted(const Program& program, std::string_view script, const RunOptions& options) {
  ProgramRun run;
  ScriptedKeyboard keyboard(script, options.terminal);
  BeepCountingDisplay display(options.terminal);
  Recorder recorder(run, keyboard, display, options.extra_observer);
  run.status = console::RunOnDevices(keyboard, display, options.module, [&](Console& console) {
    console.SetObserver(&recorder);
    try {
      program(console);
    } catch (const ProgramExit& exit) {
      // The console is at hand only inside this callback, so reason and screen are saved before
      // the exit is thrown on to RunOnDevices. Any other exception passes by without setting
      // either.
      run.reason = exit.reason;
      run.final_screen = console.screen();
      throw;
    }
    run.reason = ExitReason::kNormal;
    run.final_screen = console.screen();  // EndProgram changes nothing on it
  });
  run.beeps = display.beeps();
  run.keys_left = keyboard.keys_left();
  run.keys_discarded = keyboard.keys_discarded();
  run.final_cursor = display.last_cursor();
  return run;
}

}  // namespace console::testing
