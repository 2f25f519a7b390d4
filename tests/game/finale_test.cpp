// The finale and the credits: the key waits from the landing to the end of the
// program, where each screen's rows stand at each key, the speakers' colours,
// the title banner, the credit headings and the closing animation.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/scenes.hpp"
#include "game_run.hpp"

namespace game {
namespace {

using console::testing::Frame;
using testing::Attr;
using testing::ExpectEveryLineOnOneRow;
using testing::GameRun;
using testing::Keys;
using testing::PlayFrom;

constexpr std::size_t kFinaleKeys = 47;

GameRun PlayFinale(std::size_t keys = kFinaleKeys) {
  return PlayFrom(Finale, 'E', Keys(keys));
}

std::set<int> UsedRows(const Frame& frame) {
  std::set<int> rows;
  for (int row = 1; row <= 25; ++row) {
    if (!frame.Row(row).empty()) rows.insert(row);
  }
  return rows;
}

int LastUsedRow(const Frame& frame) {
  const auto rows = UsedRows(frame);
  return rows.empty() ? 0 : *rows.rbegin();
}

TEST(Finale, EndsTheProgramAfterExactlyItsKeys) {
  struct Case {
    std::size_t keys;
    bool ends;
    std::size_t left;
  };
  for (const Case& c : std::vector<Case>{
           {kFinaleKeys - 1, false, 0}, {kFinaleKeys, true, 0}, {kFinaleKeys + 1, true, 1}}) {
    const auto play = PlayFinale(c.keys);
    EXPECT_EQ(play.EndedNormally(), c.ends) << c.keys;
    EXPECT_EQ(play.Visited(GameEnd), c.ends) << c.keys;
    EXPECT_EQ(play.keys_left, c.left) << c.keys;
    EXPECT_EQ(play.AskCount(), 0u) << c.keys;
  }
  const auto play = PlayFinale();
  EXPECT_EQ(play.KeyWaitsFrom(Finale), kFinaleKeys);
  EXPECT_EQ(play.status, 0);
  EXPECT_EQ(play.CodeAt(GameEnd), 'E') << "the finale leaves the code alone";
}

TEST(Finale, EveryLineFitsOneRow) {
  const auto play = PlayFinale();
  ASSERT_FALSE(play.lines.empty());
  ExpectEveryLineOnOneRow(play);
}

// The lowest written row at every key wait shows that each key comes between
// the right beats and that no screen scrolls.
TEST(Finale, EachKeyWaitsBelowTheRightRow) {
  const std::vector<int> last_rows = {
      2,  4,  7,  11, 13,                  // the landing
      1,  3,  5,  7,  9,  11, 13, 15, 16,  // the quarrel
      1,  2,  4,  8,  9,  10, 13,          // the orcs' flight
      3,  7,                               // the feast
      2,  4,  6,  8,  11, 13,              // the mission
      1,  3,  5,  12,                      // the banner
      16,                                  // the first thanks
      12, 13, 20, 22,                      // more thanks
      20, 22,                              // the last thanks
      12,                                  // no thanks
      14,                                  // the apologies
      13, 14, 14, 14, 14,                  // the closing animation
  };
  ASSERT_EQ(last_rows.size(), kFinaleKeys);
  const auto play = PlayFinale();
  ASSERT_EQ(play.WaitCount(), kFinaleKeys);
  for (std::size_t n = 0; n < kFinaleKeys; ++n) {
    EXPECT_EQ(LastUsedRow(play.Wait(n)), last_rows[n]) << "key wait " << n;
  }
}

// Each screen at its last key: which rows hold text and which stay empty.
TEST(Finale, EachScreenFillsItsRows) {
  struct Case {
    const char* screen;
    std::size_t last_wait;
    std::set<int> rows;
  };
  const std::vector<Case> cases = {
      {"landing", 4, {1, 2, 4, 6, 7, 9, 10, 11, 13}},
      {"quarrel", 13, {1, 3, 5, 7, 9, 11, 13, 15, 16}},
      {"orcs' flight", 20, {1, 2, 4, 6, 7, 8, 9, 10, 12, 13}},
      {"feast", 22, {1, 2, 3, 5, 7}},
      {"mission", 28, {1, 2, 4, 6, 8, 10, 11, 13}},
      {"banner", 32, {1, 3, 5, 8, 9, 10, 11, 12}},
      {"first thanks", 33, {1, 3, 4, 5, 7, 9, 10, 12, 13, 15, 16}},
      {"more thanks", 37, {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22}},
      {"last thanks", 39, {1, 3, 4, 6, 7, 8, 10, 12, 14, 16, 17, 19, 20, 22}},
      {"no thanks", 40, {1, 3, 4, 6, 7, 8, 10, 12}},
      {"apologies", 41, {1, 3, 5, 6, 8, 9, 10, 12, 13, 14}},
      {"closing animation", 46, {6, 13, 14}},
  };
  const auto play = PlayFinale();
  for (const Case& c : cases) EXPECT_EQ(UsedRows(play.Wait(c.last_wait)), c.rows) << c.screen;
}

TEST(Finale, SpeakersKeepTheirColours) {
  struct Case {
    std::size_t wait;
    int row, column;
    console::Attribute attr;
    const char* who;
  };
  const std::vector<Case> cases = {
      {4, 1, 1, Attr(2, 0), "landing: the narrator"},
      {4, 4, 1, Attr(4, 0), "landing: Draco"},
      {4, 11, 1, Attr(4, 0), "landing: Draco's throat"},
      {4, 13, 6, Attr(20, 0), "landing: the blinking threat"},
      {5, 25, 80, Attr(0, 0), "quarrel: cleared in black"},
      {13, 1, 1, Attr(2, 0), "quarrel: the narrator"},
      {13, 3, 1, Attr(11, 0), "quarrel: the hero"},
      {13, 5, 1, Attr(4, 0), "quarrel: Draco"},
      {13, 7, 1, Attr(11, 0), "quarrel: the hero to the programmer"},
      {13, 9, 1, Attr(4, 0), "quarrel: Draco's ?!?!"},
      {13, 11, 1, Attr(2, 0), "quarrel: the narrator on Lyrad"},
      {13, 13, 1, Attr(11, 0), "quarrel: the hero insists"},
      {13, 16, 38, Attr(2, 0), "quarrel: the narrator takes it back"},
      {20, 13, 1, Attr(2, 0), "orcs' flight"},
      {28, 4, 1, Attr(2, 0), "mission: the first half"},
      {28, 6, 1, Attr(2, 0), "mission: the narrator"},
      {28, 8, 1, Attr(11, 0), "mission: the hero's thought"},
      {28, 10, 1, Attr(2, 0), "mission: the second half"},
      {40, 1, 1, Attr(2, 0), "credits"},
  };
  const auto play = PlayFinale();
  for (const Case& c : cases) {
    EXPECT_EQ(play.Wait(c.wait).Attr(c.row, c.column), c.attr) << c.who;
  }
}

TEST(Finale, LandingEndsInDracosBlinkingThreat) {
  const std::string threat = PlayFinale().Wait(4).Row(13);
  EXPECT_EQ(threat.substr(0, 6), "     -");
  EXPECT_EQ(threat.back(), '-');
}

TEST(Finale, OrcsFlightFillsRowTwoExactly) {
  const auto play = PlayFinale();
  const auto& frame = play.Wait(15);
  EXPECT_EQ(frame.Text(2, 1, 33), std::string(33, ' '));
  EXPECT_EQ(frame.Text(2, 34, 3), "...");
  EXPECT_EQ(frame.Text(2, 79, 2), "!!");
}

TEST(Finale, BannerCrownsTheHero) {
  const auto play = PlayFinale();
  const auto& frame = play.Wait(32);
  const std::string edge = "                          *------------------------*";
  const std::string fill = "                          | ###################### |";
  EXPECT_EQ(frame.Row(8), edge);
  EXPECT_EQ(frame.Row(9), fill);
  EXPECT_EQ(frame.Row(10), "                          | # Der Schluchtretter # |");
  EXPECT_EQ(frame.Row(11), fill);
  EXPECT_EQ(frame.Row(12), edge);
  for (int row = 8; row <= 12; ++row) {
    EXPECT_EQ(frame.Attr(row, 27), Attr(2, 0)) << row;
    EXPECT_EQ(frame.Attr(row, 52), Attr(2, 0)) << row;
  }
}

TEST(Finale, CreditScreensOpenWithTheirHeadings) {
  struct Case {
    std::size_t wait;
    const char* heading;
  };
  const auto play = PlayFinale();
  for (const Case& c : std::vector<Case>{{33, "Quillbeck dankt:"},
                                         {37, "Quillbeck dankt außerdem:"},
                                         {39, "Quillbeck dankt zuletzt noch:"},
                                         {40, "Quillbeck dankt NICHT:"},
                                         {41, "Quillbeck entschuldigt sich bei:"}}) {
    const auto& frame = play.Wait(c.wait);
    EXPECT_EQ(frame.Row(1), c.heading);
    EXPECT_EQ(frame.Attr(1, 1), Attr(2, 0)) << c.heading;
  }
}

TEST(Finale, LastThanksQuoteDeathsSentence) {
  const std::string row = PlayFinale().Wait(39).Row(14);
  EXPECT_NE(row.find("'Ich bin der Tod und komme, dich zu holen!'"), std::string::npos) << row;
}

// The last word appears, becomes Ende, gets an underline that changes colour,
// and the last picture stays for the final key.
TEST(Finale, ClosingAnimationSpellsEnde) {
  const auto play = PlayFinale();
  const auto& first = play.Wait(42);
  EXPECT_EQ(first.Row(6), std::string(7, ' ') +
                              "Ich hoffe, das Spiel hat euch gefallen, aber jetzt ist es leider");
  EXPECT_EQ(first.Attr(6, 8), Attr(2, 0));
  EXPECT_EQ(first.Attr(6, 71), Attr(2, 0));
  EXPECT_EQ(first.Row(13), std::string(34, ' ') + "zuende");
  EXPECT_EQ(first.Attr(13, 35), Attr(10, 0));

  const auto& ende = play.Wait(43);
  EXPECT_EQ(ende.Row(13), std::string(36, ' ') + "Ende");
  EXPECT_EQ(ende.Attr(13, 37), Attr(2, 0));
  for (int col = 38; col <= 40; ++col) EXPECT_EQ(ende.Attr(13, col), Attr(10, 0)) << col;

  struct Underline {
    std::size_t wait;
    int colour;
  };
  for (const Underline& u : std::vector<Underline>{{43, 2}, {44, 1}, {45, 7}, {46, 7}}) {
    const auto& frame = play.Wait(u.wait);
    EXPECT_EQ(frame.Row(14), std::string(36, ' ') + "====") << u.wait;
    for (int col = 37; col <= 40; ++col) {
      EXPECT_EQ(frame.Attr(14, col), Attr(u.colour, 0)) << u.wait << " " << col;
    }
  }
  EXPECT_EQ(play.final_screen.RowText(13), play.Wait(46).Row(13));
  EXPECT_EQ(play.final_screen.RowText(14), play.Wait(46).Row(14));
}

}  // namespace
}  // namespace game
