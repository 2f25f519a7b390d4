// The four information screens: how many keys each takes before the menu is
// back, and the page of the colour legend that scrolls.
#include <gtest/gtest.h>

#include <string>

#include "launcher_run.hpp"

namespace launcher {
namespace {

using testing::Attr;
using testing::kIntroKeys;
using testing::LooksTheSame;
using testing::PlayLauncher;

struct KeyCount {
  const char* answer;
  std::size_t keys;
};

// Each case plays the launcher twice, with one key too few and with exactly enough, so a screen
// that takes more or fewer keys than its count fails one of the two runs.
class InfoScreenKeys : public ::testing::TestWithParam<KeyCount> {};

TEST_P(InfoScreenKeys, TakeTheirKeysAndThenShowTheMenuAgain) {
  const KeyCount& c = GetParam();
  const std::string choose = kIntroKeys + c.answer + "\n";

  // One key short, the only ask is the one that took the answer; a second would mean that the
  // screen gave up early.
  const auto one_short = PlayLauncher(choose + std::string(c.keys - 1, 'x'));
  EXPECT_EQ(one_short.AskCount(), 1u) << "back in the menu too early";

  const auto run = PlayLauncher(choose + std::string(c.keys, 'x'));
  // The answer is read by an ask and adds no key wait: for "2" the sum is 6 + 18 = 24.
  EXPECT_EQ(run.WaitCount(), kIntroKeys.size() + c.keys);
  ASSERT_EQ(run.AskCount(), 2u);
  EXPECT_TRUE(LooksTheSame(run.Ask(1).screen, run.Ask(0).screen))
      << "not the menu on a cleared screen";
}

INSTANTIATE_TEST_SUITE_P(TitleMenu, InfoScreenKeys,
                         ::testing::Values(KeyCount{"2", 18}, KeyCount{"3", 4}, KeyCount{"4", 3},
                                           KeyCount{"5", 17}));

// The key waits of the manual before its colour legend ends: 2 on page 1,
// the sixth of page 2.
constexpr std::size_t kLegendEnd = 2 + 5;
// The background in Attr(11, 5), which only the two letters of SO may have.
constexpr int kMagenta = 5;

TEST(ControlsScreen, TheLegendScrollsUntilSoStandsInTheGapOnRow18) {
  const auto run = PlayLauncher(kIntroKeys + "2\n" + std::string(kLegendEnd, 'x'));
  // Waits count from 0, so this is the one the script has no key left for: index 6 + 7 = 13.
  const auto& page = run.Wait(kIntroKeys.size() + kLegendEnd);

  EXPECT_EQ(page.Row(1), "");
  EXPECT_EQ(page.Row(2),
            "Texte die in helltürkis geschrieben sind UND in Klammern stehen (so wie hier)");
  EXPECT_EQ(page.Row(18), "Wörter die SO aussehen stehen für:");
  // "Wörter die " fills columns 1 to 11, so SO stands in 12 and 13 with a plain blank on either
  // side.
  EXPECT_EQ(page.Attr(18, 11), Attr(9, 0));
  EXPECT_EQ(page.Attr(18, 12), Attr(11, 5));
  EXPECT_EQ(page.Attr(18, 13), Attr(11, 5));
  EXPECT_EQ(page.Attr(18, 14), Attr(9, 0));
  for (int row = 1; row <= console::kRows; ++row) {
    for (int column = 1; column <= console::kColumns; ++column) {
      if (row == 18 && (column == 12 || column == 13)) continue;
      ASSERT_NE(console::Background(page.Attr(row, column)), kMagenta) << row << "," << column;
    }
  }
  EXPECT_EQ(page.Row(19), "");
  EXPECT_EQ(page.Row(20), "-Gegenstände oder");
  EXPECT_EQ(page.Row(23), "wobei Groß- und Kleinschreibung egal sind]");
  EXPECT_EQ(page.Row(24), "");
}

TEST(ControlsScreen, TheEightyCharacterCommentOfTheLegendTakesOneRow) {
  const auto run = PlayLauncher(kIntroKeys + "2\n" + std::string(2 + 3, 'x'));
  const auto& page = run.Wait(kIntroKeys.size() + 2 + 3);
  EXPECT_EQ(page.Row(19),
            "-Kommentare des Programmierers (Aber das kommt eigentlich auf das gleiche raus!)");
  // The text fills its row to column 80; a line break on top of the wrap would leave the cursor on
  // row 21.
  EXPECT_EQ(page.At(), (console::Cursor{20, 1}));
}

}  // namespace
}  // namespace launcher
