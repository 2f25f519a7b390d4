/*
 * Plays a script of keys to a program and keeps what it wrote, answered and showed at its reads,
 * for tests to check. RunScripted ties this together: the host hands out keys from its queue, the
 * recorder listens to the console and fills the ProgramRun, and the host's counters are copied in
 * once the run has ended. The lookups of ProgramRun then search the recorded reads by kind.
 */
#include "console/testing/harness.hpp"

#include <stdexcept>

#include "console/program.hpp"

namespace console::testing {

ScriptedHost::ScriptedHost(std::string_view script, bool terminal) : terminal_(terminal) {
  const auto items = ParseScript(script);
  items_.assign(items.begin(), items.end());
}

Key ScriptedHost::ReadKey(const Read& read) {
  // Kept before the script can run out, so a read that finds no key still leaves its cursor as the
  // last one.
  last_cursor_ = read.cursor;
  while (!items_.empty() && items_.front().wait_mark) items_.pop_front();
  if (items_.empty()) throw EndOfInput();
  const Key key = items_.front().key;
  items_.pop_front();
  return key;
}

// The mark itself stays for ReadKey to skip, so a second call before the next read drops nothing
// more. With "abc{Wait}d" and a read, b and c go, and d stays.
void ScriptedHost::DiscardTypeAhead() {
  while (!items_.empty() && !items_.front().wait_mark) {
    items_.pop_front();
    ++discarded_;
  }
}

std::size_t ScriptedHost::keys_left() const {
  std::size_t n = 0;
  for (const auto& item : items_) n += item.wait_mark ? 0 : 1;
  return n;
}

namespace {

class Recorder : public ConsoleListener {
 public:
  Recorder(ProgramRun& run, const ScriptedHost& host) : run_(run), host_(host) {}
  void OnLine(const LineReport& line) override {
    run_.lines.push_back(WrittenLine{std::string(line.text), line.start, line.needed_new_row});
  }
  void OnAnswer(const std::string& answer) override { run_.answers.push_back(answer); }
  void OnRead(const Read& read) override {
    run_.reads.push_back(Frame{read.kind, read.screen, read.cursor, host_.beeps()});
  }

 private:
  ProgramRun& run_;
  const ScriptedHost& host_;
};

const Frame& Nth(const std::vector<Frame>& reads, ReadKind kind, std::size_t n) {
  for (const auto& frame : reads) {
    // n counts down only on frames of this kind: with n = 1 the first match is passed over and the
    // second returned.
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
  ScriptedHost host(script, options.terminal);
  Recorder recorder(run, host);
  run.status = console::RunOnDevices(host, options.module, [&](Console& console) {
    console.Subscribe(recorder);
    if (options.extra_listener) console.Subscribe(*options.extra_listener);
    try {
      program(console);
    } catch (const ProgramExit& exit) {
      // Noted in passing: the exit is thrown on, so that it still reaches RunOnDevices, which
      // gives the status.
      run.reason = exit.reason;
      run.final_screen = console.screen();
      throw;
    }
    run.reason = ExitReason::kNormal;
    run.final_screen = console.screen();  // EndProgram changes nothing on it
  });
  run.beeps = host.beeps();
  run.keys_left = host.keys_left();
  run.keys_discarded = host.keys_discarded();
  run.final_cursor = host.last_cursor();
  return run;
}

}  // namespace console::testing
