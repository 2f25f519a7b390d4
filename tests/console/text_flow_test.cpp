// The screen as a reader reads it: what a program's screens become as lines
// of text, for the transcript and the page's log alike.
#include "console/text_flow.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/program.hpp"
#include "console/testing/harness.hpp"
#include "console/utf8.hpp"

namespace console {
namespace {

// A host of scripted keys whose text flow reads the screen; it also notes
// which read each key was for. `echoing`: the keys come as the lines of a
// terminal in its own line mode, which shows each line with its Enter in the
// story (an answer's typed text, and the Enter of a key wait).
class FlowHost final : public testing::ScriptedHost {
 public:
  FlowHost(std::string_view script, bool echo_answers, bool terminal = false, bool echoing = false)
      : ScriptedHost(script, terminal), flow(echo_answers), echoing_(echoing) {}

  Key ReadKey(const Read& read) override {
    reads.push_back(read.kind);
    if (echoing_) {  // what has been read is on the terminal before the key is typed
      story_ += flow.text();
      flow.text().clear();
    }
    const Key key = ScriptedHost::ReadKey(read);
    if (echoing_) Echo(key);
    return key;
  }
  void ShowLast(const Screen& screen, CursorShape cursor) override {
    ScriptedHost::ShowLast(screen, cursor);
    flow.Show(screen, cursor);
  }
  void Pause(const Screen& screen) override { flow.Show(screen, CursorShape::kHidden); }

  // Everything read, the line left open ended.
  std::string Story() {
    flow.Finish();
    return story_ + flow.text();
  }

  TextFlowListener flow;
  std::vector<ReadKind> reads;

 private:
  void Echo(const Key& key) {
    if (reads.back() == ReadKind::kKeyWait || reads.back() == ReadKind::kReportKey) {
      story_ += '\n';
      flow.KeyLineRead(/*empty=*/true);
    } else if (key.kind == KeyKind::kEnter) {
      story_ += typed_ + '\n';
      typed_.clear();
    } else if (key.kind == KeyKind::kCharacter) {
      AppendUtf8(typed_, key.ch);
    }
  }

  bool echoing_;
  std::string typed_;  // of the answer, until its Enter
  std::string story_;  // what the terminal shows, without the text not yet sent
};

struct FlowRun {
  int status;
  std::string text;
};

FlowRun Read(const std::function<void(Console&)>& program, std::string_view keys = "",
             bool echo_answers = true) {
  FlowHost host(keys, echo_answers);
  const int status = RunOnDevices(host, "TEST", program, &host.flow);
  return {status, host.Story()};
}

std::string Blanks(int n) {
  // Text placed at column n is expected behind n - 1 blanks: column 30 gives Blanks(29).
  return std::string(static_cast<std::size_t>(n), ' ');
}

// The mark of an item or ability name: at r,c in 11 on 5, then the colours.
void Mark(Console& c, int row, int column, std::string_view name) {
  // The colour goes back to 7 on 0 afterwards, so later text in the same program is not written in
  // the mark's colours. The cursor is left at the start of the row below the name.
  c.PlaceCursor(row, column);
  c.SetColour(11, 5);
  c.WriteLine(name);
  c.SetColour(7, 0);
}

struct FlowCase {
  const char* name;
  std::function<void(Console&)> program;
  std::string keys;
  std::string text;
};

class Screens : public ::testing::TestWithParam<FlowCase> {};

TEST_P(Screens, ReadAsLines) {
  const FlowCase& c = GetParam();
  EXPECT_EQ(Read(c.program, c.keys).text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    TextFlow, Screens,
    ::testing::Values(
        FlowCase{"APlacedNameReadsInItsSentence",
                 [](Console& c) {
                   c.WriteLine("Junge, dafür schenke ich dir meine      !");
                   c.WriteLine("Und dann gehst du.");
                   Mark(c, 1, 36, "Karte");
                   c.WaitKeys(1);
                 },
                 "kk", "Junge, dafür schenke ich dir meine Karte!\nUnd dann gehst du.\n"},
        FlowCase{"RowsGoOutInRowOrderWithTheirColumns",
                 [](Console& c) {
                   c.PlaceCursor(20, 30);
                   c.WriteLine("unten");
                   c.PlaceCursor(2, 1);
                   c.WriteLine("oben");
                   c.PlaceCursor(3, 1);
                   c.WriteLine("darunter");
                   c.WaitKeys(1);
                 },
                 "kk", "oben\ndarunter\n\n" + Blanks(29) + "unten\n"},
        FlowCase{"ARewrittenRowGoesOutAgainAsItThenReads",
                 [](Console& c) {
                   c.PlaceCursor(13, 35);
                   c.WriteLine("zuende");
                   c.WaitKeys(1);
                   c.PlaceCursor(13, 35);
                   c.WriteLine("  E");
                   c.PlaceCursor(14, 37);
                   c.WriteLine("====");
                   c.WaitKeys(1);
                 },
                 "kk", Blanks(34) + "zuende\n" + Blanks(36) + "Ende\n" + Blanks(36) + "====\n"},
        FlowCase{"ARowThatGrewAtItsEndSendsOnlyWhatWasAddedAtItsColumn",
                 [](Console& c) {
                   c.PlaceCursor(17, 1);
                   c.WriteLine("Ich weiß...");
                   c.WaitKeys(1);
                   c.PlaceCursor(17, 13);
                   c.WriteLine("das ist meine Schuld...");
                   c.WaitKeys(1);
                 },
                 "kk", "Ich weiß...\n" + Blanks(12) + "das ist meine Schuld...\n"},
        FlowCase{"AChangeOfColourAloneIsNoChange",
                 [](Console& c) {
                   c.WriteLine("====");
                   c.WaitKeys(1);
                   c.SetColour(1, 0);
                   c.PlaceCursor(1, 1);
                   c.WriteLine("====");
                   c.WaitKeys(1);
                 },
                 "kk", "====\n"},
        FlowCase{"CellsInTheColourOfTheirBackgroundAreBlanks",
                 [](Console& c) {
                   c.SetColour(0, 0);
                   c.WriteLine("Wenn du diesen Text lesen kannst, stimmt etwas nicht.");
                   c.SetColour(7, 0);
                   c.WriteLine("Sichtbar");
                   c.SetColour(9, 1);  // light blue on blue shows
                   c.WriteLine("blau");
                   c.SetColour(17, 1);  // blinking blue on blue does not
                   c.PlaceCursor(3, 6);
                   c.WriteLine("weg");
                   c.WaitKeys(1);
                 },
                 "kk", "Sichtbar\nblau\n"},
        FlowCase{"RowsAreReadBeforeTheyScrollOutOfTheWindow",
                 [](Console& c) {
                   for (int i = 1; i <= 30; ++i) c.WriteLine("Zeile " + std::to_string(i));
                   c.WaitKeys(1);
                 },
                 "kk",
                 [] {
                   std::string all;
                   for (int i = 1; i <= 30; ++i) all += "Zeile " + std::to_string(i) + "\n";
                   return all;
                 }()},
        FlowCase{"AnEmptyRowThatScrollsAwayStillSeparates",
                 [](Console& c) {
                   c.WriteLine("oben");
                   for (int i = 0; i < 30; ++i) c.WriteLine();
                   c.WriteLine("unten");
                   c.WaitKeys(1);
                 },
                 "kk", "oben\n\nunten\n"},
        FlowCase{"EmptyRowsBetweenTwoRowsAreOneEmptyLine",
                 [](Console& c) {
                   c.WriteLine("eins");
                   c.WriteLine("zwei");
                   c.WriteLine();
                   c.WriteLine("drei");
                   c.WriteLine();
                   c.WriteLine();
                   c.WriteLine();
                   c.WriteLine("vier");
                   c.WaitKeys(1);
                 },
                 "kk", "eins\nzwei\n\ndrei\n\nvier\n"},
        FlowCase{"AClearBeginsANewScreenAfterOneEmptyLine",
                 [](Console& c) {
                   c.ClearScreen();
                   c.WriteLine("erste");
                   c.WriteLine();
                   c.ClearScreen();
                   c.ClearScreen();
                   c.PlaceCursor(5, 1);
                   c.WriteLine("zweite");
                   c.WaitKeys(1);
                 },
                 "kk", "erste\n\nzweite\n"},
        FlowCase{"TheSameRowsAfterAClearAreNotReadAgain",
                 [](Console& c) {
                   c.WriteLine("eins");
                   c.WriteLine("zwei");
                   c.WaitKeys(1);
                   c.ClearScreen();
                   c.SetColour(14);  // a colour alone is no change
                   c.WriteLine("eins");
                   c.WriteLine("zwei");
                   c.WriteLine();
                   c.WriteLine("drei");
                   c.WaitKeys(1);
                 },
                 "kk", "eins\nzwei\n\ndrei\n"},
        FlowCase{"AClearThatChangesARowBeginsANewScreenWithoutTheRowsThatStayed",
                 [](Console& c) {
                   c.WriteLine("eins");
                   c.WriteLine("zwei");
                   c.WaitKeys(1);
                   c.ClearScreen();
                   c.WriteLine("eins");
                   c.WriteLine("vier");
                   c.WaitKeys(1);
                 },
                 "kk", "eins\nzwei\n\nvier\n"},
        FlowCase{"ARowReadBeforeAClearIsReadAgainWhenItComesBack",
                 [](Console& c) {
                   c.WriteLine("eins");
                   c.WaitKeys(1);
                   c.ClearScreen();
                   c.WriteLine("zwei");
                   c.ClearScreen();  // "zwei" was on the screen, and is read
                   c.WriteLine("eins");
                   c.WaitKeys(1);
                 },
                 "kk", "eins\n\nzwei\n\neins\n"},
        FlowCase{"AnAnswerFollowsItsPromptAndTwoBlanksMakeOneEmptyLine",
                 [](Console& c) {
                   c.WriteLine("Was tust du?");
                   c.AskLine();
                   c.WriteLine();
                   c.WriteLine();
                   c.WriteLine("weiter");
                   c.WaitKeys(1);
                 },
                 "ja\n", "Was tust du?\n? ja\n\nweiter\n"},
        FlowCase{"TheLaunchersRefusedAnswerHasAnEmptyRowBeforeRedo",
                 [](Console& c) { c.AskLine(AfterAnswer::kNewLine); }, "1,2\n1\n",
                 "? 1,2\n\nRedo from start\n? 1\n"},
        FlowCase{"TheGamesRefusedAnswerHasNone", [](Console& c) { c.AskLine(); }, "1,2\n1\n",
                 "? 1,2\nRedo from start\n? 1\n"},
        FlowCase{"AnAskAgainOnItsUnchangedRowIsANewLineWithItsPrompt",
                 [](Console& c) {
                   c.WriteLine("Menü");
                   for (int ask = 0; ask < 3; ++ask) {
                     c.ClearScreen();
                     c.WriteLine("Menü");
                     c.AskLine();
                   }
                 },
                 "\n7\n6\n", "Menü\n? \n? 7\n\n? 6\n"},
        FlowCase{"ABreakKeepsTheTypedTextBeforeItsReport", [](Console& c) { c.AskLine(); },
                 "b{Break}", "? b*Break*\n"},
        FlowCase{"AReportIsReadInCellsThatHideIt",
                 [](Console& c) {
                   c.SetColour(0, 0);
                   c.ClearScreen();
                   c.SetColour(10);
                   c.WriteLine("Was tust du?");
                   c.AskLine();
                 },
                 "x{Break}", "Was tust du?\n? x*Break*\n"},
        FlowCase{"AnAnswerThatNeverCameEndsItsLine",
                 [](Console& c) {
                   c.WriteLine("Frage");
                   c.AskLine();
                 },
                 "", "Frage\n? \n"},
        FlowCase{"AFatalReportIsARowOfItsOwn",
                 [](Console& c) {
                   c.WriteLine("vorher");
                   c.SetColour(32);
                 },
                 "kk",
                 "vorher\n\nIllegal function call in line 0 of module TEST at address "
                 "4C92:002A\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// At a terminal whose own echo shows the typed line, Enter has ended it there.
TEST(TextFlow, WithoutEchoTheTerminalShowsTheAnswer) {
  EXPECT_EQ(Read(
                [](Console& c) {
                  // Neither "ja" nor its line break comes into the text, as both belong to the
                  // terminal's echo. The WriteLine after the answer must not add a second break,
                  // so "weiter" follows the prompt directly in the expected text.
                  c.AskLine();
                  c.WriteLine();
                  c.WriteLine("weiter");
                  c.WaitKeys(1);
                },
                "ja\n", /*echo_answers=*/false)
                .text,
            "? weiter\n");
  // A break then goes on below the typed text, at the report's column.
  EXPECT_EQ(Read([](Console& c) { c.AskLine(); }, "b{Break}", /*echo_answers=*/false).text,
            "? \n  b*Break*\n");
}

// A terminal in its own line mode shows every line typed, with its Enter: at
// a key wait too, which ends the line that the story left open for it. The
// story on that terminal reads as the transcript of the same keys in a file,
// but where two key waits see the same screen: the terminal shows the second
// Enter too.
TEST(TextFlow, AtATerminalItsEchoOfEveryLineCounts) {
  const auto program = [](Console& c) {
    c.WriteLine("eins");
    c.WaitKeys(1);
    c.WriteLine("zwei");  // the row below, no empty line between
    c.WriteLine();
    c.WriteLine("drei");
    c.WaitKeys(2);  // the second Enter shows as the empty line before "vier"
    c.WriteLine();
    c.WriteLine("vier");
    c.WaitKeys(1);
    c.WaitKeys(1);  // nothing new between two key waits
    c.WriteLine("fünf");
    c.AskLine();
    c.WriteLine();
    c.WriteLine();
    c.WriteLine("sechs");
    c.WaitKeys(1);
  };
  const std::string keys = "kkkkkja\nk";
  const std::string in_a_file = Read(program, keys).text;
  EXPECT_EQ(in_a_file, "eins\nzwei\n\ndrei\n\nvier\nfünf\n? ja\n\nsechs\n");
  FlowHost terminal(keys, /*echo_answers=*/false, /*terminal=*/false, /*echoing=*/true);
  RunOnDevices(terminal, "TEST", program, &terminal.flow);
  EXPECT_EQ(terminal.Story(), "eins\nzwei\n\ndrei\n\nvier\n\nfünf\n? ja\n\nsechs\n");
}

TEST(TextFlow, AnAnswerThatScrollsTheWindowIsReadOnce) {
  const std::string long_answer(100, 'x');
  const FlowRun run = Read(
      [](Console& c) {
        // The end of the 24th line has already scrolled once, so the prompt stands on row 24. With
        // its 100 characters it takes 102 cells, wraps after 80 and scrolls again while being
        // typed; the text must still hold it once and as one unbroken line.
        for (int i = 1; i <= 24; ++i) c.WriteLine("Zeile " + std::to_string(i));
        c.AskLine();
        c.WriteLine();
        c.WriteLine("danach");
        c.WaitKeys(1);
      },
      long_answer + "\n");
  std::string expected;
  for (int i = 1; i <= 24; ++i) expected += "Zeile " + std::to_string(i) + "\n";
  EXPECT_EQ(run.text, expected + "? " + long_answer + "\ndanach\n");
}

// Every read tells the host what it is for.
TEST(TextFlow, TheHostLearnsWhichReadComes) {
  FlowHost host("w{Wait}ja\n{Break}{Wait}x", /*echo_answers=*/true, /*terminal=*/true);
  RunOnDevices(
      host, "TEST",
      [](Console& c) {
        c.WaitKeys(1);
        c.AskLine();
        c.WriteLine();
        c.AskLine();
      },
      &host.flow);
  const std::vector<ReadKind> expected = {ReadKind::kKeyWait,   ReadKind::kAskStart,
                                          ReadKind::kAnswerKey, ReadKind::kAnswerKey,
                                          ReadKind::kAskStart,  ReadKind::kReportKey};
  EXPECT_EQ(host.reads, expected);
  EXPECT_EQ(host.Story(), "? ja\n? *Break*\nHit any key to return to system\n");
}

TEST(TextFlow, DecorationIsNothingToReadOut) {
  // A single letter or digit makes a line worth reading, as "2 ===" shows. Bytes outside ASCII
  // can't decide it alone, since box characters are decoration and "Ä" is not. A lone "?" is the
  // prompt and an empty line separates, so neither counts as decoration.
  const struct {
    const char* line;
    bool decoration;
  } cases[] = {
      {"~~~~~~~~", true},         {"    ====", true},  {"*         *", true},
      {"╔═══════╗", true},        {"║       ║", true}, {"...", true},
      {"     Ende", false},       {"?", false},        {"*Break*", false},
      {"* Du bist tot *", false}, {"? Karte", false},  {"", false},
      {"2 ===", false},           {"Ärger", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsDecoration(c.line), c.decoration) << c.line;
}

}  // namespace
}  // namespace console
