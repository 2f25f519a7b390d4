// What a host that shows lines instead of cells learns from the console: the
// program's words in the order they were written, and which read comes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/program.hpp"
#include "console/testing/harness.hpp"

namespace console {
namespace {

// Notes every text hook and every announced read as one line.
class EventLog final : public testing::ScriptedKeyboard, public Display {
 public:
  // The flag goes to the keyboard base and is also kept here, because IsTerminal answers from this
  // copy.
  explicit EventLog(std::string_view script, bool terminal = false)
      : ScriptedKeyboard(script, terminal), terminal_(terminal) {}

  void Expect(ReadKind kind) override {
    // Indexed by the numeric value of ReadKind, so the names must stand in the order of the
    // enumerators, and a new kind needs its name here before it is announced.
    static constexpr const char* kNames[] = {"key wait", "ask", "answer key", "report key"};
    events.push_back(std::string("read: ") + kNames[static_cast<int>(kind)]);
  }
  void Show(const Screen&, CursorShape) override {}
  void Beep() override { events.emplace_back("beep"); }
  bool IsTerminal() const override { return terminal_; }
  void ScreenCleared() override { events.emplace_back("clear"); }
  void LineWritten(std::string_view text) override {
    events.push_back("line: " + std::string(text));
  }
  void PromptWritten() override { events.emplace_back("prompt"); }
  void AnswerTyped(std::string_view typed) override {
    events.push_back("typed: " + std::string(typed));
  }
  void ReportWritten(std::string_view text) override {
    events.push_back("report: " + std::string(text));
  }

  std::vector<std::string> events;

 private:
  bool terminal_;
};

TEST(TextHooks, LinesPromptsAndAnswersComeInTheOrderWritten) {
  // The comma makes "ja, klar" a refused answer, so the program asks twice. Its eight characters
  // and Enter make nine reads: the first is announced as the ask, the other eight as answer keys.
  // WaitKeys(0) announces no read.
  EventLog host("{Wait}ja, klar\n  Grün \n");
  const int status = RunProgram(host, host, "TEST", [](Console& c) {
    c.ClearScreen();
    c.WriteLine("Wiese");
    c.WriteLine();
    c.WaitKeys(0);
    EXPECT_EQ(c.AskLine(), "Grün");
  });
  EXPECT_EQ(status, exit_status::kNormal);  // a program that returns ends normally
  const std::vector<std::string> expected = {
      "clear",
      "line: Wiese",
      "line: ",
      "prompt",
      "read: ask",
      "read: answer key",
      "read: answer key",
      "read: answer key",
      "read: answer key",
      "read: answer key",
      "read: answer key",
      "read: answer key",
      "read: answer key",
      "typed: ja, klar",
      "line: Redo from start",
      "prompt",
      "read: ask",
  };
  // Stops the test when events are missing, since begin() + expected.size() below would then run
  // past the end.
  ASSERT_GE(host.events.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(host.events.begin(), host.events.begin() + expected.size()),
            expected);
  // The hook gets the line with its blanks, though AskLine returns "Grün" without them.
  EXPECT_EQ(host.events.back(), "typed:   Grün ");
}

TEST(TextHooks, ABreakReportsItsLinesAndTheReportKeyIsAnnounced) {
  // This host says it is a terminal, so the report goes on with a request for a key and its read,
  // which takes the x. The fatal stop below runs on a host that is no terminal and expects one
  // line only.
  EventLog host("ab{Break}{Wait}x", /*terminal=*/true);
  const int status = RunProgram(host, host, "TEST", [](Console& c) { c.AskLine(); });
  EXPECT_EQ(status, exit_status::kBreak);
  const std::vector<std::string> tail(host.events.end() - 3, host.events.end());
  EXPECT_EQ(tail,
            (std::vector<std::string>{"report: *Break*", "report: Hit any key to return to system",
                                      "read: report key"}));
}

TEST(TextHooks, AFatalStopReportsOneLine) {
  EventLog host("");
  const int status = RunProgram(host, host, "TEST", [](Console& c) { c.SetColour(32); });
  EXPECT_EQ(status, exit_status::kFatal);
  ASSERT_EQ(host.events.size(), 1u);
  // Only the beginning is compared, because the report goes on after the module name.
  EXPECT_TRUE(host.events[0].starts_with("report: Illegal function call in line 0 of module TEST"))
      << host.events[0];
}

}  // namespace
}  // namespace console
