// The village and the ways into Adakan's hut: the location code, the answer
// tables and the key counts of the side screens of both, the map's highlight,
// the people's voices and the indented lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scenes.hpp"
#include "game_run.hpp"

namespace game {
namespace {

using console::ReadKind;
using testing::Attr;
using testing::ExpectEveryLineOnOneRow;
using testing::Keys;
using testing::PlayFrom;

// Plays short scripts from a chosen scene and location code, then checks the recorded run: scenes
// visited, the code at each visit, key waits and the screen at each read. A script mixes answers
// ended by a line feed with single key presses, so its order has to match the reads of the scenes
// exactly. The starting scene counts as the first visit, which is why coming back to it shows as
// 2. Most tests walk a table of cases, and waits, visits and answers are numbered from 0, while
// rows and columns start at 1.
const char* const kHutHeadline = "Du stehst in Adakans Hütte.";

TEST(VillageCode, TheVillageSetsDAndTheHutKeepsIt) {
  // Starting with 'B' makes the 'D' seen later proof that the village set it. The way leads into
  // the hut, through one look, one talk and one improvised word there, and back out.
  const auto play = PlayFrom(Village, 'B',
                             "B\nH\nk"
                             "S\n1\nk"
                             "H\nD\nkk"
                             "I\nx\nk"
                             "B\nk");
  EXPECT_EQ(play.CodeAt(AdakanWelcome), 'D');
  // The hut is shown four times: on arrival and again after the look, the talk and the improvised
  // word.
  for (std::size_t n = 0; n < 4; ++n) EXPECT_EQ(play.CodeAt(AdakanHut, n), 'D') << n;
  EXPECT_EQ(play.Visits(Village), 2u);
  // The hut has no code of its own: entered from elsewhere, it keeps that code.
  const auto from_gorge = PlayFrom(AdakanWelcome, 'E', "kB\nk");
  EXPECT_EQ(from_gorge.CodeAt(AdakanHut), 'E');
  // The code noted for a visit is the one the scene was entered with, so the village still shows
  // 'E' here although it sets 'D' itself.
  EXPECT_EQ(from_gorge.CodeAt(Village), 'E');
}

// The rest of the commands: place_screens_test.cpp.
TEST(VillageScreen, ImproviseOpensThePrompt) {
  EXPECT_TRUE(PlayFrom(Village, 'D', "I\n").Visited(ImprovisePrompt));
}

// The same scene has two ways back, and the location code picks between them: 'D' leads to the
// village, 'E' to the gorge.
TEST(MountainFoot, GoesBackToWhereTheHeroCameFrom) {
  const auto from_village = PlayFrom(Village, 'D', "B\nN\nkk");
  EXPECT_EQ(from_village.Visits(Village), 2u);
  EXPECT_EQ(from_village.FirstWaitIn(MountainFoot).Attr(1, 1), Attr(5, 0));

  const auto from_gorge = PlayFrom(MountainFoot, 'E', "kk");
  EXPECT_TRUE(from_gorge.Visited(Gorge));
  EXPECT_FALSE(from_gorge.Visited(Village));
  // Only after the second key.
  EXPECT_FALSE(PlayFrom(MountainFoot, 'E', "k").Visited(Gorge));
}

// Every side screen waits for its keys and goes back where it belongs; one
// key fewer and it has not gone back yet.
TEST(VillageSideScreens, TakeTheirKeysAndReturn) {
  struct Case {
    Scene from;
    const char* answers;
    std::size_t keys;
    Scene back_to;
  };
  // The number is the count of key presses after the answers. A change to the pages of a side
  // screen has to be matched here.
  const std::vector<Case> cases = {
      {Village, "S\n1\n", 1, Village},         {Village, "S\n2\n", 1, Village},
      {Village, "S\n3\n", 4, Village},         {Village, "H\nK\n", 5, Village},
      {Village, "H\nL\n", 8, Village},         {Village, "H\nJ\n", 9, Village},
      {Village, "G\nOrkenbräu\n", 2, Village}, {Village, "G\nS-Stein\n", 3, Village},
      {Village, "G\nKarte\n", 3, Village},     {Village, "B\nH\n", 1, AdakanHut},
      {AdakanHut, "B\n", 1, Village},          {AdakanHut, "S\n1\n", 1, AdakanHut},
      {AdakanHut, "S\n2\n", 1, AdakanHut},     {AdakanHut, "S\n3\n", 5, AdakanHut},
      {AdakanHut, "H\nD\n", 2, AdakanHut},     {AdakanHut, "H\nA\n", 13, AdakanHut},
      {AdakanHut, "H\nH\n", 2, AdakanHut},     {AdakanHut, "G\nGranit\n", 9, AdakanHut},
      {AdakanHut, "G\nKarte\n", 3, AdakanHut}, {AdakanHut, "I\nTeleport\n", 1, AdakanHut},
  };
  for (const Case& c : cases) {
    const std::string script = c.answers + Keys(c.keys);
    const auto play = PlayFrom(c.from, 'D', script);
    // Back in a scene the game asks for an answer, which is no key wait, so the count equals the
    // keys exactly when the side screen took each of them.
    EXPECT_EQ(play.WaitCount(), c.keys) << script;
    // From the village into the hut the hut is seen once; from the hut back to the hut it is seen
    // twice, the start included.
    EXPECT_EQ(play.Visits(c.back_to), c.back_to == c.from ? 2u : 1u) << script;
    ExpectEveryLineOnOneRow(play, script);
    const auto early = PlayFrom(c.from, 'D', c.answers + Keys(c.keys - 1));
    EXPECT_EQ(early.Visits(c.back_to), c.back_to == c.from ? 1u : 0u) << script;
  }
  const auto kraftschlag = PlayFrom(Village, 'D', "I\nKraftschlag\nkk");
  EXPECT_TRUE(kraftschlag.Visited(VillageKraftschlag));
  EXPECT_EQ(kraftschlag.WaitCount(), 2u);
  EXPECT_EQ(kraftschlag.Visits(Village), 2u);
}

TEST(VillageMenus, OtherAnswersShowTheMenuAgain) {
  // `path` holds the answers that open the menu; an empty one tests the menu the scene itself
  // starts with.
  struct Case {
    Scene from;
    const char* path;
    const char* first_row;
  };
  const std::vector<Case> cases = {
      {Village, "S\n", "Wen oder was willst du anschauen?"},
      {Village, "H\n", "Mit wem willst du dich in ein Gespräch drücken?"},
      {AdakanHut, "H\n", "Worüber willst du dich mit Adakan in ein Gespräch drücken?"},
      {AdakanHut, "", kHutHeadline},
  };
  for (const Case& c : cases) {
    for (const char* other : {"4", "x", "", "11", "KK"}) {
      const std::string script = std::string(c.path) + other + "\n";
      const auto play = PlayFrom(c.from, 'D', script);
      // With "S\n" before it the wrong answer is number 1, after the path's own number 0; without
      // a path it is number 0 itself.
      const std::size_t answered = std::string(c.path).empty() ? 0 : 1;
      const auto& again = play.ReadAfterAnswer(answered);
      EXPECT_EQ(again.kind, ReadKind::kAskStart) << script;
      EXPECT_EQ(again.Row(1), c.first_row) << script;
    }
  }
}

TEST(VillageItem, BeerAndStoneHaveNoEffectEverythingElseIsNoHelp) {
  struct Case {
    const char* name;
    const char* first_row;  // empty: the name does not help here
  };
  const char* const beer = "Du rufst laut und deutlich:";
  const char* const stone = "Du versuchst, den Leuten deinen merkwürdigen Stein zu zeigen...";
  // Upper and lower case are not simply ignored: "orkenbräu" works but "OrkenBräu" does not, and
  // "s-stein" works but "s-Stein" does not.
  const std::vector<Case> cases = {
      {"ORKENBRÄU", beer}, {"Orkenbräu", beer}, {"orkenbräu", beer},
      {"S-STEIN", stone},  {"S-Stein", stone},  {"S-stein", stone},
      {"s-stein", stone},  {"Orkenbraeu", ""},  {"OrkenBräu", ""},
      {"s-Stein", ""},     {"kARTE", ""},       {"Karte", ""},
      {"Kraftschlag", ""}, {"Granit", ""},      {"", ""},
  };
  for (const Case& c : cases) {
    // Three keys are enough for every case. The beer takes only two, and the spare one lands in
    // the village's prompt without Enter, so it adds no visit.
    const auto play = PlayFrom(Village, 'D', std::string("G\n") + c.name + "\nkkk");
    const bool helps = std::string(c.first_row) != "";
    EXPECT_EQ(play.Visited(NotHelpful), !helps) << c.name;
    if (helps) {
      EXPECT_EQ(play.Wait(0).Row(1), c.first_row) << c.name;
    }
    EXPECT_EQ(play.Visits(Village), 2u) << c.name;
  }
}

// The boy's map: "Karte" highlighted in columns 29 to 33, directly before the "!".
TEST(VillageTalkBoy, HighlightsTheMapBeforeTheExclamationMark) {
  const auto play = PlayFrom(Village, 'D', "H\nJ\n" + Keys(9));
  const auto& gift = play.Wait(1);
  EXPECT_EQ(gift.Row(3), "Du hast uns vorhin auf dem Feld vor dem Drachen beschützt,");
  EXPECT_EQ(gift.Row(4), "dafür schenke ich dir meine Karte!");
  EXPECT_EQ(gift.Text(4, 28, 1), " ");
  EXPECT_EQ(gift.Attr(4, 28), Attr(10, 0));
  // "dafür schenke ich dir meine " fills 28 columns, the umlaut taking one, so the name starts at
  // 29. The cells on both sides are checked to show that the highlight does not spill over.
  for (int col = 29; col <= 33; ++col) EXPECT_EQ(gift.Attr(4, col), Attr(11, 5)) << col;
  EXPECT_EQ(gift.Text(4, 34, 1), "!");
  EXPECT_EQ(gift.Attr(4, 34), Attr(10, 0));

  // Rows 1 to 21, in the colours of who is speaking.
  const auto& last = play.Wait(8);
  struct Row {
    int row;
    bool empty;
    int colour;
  };
  // The colour of an empty row is a mere filler and is not compared. Row 22 is listed to show that
  // the text ends at 21.
  const std::vector<Row> rows = {
      {1, false, 11},  {2, true, 0},    {3, false, 10}, {4, false, 10},  {5, true, 0},
      {6, false, 11},  {7, true, 0},    {8, false, 11}, {9, true, 0},    {10, false, 10},
      {11, true, 0},   {12, false, 10}, {13, true, 0},  {14, false, 10}, {15, false, 10},
      {16, true, 0},   {17, false, 4},  {18, false, 4}, {19, false, 4},  {20, true, 0},
      {21, false, 12}, {22, true, 0},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(last.Row(r.row).empty(), r.empty) << "row " << r.row;
    if (!r.empty) {
      EXPECT_EQ(last.Attr(r.row, 1), Attr(r.colour, 0)) << "row " << r.row;
    }
  }
  // He hands it out every time he is asked.
  const auto twice = PlayFrom(Village, 'D', "H\nJ\n" + Keys(9) + "H\nJ\nk");
  // The first talk uses waits 0 to 8, so the second page of the second talk is wait 10, as wait 1
  // was in the first.
  EXPECT_EQ(twice.Wait(10).Text(4, 29, 5), "Karte");
  EXPECT_EQ(twice.Wait(10).Attr(4, 29), Attr(11, 5));
}

TEST(VillageTalkPeople, EachVoiceSpeaksInItsColour) {
  const auto play = PlayFrom(Village, 'D', "H\nL\n" + Keys(8));
  const auto& last = play.Wait(7);
  struct Voice {
    int row;
    int colour;
  };
  // The voices stand on the odd rows from 1 to 15, each followed by an empty row.
  for (const Voice& v : std::vector<Voice>{
           {1, 12}, {3, 11}, {5, 13}, {7, 15}, {9, 2}, {11, 14}, {13, 11}, {15, 12}}) {
    EXPECT_NE(last.Row(v.row), "") << v.row;
    EXPECT_EQ(last.Attr(v.row, 1), Attr(v.colour, 0)) << v.row;
    EXPECT_EQ(last.Row(v.row + 1), "") << v.row;
  }
  EXPECT_EQ(last.Row(13), "...");
}

// Lines that continue an earlier one stand indented by their stated spaces.
TEST(VillageIndentedLines, StandAtTheirColumns) {
  struct Case {
    Scene from;
    const char* answers;
    std::size_t wait;
    int row;
    int indent;
    int colour;
  };
  // The indent counts the blanks before the text: 53 means that the first character stands in
  // column 54.
  const std::vector<Case> cases = {
      {Village, "S\n3\n", 3, 4, 10, 11},         {Village, "S\n3\n", 3, 5, 53, 11},
      {Village, "H\nK\n", 2, 3, 9, 12},          {Village, "H\nK\n", 2, 5, 32, 12},
      {Village, "G\nOrkenbräu\n", 1, 3, 33, 11}, {Village, "G\nOrkenbräu\n", 1, 5, 32, 12},
      {Village, "G\nS-Stein\n", 1, 3, 45, 12},   {AdakanHut, "G\nx\n", 2, 8, 29, 12},
      {AdakanHut, "H\nA\n", 12, 20, 29, 27},
  };
  for (const Case& c : cases) {
    // Wait 3 is the fourth one, so four keys reach it and also answer it.
    const auto play = PlayFrom(c.from, 'D', c.answers + Keys(c.wait + 1));
    const auto& frame = play.Wait(c.wait);
    const std::string where = std::string(c.answers) + " row " + std::to_string(c.row);
    EXPECT_EQ(frame.Text(c.row, 1, c.indent), std::string(static_cast<std::size_t>(c.indent), ' '))
        << where;
    // Together with the blanks before it, this makes the indent exact: one blank more would fail
    // here, one fewer above.
    EXPECT_NE(frame.Text(c.row, c.indent + 1, 1), " ") << where;
    EXPECT_EQ(frame.Attr(c.row, c.indent + 1), Attr(c.colour, 0)) << where;
  }
}

}  // namespace
}  // namespace game
