// The console's layout rules as the scenes count on them, run through the
// scripted keyboard.
#include "console/console.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "console/testing/harness.hpp"

namespace console {
namespace {

using testing::Attr;
using testing::Frame;
using testing::ProgramRun;
using testing::RunOptions;
using testing::RunScripted;

// Repeats one character n times, for texts whose width is what a test is about. A negative n would
// turn into a huge length in the cast and make std::string throw, so callers pass zero or more.
std::string Xs(int n, char c = 'x') {
  return std::string(static_cast<std::size_t>(n), c);
}

// Filling column 80 and ending the line must together move down one row, not two: "next" has to
// stand on row 2, with no empty row between. needed_new_row stays false because 80 characters
// written from column 1 still fit their row.
TEST(Lines, AnEightyCharacterLineTakesExactlyOneRow) {
  const ProgramRun run = RunScripted(
      [](Console& c) {
        c.ClearScreen();
        c.WriteLine(Xs(80));
        c.WriteLine("next");
        c.WaitKeys(1);
      },
      "k");
  EXPECT_EQ(run.Wait(0).Row(1), Xs(80));
  EXPECT_EQ(run.Wait(0).Row(2), "next");
  EXPECT_FALSE(run.lines[0].needed_new_row);
}

// Row 1 takes the heading, row 2 the blank, and the 13 box lines take rows 3 to 15. Each line is
// border + 78 letters + border = 80 cells, although a border is several bytes in UTF-8, so the
// width has to be counted in characters.
TEST(Lines, TheDestinationBoxFillsRowsThreeToFifteen) {
  const ProgramRun run = RunScripted(
      [](Console& c) {
        c.ClearScreen();
        c.WriteLine("Wohin soll´s denn gehen?");
        c.WriteLine();
        // A letter of its own for each line, 'a' on row 3 up to 'm' on row 15, so that a lost,
        // doubled or shifted row shows at once.
        for (int i = 0; i < 13; ++i) c.WriteLine("║" + Xs(78, static_cast<char>('a' + i)) + "║");
        c.WaitKeys(1);
      },
      "k");
  const auto& frame = run.Wait(0);
  EXPECT_EQ(frame.Row(2), "");
  for (int row = 3; row <= 15; ++row) {
    EXPECT_EQ(frame.Text(row, 2, 1), std::string(1, static_cast<char>('a' + row - 3))) << row;
  }
  EXPECT_EQ(frame.Row(16), "");
  EXPECT_EQ(frame.At(), (Cursor{16, 1}));
}

// 22 characters from column 59 end at 59 + 22 - 1 = 80, the longest text that still fits there. As
// with a full line from column 1, the row is left once, so "below" lands on row 17.
TEST(Lines, APlacedTextFillsTheRowToColumnEighty) {
  const ProgramRun run = RunScripted(
      [](Console& c) {
        c.ClearScreen();
        c.PlaceCursor(16, 59);
        c.WriteLine(Xs(22, 'y'));
        c.WriteLine("below");
        c.WaitKeys(1);
      },
      "k");
  EXPECT_EQ(run.Wait(0).Text(16, 59, 22), Xs(22, 'y'));
  EXPECT_EQ(run.Wait(0).Row(17), "below");
  EXPECT_FALSE(run.lines[0].needed_new_row);
}

// From column 70 only 80 - 70 + 1 = 11 cells are left for 20 characters. The text is not split at
// the edge: it moves whole to row 4, row 3 stays empty, and needed_new_row records the move.
TEST(Lines, ATextTooLongForTheRestOfItsRowStartsOnTheNext) {
  const ProgramRun run = RunScripted(
      [](Console& c) {
        c.ClearScreen();
        c.PlaceCursor(3, 70);
        c.WriteLine(Xs(20));
        c.WaitKeys(1);
      },
      "k");
  EXPECT_EQ(run.Wait(0).Row(3), "");
  EXPECT_EQ(run.Wait(0).Row(4), Xs(20));
  EXPECT_TRUE(run.lines[0].needed_new_row);
}

// From row 1, column 3 the blank only moves the cursor to row 2, column 1, and leaves "eins"
// whole. "Z" then replaces a single cell, turning "zwei" into "Zwei", because a line does not
// clear the rest of its row either.
TEST(Lines, ABlankPassesOverTextWithoutErasingIt) {
  const ProgramRun run = RunScripted(
      [](Console& c) {
        c.ClearScreen();
        c.WriteLine("eins");
        c.WriteLine("zwei");
        c.PlaceCursor(1, 3);
        c.WriteLine();
        c.WriteLine("Z");
        c.WaitKeys(1);
      },
      "k");
  EXPECT_EQ(run.Wait(0).Row(1), "eins");
  EXPECT_EQ(run.Wait(0).Row(2), "Zwei");
}

// Only rows 1 to 24 scroll. "Zeile i" is written on row 24, lifted to row 23 by its own line end
// and once more by each later line, so it ends on row i - 1: 24 on row 23, 2 on row 1, and 1 is
// gone.
TEST(Lines, ScrollingKeepsRow25AndGivesTheNewRowTheColourInForce) {
  const ProgramRun run = RunScripted(
      [](Console& c) {
        c.SetColour(7, 4);
        c.ClearScreen();
        c.PlaceCursor(25, 1);
        c.WriteLine("unten");  // its line end scrolls once
        // Changed only after the clear and the first scroll, so that column 40, beyond all the
        // texts, tells the two sources of colour apart: row 25 still has 7 on 4 from the clear,
        // row 24 has 14 on 1 from the last scroll.
        c.SetColour(14, 1);
        for (int i = 1; i <= 24; ++i) c.WriteLine("Zeile " + std::to_string(i));
        c.WaitKeys(1);
      },
      "k");
  const auto& frame = run.Wait(0);
  EXPECT_EQ(frame.Row(25), "unten");
  EXPECT_EQ(frame.Attr(25, 40), Attr(7, 4));
  EXPECT_EQ(frame.Row(1), "Zeile 2") << "every line was written on row 24 and scrolled up";
  EXPECT_EQ(frame.Row(23), "Zeile 24");
  EXPECT_EQ(frame.Row(24), "");
  EXPECT_EQ(frame.Attr(24, 40), Attr(14, 1));
  EXPECT_EQ(frame.At(), (Cursor{24, 1}));
}

// Row 25 is cleared too, although it never scrolls. Background 13 is expected as 13 - 8 = 5, while
// foreground 9 keeps its full value: the bright half of the palette exists for the foreground
// only.
TEST(Colours, ClearTakesTheBackgroundOfAllTwentyFiveRows) {
  struct Case {
    int fg, bg;
    Attribute expected;
  };
  for (const Case& k : std::vector<Case>{{14, 7, Attr(14, 7)}, {9, 13, Attr(9, 5)}}) {
    const ProgramRun run = RunScripted(
        [&](Console& c) {
          c.SetColour(k.fg, k.bg);
          c.ClearScreen();
          c.WaitKeys(1);
        },
        "k");
    for (int row = 1; row <= 25; ++row) {
      // ASSERT rather than EXPECT, so that a wrong clear stops at its first cell and does not
      // report up to 25 * 80 = 2000 of them.
      for (int col = 1; col <= 80; ++col) ASSERT_EQ(run.Wait(0).Attr(row, col), k.expected);
    }
  }
}

// Background 11 comes out as 11 - 8 = 3, and SetColour(18) without a background keeps that 3 for
// "b". Foreground 27 is 16 + 11: the 16 asks for blinking, so the cell holds colour 11 with
// kBlinkBit set.
TEST(Colours, AForegroundAloneKeepsTheBackgroundAndColoursApplyToLaterText) {
  const ProgramRun run = RunScripted(
      [](Console& c) {
        c.ClearScreen();
        c.SetColour(0, 11);
        c.WriteLine("a");
        c.SetColour(18);
        c.WriteLine("b");
        c.SetColour(27, 0);
        c.WriteLine("c");
        c.WaitKeys(1);
      },
      "k");
  const auto& frame = run.Wait(0);
  EXPECT_EQ(frame.Attr(1, 1), Attr(0, 3));
  EXPECT_EQ(frame.Attr(1, 2), Attr(7, 0)) << "colours change nothing already there";
  EXPECT_EQ(frame.Attr(2, 1), Attr(18, 3));
  EXPECT_EQ(frame.Attr(3, 1), Attr(11, 0) | kBlinkBit);
}

// The screen keeps the spaces as typed, "? " followed by "  Karte", while the program receives the
// answer trimmed at both ends. Since the cursor stays on row 2, the first blank merely ends that
// row and only the second one leaves row 3 empty. The last key, k, serves the key wait.
TEST(Answers, AGameAskLeavesTheCursorBehindTheAnswer) {
  const ProgramRun run = RunScripted(
      [](Console& c) {
        c.ClearScreen();
        c.WriteLine("Frage");
        const std::string answer = c.AskLine();
        c.WriteLine();
        c.WriteLine();
        c.WriteLine("Antwort: " + answer);
        c.WaitKeys(1);
      },
      "  Karte \nk");
  const auto& frame = run.Wait(0);
  EXPECT_EQ(frame.Row(2), "?   Karte");
  EXPECT_EQ(frame.Row(3), "") << "the second blank leaves exactly one empty row";
  EXPECT_EQ(frame.Row(4), "Antwort: Karte");
}

// With kNewLine the ask ends its row itself: the answer is on row 1 and the cursor is already at
// row 2, column 1, without a blank from the program.
TEST(Answers, ALauncherAskEndsItsRow) {
  const ProgramRun run = RunScripted(
      [](Console& c) {
        c.ClearScreen();
        c.AskLine(AfterAnswer::kNewLine);
        c.WaitKeys(1);
      },
      "1\nk");
  EXPECT_EQ(run.Wait(0).At(), (Cursor{2, 1}));
}

// reads holds the screen as it stood when each key was awaited, so reads[i] shows the effect of
// the keys before key i. The script has six keys: a, b, Ins, c, Enter and k.
TEST(Answers, TheEditorIsShownWhileTyping) {
  const ProgramRun run = RunScripted(
      [](Console& c) {
        c.ClearScreen();
        c.SetColour(10, 0);
        c.AskLine();
        c.WaitKeys(1);
      },
      "ab{Ins}c\nk");
  ASSERT_EQ(run.reads.size(), 6u);
  EXPECT_EQ(run.Ask(0).At(), (Cursor{1, 3}));
  EXPECT_EQ(run.Ask(0).cursor, CursorShape::kUnderline);
  // Two keys are in by now. The prompt takes columns 1 and 2, so column 4 holds the 'b', in the
  // colour set before the ask. One read later Ins has switched to insert mode, shown by the block
  // cursor.
  EXPECT_EQ(run.reads[2].Row(1), "? ab");
  EXPECT_EQ(run.reads[2].Attr(1, 4), Attr(10, 0));
  EXPECT_EQ(run.reads[3].cursor, CursorShape::kBlock);
  EXPECT_EQ(run.Wait(0).cursor, CursorShape::kHidden);
  // "? abc" is five characters, so the cursor rests at column 6. During a key wait it is hidden,
  // not moved.
  EXPECT_EQ(run.Wait(0).At(), (Cursor{1, 6}));
}

// Escape empties the answer but not the prompt, and typing goes on in the same ask: the five
// letters of "Hallo" must be gone from the screen as well as from the answer.
TEST(Answers, EscapeErasesTheAnswerFromTheScreen) {
  const ProgramRun run = RunScripted(
      [](Console& c) {
        c.ClearScreen();
        c.AskLine();
        c.WaitKeys(1);
      },
      "Hallo{Esc}B\nk");
  EXPECT_EQ(run.Wait(0).Row(1), "? B");
  EXPECT_EQ(run.answers, std::vector<std::string>{"B"});
}

// A comma makes the whole answer invalid. AskLine then asks again by itself and returns only the
// second answer, so answers has one entry although Ask(1) finds a second prompt. With kNewLine the
// refused answer also ends its row first, which puts an empty row 2 before the message on row 3.
TEST(Answers, ACommaAsksAgainOnTheNextRow) {
  struct Case {
    AfterAnswer after;
    int redo_row;
  };
  for (const Case& k : {Case{AfterAnswer::kStayOnRow, 2}, Case{AfterAnswer::kNewLine, 3}}) {
    const ProgramRun run = RunScripted(
        [&](Console& c) {
          c.ClearScreen();
          c.AskLine(k.after);
          c.WaitKeys(1);
        },
        "B,S\n B \nk");
    const auto& frame = run.Wait(0);
    EXPECT_EQ(frame.Row(1), "? B,S");
    EXPECT_EQ(frame.Row(k.redo_row - 1), k.redo_row == 3 ? "" : "? B,S");
    EXPECT_EQ(frame.Row(k.redo_row), "Redo from start");
    EXPECT_EQ(frame.Row(k.redo_row + 1), "?  B");
    EXPECT_EQ(run.answers, std::vector<std::string>{"B"});
    EXPECT_EQ(run.Ask(1).At(), (Cursor{k.redo_row + 1, 3})) << "a fresh, empty answer";
  }
}

// Trimming leaves nothing of three spaces. That is a valid answer and is not asked again.
TEST(Answers, AnEmptyLineIsTheEmptyAnswer) {
  const ProgramRun run = RunScripted([](Console& c) { c.AskLine(); }, "   \n");
  EXPECT_EQ(run.answers, std::vector<std::string>{""});
}

// An answer holds at most 255 characters. The next one is refused with a single beep, but the ask
// goes on and Enter still delivers the 255.
TEST(Answers, The256thCharacterBeepsAndIsNotTaken) {
  const ProgramRun run = RunScripted([](Console& c) { c.AskLine(); }, Xs(256) + "\n");
  EXPECT_EQ(run.beeps, 1);
  EXPECT_EQ(run.answers, std::vector<std::string>{Xs(255)});
}

// The prompt and 78 characters fill row 24 exactly, which does not scroll yet. The 'y' is the
// first character beyond it: the window moves up one row, the full row becomes row 23, and "yz"
// starts row 24 at column 1.
TEST(Answers, ALongAnswerWrapsAndScrollsTheWindow) {
  const ProgramRun run = RunScripted(
      [](Console& c) {
        c.ClearScreen();
        c.WriteLine("oben");
        c.PlaceCursor(24, 1);
        c.AskLine();
        c.WaitKeys(1);
      },
      Xs(78) + "yz\nk");
  const auto& frame = run.Wait(0);
  EXPECT_EQ(frame.Row(23), "? " + Xs(78));
  EXPECT_EQ(frame.Row(24), "yz");
  EXPECT_EQ(frame.At(), (Cursor{24, 3}));
  EXPECT_EQ(frame.Row(1), "") << "row 1 scrolled away";
}

// No blank stands between the ask and the line here. The answer ends at column 80, so "danach" has
// no room behind it and must start on row 2, neither overwriting the answer nor leaving a row
// empty.
TEST(Answers, ALineAfterAnAnswerToTheRowEndStartsOnTheNextRow) {
  const ProgramRun run = RunScripted(
      [](Console& c) {
        c.ClearScreen();
        c.AskLine();
        c.WriteLine("danach");
        c.WaitKeys(1);
      },
      Xs(78) + "\nk");
  EXPECT_EQ(run.reads.back().Row(1), "? " + Xs(78));
  EXPECT_EQ(run.reads.back().Row(2), "danach");
}

// Answers that end exactly at column 80. While typing, the cursor is shown
// at column 1 of the next row, and only a character beyond row 24 scrolls;
// after Enter the cursor waits at column 81 of the answer row, so that one
// line end leaves that row. The program after the ask: a key wait, a blank
// and a line.
TEST(Answers, AnAnswerToColumn80EndsOnItsOwnRow) {
  struct Case {
    const char* name;
    AfterAnswer after;
    int row;             // of the ask
    std::string keys;    // the first answer's keys (plain text), Enter, the rest
    std::string answer;  // as the program receives it
    Cursor after_enter;  // the console's cursor at the key wait
    std::vector<std::pair<int, std::string>> rows;  // at the end
  };
  const std::string x76 = Xs(76);
  // Every first answer is 78 characters long, which with the two of the prompt makes 80; "B," +
  // x76, for example, is 2 + 76. Padding with spaces gives full rows whose trimmed answer is still
  // short.
  const std::vector<Case> cases = {
      {"game",
       AfterAnswer::kStayOnRow,
       18,
       "B" + Xs(77, ' ') + "\n",
       "B",
       {18, 81},
       {{18, "? B"}, {19, "danach"}}},
      {"game, redo",
       AfterAnswer::kStayOnRow,
       20,
       "B," + x76 + "\nB\n",
       "B",
       {22, 4},
       {{20, "? B," + x76}, {21, "Redo from start"}, {22, "? B"}, {23, "danach"}}},
      {"launcher",
       AfterAnswer::kNewLine,
       18,
       Xs(77, ' ') + "1\n",
       "1",
       {19, 1},
       {{18, "? " + Xs(77, ' ') + "1"}, {19, ""}, {20, "danach"}}},
      {"launcher, redo",
       AfterAnswer::kNewLine,
       18,
       Xs(75, ' ') + "1,2\n1\n",
       "1",
       {22, 1},
       {{18, "? " + Xs(75, ' ') + "1,2"},
        {19, ""},
        {20, "Redo from start"},
        {21, "? 1"},
        {22, ""},
        {23, "danach"}}},
      // The window scrolls only at Enter, for the blank and the line.
      {"game, row 24",
       AfterAnswer::kStayOnRow,
       24,
       "B" + Xs(77, ' ') + "\n",
       "B",
       {24, 81},
       {{1, ""}, {22, "? B"}, {23, "danach"}, {24, ""}, {25, ""}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const ProgramRun run = RunScripted(
        [&](Console& c) {
          c.ClearScreen();
          c.WriteLine("oben");
          c.PlaceCursor(k.row, 1);
          c.AskLine(k.after);
          // This first wait catches the cursor right after Enter, before the program writes
          // anything; the second one, below, shows the finished rows.
          c.WaitKeys(1);
          c.WriteLine();
          c.WriteLine("danach");
          c.WaitKeys(1);
        },
        k.keys + "kk");
    EXPECT_EQ(run.answers, std::vector<std::string>{k.answer});
    // One plain character is one key, so the position of the first Enter in the string is also the
    // index of the read that shows the complete answer before Enter. A key written in braces would
    // break this count.
    const std::size_t typed_keys = k.keys.find('\n');
    ASSERT_GT(run.reads.size(), typed_keys);
    const Frame& typed = run.reads[typed_keys];
    EXPECT_EQ(typed.Row(1), "oben") << "scrolled while typing";
    EXPECT_EQ(typed.Text(k.row, 1, 80), "? " + k.keys.substr(0, typed_keys));
    // For the ask on row 24 this is row 25: the cursor may be shown there, below the scrolling
    // window, while "oben" on row 1 proves that nothing has moved.
    EXPECT_EQ(typed.At(), (Cursor{k.row + 1, 1})) << "shown at column 1 of the next row";
    EXPECT_EQ(run.Wait(0).At(), k.after_enter);
    for (const auto& [row, text] : k.rows) EXPECT_EQ(run.Wait(1).Row(row), text) << row;
  }
}

// The waits ask for 2 + 1 + 2 + 2 = 7 keys, and the script supplies exactly seven. Ctrl+C and
// Break count as plain keys here; they end a program only while it reads an answer. WaitCount
// counts the keys awaited, not the four calls.
TEST(Keys, AKeyWaitCountsEveryKeyAndUsesTypeAhead) {
  const ProgramRun run = RunScripted(
      [](Console& c) {
        c.ClearScreen();
        c.WaitKeys(2);
        c.WaitKeys(1);
        c.WaitKeys(2);
        c.WaitKeys(2);
        c.EndProgram();
      },
      "{Esc}\n{F1}{Ctrl+C}{Break}{Up}{Alt+q}");
  EXPECT_TRUE(run.EndedNormally());
  EXPECT_EQ(run.keys_left, 0u);
  EXPECT_EQ(run.WaitCount(), 7u);
}

// The third key never comes. The run must then end with its own reason and status, neither hanging
// nor looking like a normal end.
TEST(Keys, ARunOutOfKeysEndsCleanly) {
  const ProgramRun run = RunScripted([](Console& c) { c.WaitKeys(3); }, "ab");
  EXPECT_EQ(run.reason, ExitReason::kEndOfInput);
  EXPECT_EQ(run.status, exit_status::kEndOfInput);
}

// Home moves the cursor back to column 3 to show that "*Break*" goes behind the answer wherever
// the editing position is. The five keys of "ahead" are type-ahead and get discarded, whereas the
// q behind {Wait} comes later and answers the report.
TEST(Break, WhileTypingEndsTheProgramWithTheReport) {
  for (const char* key : {"{Ctrl+C}", "{Break}"}) {
    const ProgramRun run = RunScripted(
        [](Console& c) {
          c.SetColour(10, 1);
          c.ClearScreen();
          c.SetColour(14, 0);
          c.WriteLine("Frage");
          c.AskLine();
        },
        std::string("Ka{Home}") + key + "ahead{Wait}q", {.terminal = true});
    EXPECT_EQ(run.reason, ExitReason::kBreak) << key;
    EXPECT_EQ(run.status, exit_status::kBreak);
    EXPECT_EQ(run.final_screen.RowText(2), "? Ka*Break*") << "after the answer, not the cursor";
    EXPECT_EQ(run.final_screen.RowText(3), "Hit any key to return to system");
    // 10 on 1 is the colour of the clear, not the 14 on 0 in force at the break.
    EXPECT_EQ(run.final_screen.At(3, 1).attr, Attr(10, 1)) << "report keeps the cells' colours";
    EXPECT_EQ(run.keys_discarded, 5u) << "the type-ahead is thrown away";
    EXPECT_EQ(run.keys_left, 0u) << "one key was awaited";
    EXPECT_EQ(run.final_screen.cursor, (Cursor{4, 1}));
    EXPECT_EQ(run.final_cursor, CursorShape::kOriginal);
  }
}

// The answer fills row 24, and the editing position is not at its end:
// "*Break*" follows the answer on the next row, scrolling as any character
// written behind column 80, and the report follows below it.
TEST(Break, AfterAFullRow24TheReportScrollsTheWindow) {
  // Left goes back onto the last x and Ins makes y push it aside, so the answer is 76 x, y, x: 78
  // characters, a full row. Three scrolls follow, for "*Break*", for its line end and for the
  // report's line end, which lifts the answer from row 24 to row 21.
  const ProgramRun run = RunScripted(
      [](Console& c) {
        c.ClearScreen();
        c.PlaceCursor(24, 1);
        c.AskLine();
      },
      Xs(77) + "{Left}{Ins}y{Ctrl+C}{Wait}q", {.terminal = true});
  EXPECT_EQ(run.reason, ExitReason::kBreak);
  const Screen& s = run.final_screen;
  EXPECT_EQ(s.RowText(21), "? " + Xs(76) + "yx");
  EXPECT_EQ(s.RowText(22), "*Break*");
  EXPECT_EQ(s.RowText(23), "Hit any key to return to system");
  EXPECT_EQ(s.RowText(24), "");
  EXPECT_EQ(s.RowText(25), "") << "nothing goes below the text window";
  EXPECT_EQ(s.cursor, (Cursor{24, 1}));
}

// Without the terminal option the program ends right after "*Break*": no request for a key on row
// 2, and the q stays unread.
TEST(Break, WithoutAPlayerThereIsNoKeyToWaitFor) {
  const ProgramRun run = RunScripted([](Console& c) { c.AskLine(); }, "ab{Ctrl+C}{Wait}q");
  EXPECT_EQ(run.reason, ExitReason::kBreak);
  EXPECT_EQ(run.final_screen.RowText(1), "? ab*Break*");
  EXPECT_EQ(run.final_screen.RowText(2), "");
  EXPECT_EQ(run.keys_left, 1u);
}

// Only the address may vary, as two groups of four upper-case hex digits; the rest of the line is
// matched literally. The cursor was on row 2 after "Menü", and the report comes one row below it,
// on row 3.
TEST(Fatal, TheReportLineHasItsExactForm) {
  const ProgramRun run = RunScripted(
      [](Console& c) {
        c.ClearScreen();
        c.WriteLine("Menü");
        c.FatalStop("File not found", 290, "BRIMHOLT");
      },
      "{Wait}x", {.terminal = true});
  EXPECT_EQ(run.reason, ExitReason::kFatal);
  EXPECT_EQ(run.status, 255);
  const std::string report = run.final_screen.RowText(3);
  EXPECT_TRUE(std::regex_match(
      report, std::regex("File not found in line 290 of module BRIMHOLT at address "
                         "[0-9A-F]{4}:[0-9A-F]{4}")))
      << report;
  EXPECT_EQ(run.final_screen.RowText(4), "");
  EXPECT_EQ(run.final_screen.RowText(5), "Hit any key to return to system");
  EXPECT_EQ(run.keys_left, 0u);
}

// The status is the same 255 as on a terminal, but x is left over because nobody is asked for a
// key.
TEST(Fatal, RedirectedProgramsEndWithoutTheKeyWait) {
  const ProgramRun run =
      RunScripted([](Console& c) { c.FatalStop("File not found", 290, "BRIMHOLT"); }, "x");
  EXPECT_EQ(run.status, 255);
  EXPECT_EQ(run.keys_left, 1u);
  EXPECT_EQ(run.final_screen.RowText(3), "");
}

// Each call is just outside a limit: foreground 0 to 31, background 0 to 15, rows 1 to 25, columns
// 1 to 80. The two texts fail because one has quotation marks that are not in the code page and
// the other is not UTF-8. The report is on row 2, as the cursor starts on row 1.
TEST(Fatal, OutOfRangeValuesAreAnIllegalFunctionCall) {
  const std::vector<testing::Program> calls = {
      [](Console& c) { c.SetColour(32); },        [](Console& c) { c.SetColour(-1); },
      [](Console& c) { c.SetColour(7, 16); },     [](Console& c) { c.PlaceCursor(26, 1); },
      [](Console& c) { c.PlaceCursor(0, 1); },    [](Console& c) { c.PlaceCursor(1, 81); },
      [](Console& c) { c.WriteLine("„Hallo“"); }, [](Console& c) { c.WriteLine("\xFF"); },
  };
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const ProgramRun run = RunScripted(calls[i], "");
    EXPECT_EQ(run.status, 255) << i;
    EXPECT_NE(run.final_screen.RowText(2).find("Illegal function call in line"), std::string::npos)
        << i;
  }
  EXPECT_EQ(RunScripted([](Console& c) { c.PlaceCursor(25, 80); }, "").status, 0)
      << "row 25 is allowed";
}

// Setting black on black just before the end must not touch what is shown: "Ende" keeps 7 on 0.
// The cursor goes back to its original shape, since key waits and asks change it.
TEST(End, TheScreenStaysAndTheCursorComesBack) {
  const ProgramRun run = RunScripted(
      [](Console& c) {
        c.ClearScreen();
        c.WriteLine("Ende");
        c.SetColour(0, 0);
        c.EndProgram();
      },
      "");
  EXPECT_TRUE(run.EndedNormally());
  EXPECT_EQ(run.final_screen.RowText(1), "Ende");
  EXPECT_EQ(run.final_screen.At(1, 1).attr, Attr(7, 0));
  EXPECT_EQ(run.final_cursor, CursorShape::kOriginal);
}

}  // namespace
}  // namespace console
