// The title menu: its layout, which answers lead where, the start of the
// game and the farewell.
#include <gtest/gtest.h>

#include <string>

#include "console/cp850.hpp"
#include "launcher_run.hpp"

namespace launcher {
namespace {

using testing::Attr;
using testing::kIntroKeys;
using testing::LooksTheSame;
using testing::PlayLauncher;

// Plain ASCII, so its size in bytes is also its width in columns. The cases of MenuAnswers keep
// pointers into it, so it has to be defined before them and never change.
const std::string kTitle =
    "                               Der Schluchtretter                 [Version 1.A5]";
const std::string kTitleTildes = "                               ~~~~~~~~~~~~~~~~~~";
const std::string kColourWarning =
    "(Wenn du diesen Text lesen kannst, dann stimmt deine Farbdarstellung nicht.)";

// Every screen once, each with exactly its keys, then the farewell.
const std::string kEveryScreen = kIntroKeys + "2\n" + std::string(18, 'x') + "3\n" +
                                 std::string(4, 'x') + "4\n" + std::string(3, 'x') + "5\n" +
                                 std::string(17, 'x') + "6\n" + "xy";

// The menu asks once after the introduction and once more after each of the screens 2 to 5, which
// makes five asks; the answer 6 leads to the farewell and not back.
TEST(Launcher, EveryLineTakesOneRowInCodePage850) {
  const auto run = PlayLauncher(kEveryScreen);
  ASSERT_TRUE(run.EndedNormally());
  ASSERT_EQ(run.AskCount(), 5u);
  for (const auto& line : run.lines) {
    EXPECT_FALSE(line.needed_new_row) << line.text;
    EXPECT_TRUE(console::Utf8ToCp850(line.text).has_value()) << line.text;
  }
}

TEST(LauncherIntro, TheTestersNamesStandInOneColumnUnderTheFirst) {
  const auto run = PlayLauncher(kIntroKeys);
  // The last of the six waits of the introduction, counted from 0.
  const auto& credits = run.Wait(5);
  // A blank just before the column and a character in it show that each name begins exactly there:
  // rows 9 to 12 at column 37, rows 14 and 15 at column 34.
  const struct { int first_row, last_row, column; } columns[] = {{9, 12, 37}, {14, 15, 34}};
  for (const auto& names : columns) {
    for (int row = names.first_row; row <= names.last_row; ++row) {
      EXPECT_EQ(credits.Text(row, names.column - 1, 1), " ") << credits.Row(row);
      EXPECT_NE(credits.Text(row, names.column, 1), " ") << credits.Row(row);
    }
  }
  EXPECT_EQ(credits.Row(13), "");
}

TEST(TitleMenu, TitleTildesInvisibleWarningAndChoicesStandWhereTheyBelong) {
  const auto run = PlayLauncher(kIntroKeys);
  ASSERT_EQ(run.AskCount(), 1u);
  const auto& menu = run.Ask(0);
  // The check of row 2 below means something only for a title that fills its row exactly; a
  // shorter one would never wrap.
  ASSERT_EQ(kTitle.size(), 80u);
  EXPECT_EQ(menu.Row(1), kTitle);
  EXPECT_EQ(menu.Row(2), kTitleTildes) << "the 80-character title took two rows";
  EXPECT_EQ(menu.Row(5), kColourWarning);
  // The text is there but black on black. Every column is checked, as a single cell in another
  // colour would show a letter of it.
  for (int column = 1; column <= static_cast<int>(kColourWarning.size()); ++column) {
    ASSERT_EQ(menu.Attr(5, column), Attr(0, 0)) << "visible at column " << column;
  }
  EXPECT_EQ(menu.Row(6), "1> Werde ein Held! (oder auch nicht)");
  EXPECT_EQ(menu.Attr(6, 1), Attr(6, 0));
  EXPECT_EQ(menu.Row(16), "6> Raus hier!");
  EXPECT_EQ(menu.Row(17), "");
  EXPECT_EQ(menu.Row(18), "?");
  // The question mark and the blank after it take columns 1 and 2, so the answer begins in column
  // 3.
  EXPECT_EQ(menu.At(), (console::Cursor{18, 3}));
}

// Where one answer leads: to the game, or to the first screen of a scene.
struct MenuCase {
  const char* answer;
  bool starts_game;
  // Not compared where the game starts, so those cases leave it empty.
  const char* next_first_row;  // row 1 at the next read after the answer
};

class MenuAnswers : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuAnswers, LeadWhereTheMenuSays) {
  const MenuCase& c = GetParam();
  const auto run = PlayLauncher(kIntroKeys + c.answer + "\n");
  EXPECT_EQ(run.game_starts, c.starts_game ? 1 : 0);
  // Each key of the answer and its Enter are one read.
  const std::size_t after_answer = kIntroKeys.size() + std::string(c.answer).size() + 1;
  // The answer \"1\" with its quotes takes three keys and an Enter, so 6 + 3 + 1 = 10 reads; an
  // eleventh would be a key wait between the menu and the game.
  if (c.starts_game) {
    EXPECT_EQ(run.reads.size(), after_answer) << "something waited before the game";
    return;
  }
  // Guards the index below: a launcher that ended right after the answer would have no next read.
  ASSERT_GT(run.reads.size(), after_answer);
  const auto& next = run.reads[after_answer];
  EXPECT_EQ(next.Row(1), c.next_first_row);
  // An answer the menu does not know leads straight to the next ask, and the menu must then look
  // untouched. The screens behind 2 to 6 begin with a key wait and skip this comparison.
  if (next.kind == console::ReadKind::kAskStart) {
    EXPECT_TRUE(LooksTheSame(next.screen, run.Ask(0).screen)) << "not the menu as before";
  }
}

// Blanks around the 1 and quotes about it still start the game, while "01" and "1." do not, so the
// answer is not compared by its value as a number. An empty answer shows the menu again like any
// unknown one.
INSTANTIATE_TEST_SUITE_P(
    TitleMenu, MenuAnswers,
    ::testing::Values(MenuCase{"1", true, ""}, MenuCase{" 1", true, ""}, MenuCase{"1 ", true, ""},
                      MenuCase{"\"1\"", true, ""}, MenuCase{"01", false, kTitle.c_str()},
                      MenuCase{"1.", false, kTitle.c_str()},
                      MenuCase{"eins", false, kTitle.c_str()}, MenuCase{"", false, kTitle.c_str()},
                      MenuCase{"7", false, kTitle.c_str()},
                      MenuCase{"2", false,
                               "In der Welt von Brimholt wirst du dich auf 5 Grundbefehle "
                               "einstellen müssen:"},
                      MenuCase{"3", false,
                               "Vor etwa einer Million Jahren wurde Brimholt von Dinosauriern "
                               "beherrscht."},
                      MenuCase{"4", false,
                               "Du kannst dich an fast nichts mehr erinnern, so als hättest du "
                               "Amnesie."},
                      MenuCase{"5", false, "IN DEN HAUPTROLLEN:"},
                      MenuCase{"6", false,
                               "Feigling! Komm gefälligst zurück und rette diese Hinterwäldler"}));

TEST(GameStart, HandsOverWithTheMenuAndTheAnswerStillOnTheScreen) {
  const auto run = PlayLauncher(kIntroKeys + "1\n");
  ASSERT_EQ(run.game_starts, 1);
  const auto& menu = run.Ask(0).screen;
  const auto& handed_over = run.screen_at_start;
  // Rows 1 to 17 must be as they were at the ask; row 18 is checked apart, because the answer was
  // typed into it after that picture was taken.
  for (int row = 1; row <= 17; ++row) EXPECT_EQ(handed_over.RowText(row), menu.RowText(row));
  EXPECT_EQ(handed_over.RowText(18), "? 1");
  EXPECT_EQ(handed_over.RowText(19), "");
  EXPECT_EQ(handed_over.cursor, (console::Cursor{19, 1})) << "the launcher's ask ends its row";
}

TEST(LauncherQuit, TheFarewellStaysAfterItsSecondKeyAndTheLauncherEndsWithStatusZero) {
  // With one key the run stops for want of input and not by the launcher's own end, which shows
  // that the farewell waits a second time.
  const auto one_key = PlayLauncher(kIntroKeys + "6\n" + "x");
  EXPECT_EQ(one_key.reason, console::ExitReason::kEndOfInput);

  const auto run = PlayLauncher(kIntroKeys + "6\n" + "xy");
  EXPECT_TRUE(run.EndedNormally());
  // Both keys were taken, so the launcher did not end with one still waiting.
  EXPECT_EQ(run.keys_left, 0u);
  EXPECT_EQ(run.final_screen.RowText(2), "vor dem sicheren Untergang!!");
  EXPECT_EQ(run.final_screen.RowText(4),
            "                           (`´) Aber ein bißchen plötzlich!");
  EXPECT_EQ(run.final_screen.At(4, 28).attr, Attr(4, 0));
}

}  // namespace
}  // namespace launcher
