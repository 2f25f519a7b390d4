// The launcher and the game at a terminal that only writes lines (TERM=dumb,
// as an editor's shell or a speech console): the story scrolls past as lines,
// the terminal's line mode reads the keys, Enter serves at a key wait, and
// Ctrl+C at an answer is the break.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "program_session.hpp"

namespace {

using tmux::Capture;
using tmux::ProgramSession;
using tmux::TmuxSession;

class DumbTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    // 25 rows: the lines scroll up to the last.
    program = std::make_unique<ProgramSession>(tmux::Start{
        BRIMHOLT_LAUNCHER, tmux::Colours::kStandard16, "", "export TERM=dumb", "", "", 25});
  }

  bool WaitForLine(const std::string& text) {
    return session().WaitFor([&](const Capture& screen) { return screen.Contains(text); });
  }

  TmuxSession& session() { return program->tmux(); }
  std::string Dump() { return program->Dump(); }

  std::unique_ptr<ProgramSession> program;
};

TEST_F(DumbTerminal, TheIntroductionTheMenuAndTheGameAsLinesOfText) {
  ASSERT_TRUE(WaitForLine("ICH PRÄSENTIERE VOLLER STOLZ:")) << Dump();
  // Each of the introduction's key waits takes an Enter, and its next beat
  // comes below the last.
  for (const char* next :
       {"EIN QUILLBECK-PRODUKT", "Idee und Programmierung: Quillbeck", "Moralische Unterstützung",
        "Freiwillige produktive Testspieler", "Freiwillige passive Testspieler", "6> Raus hier!"}) {
    session().Keys("Enter");
    ASSERT_TRUE(WaitForLine(next)) << next << Dump();
  }
  EXPECT_TRUE(WaitForLine("1> Werde ein Held! (oder auch nicht)")) << Dump();
  ASSERT_TRUE(session().WaitFor([](const Capture& s) { return s.Row(25) == "?"; })) << Dump();

  session().Keys("1", /*literal=*/true);
  session().Keys("Enter");
  ASSERT_TRUE(WaitForLine("Na dann mal los du Held!")) << Dump();
  EXPECT_TRUE(WaitForLine("? 1")) << "the game writes on below the launcher's menu" << Dump();
  ASSERT_TRUE(session().WaitFor([](const Capture& s) { return s.Row(25) == "?"; })) << Dump();

  session().Keys("b", /*literal=*/true);
  session().Keys("Enter");
  ASSERT_TRUE(WaitForLine("Klasse Idee! Aber was genau willst du tun?")) << Dump();
  const Capture screen = session().Screen();
  const auto answer = screen.Find("? b");
  ASSERT_TRUE(answer.has_value()) << Dump();
  EXPECT_EQ(screen.Row(answer->first), "? b") << "the terminal's echo shows the answer" << Dump();
  EXPECT_EQ(screen.Row(answer->first + 1), "") << "and only the terminal's" << Dump();
  ASSERT_TRUE(session().WaitFor([](const Capture& s) { return s.Row(25) == "?"; })) << Dump();

  session().Keys("C-c");
  ASSERT_TRUE(WaitForLine("*Break*")) << Dump();
  ASSERT_TRUE(WaitForLine("Hit any key to return to system")) << Dump();
  // The report reads its line after a short pause, which discards what came
  // before.
  EXPECT_FALSE(session().WaitForFile("status", std::chrono::seconds(1)).has_value()) << Dump();
  EXPECT_EQ(session().PressUntilFile("Enter", /*literal=*/false, "status"), "130") << Dump();
  EXPECT_EQ(session().WaitForFile("after"), session().WaitForFile("before"))
      << "the terminal keeps its own settings";
}

}  // namespace
