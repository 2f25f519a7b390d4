// The improvise prompt with every item and ability name, the map, the power
// punch's target at each place, and the warp room.
#include <gtest/gtest.h>

#include <string>

#include "game/scenes.hpp"
#include "game_run.hpp"

namespace game {
namespace {

using testing::Attr;
using testing::PlayFrom;

// After the prompt's answer, which scene comes next (the looks are private:
// their first line tells them apart).
TEST(ImprovisePrompt, TakesEveryNameInItsSpellingsAndNothingElse) {
  // The looks have no scene name to compare, so each case pairs an answer with the text expected
  // on row 1 of the screen it opens.
  struct Case {
    const char* answer;
    const char* first_row;  // of the screen that the name opens
  };
  // A plain name counts in three spellings: all capitals, first letter capital, all small. A
  // hyphenated one has a fourth, "L-schlüssel", with a capital prefix before small letters. The
  // last case shows that spaces around the name do not matter.
  const std::vector<Case> looks = {
      {"GRANIT", "Ein faustgroßes Stück Granit mit einer schönen Maserung."},
      {"Granit", "Ein faustgroßes Stück Granit mit einer schönen Maserung."},
      {"granit", "Ein faustgroßes Stück Granit mit einer schönen Maserung."},
      {"L-SCHLÜSSEL", "Der Schlüssel zu Lyrads Hütte."},
      {"L-Schlüssel", "Der Schlüssel zu Lyrads Hütte."},
      {"L-schlüssel", "Der Schlüssel zu Lyrads Hütte."},
      {"l-schlüssel", "Der Schlüssel zu Lyrads Hütte."},
      {"S-STEIN", "Egal wie du ihn ins Licht hälst, er will einfach keinen Schatten werfen!"},
      {"S-Stein", "Egal wie du ihn ins Licht hälst, er will einfach keinen Schatten werfen!"},
      {"S-stein", "Egal wie du ihn ins Licht hälst, er will einfach keinen Schatten werfen!"},
      {"s-stein", "Egal wie du ihn ins Licht hälst, er will einfach keinen Schatten werfen!"},
      {"  Granit ", "Ein faustgroßes Stück Granit mit einer schönen Maserung."},
  };
  for (const Case& c : looks) {
    // The script is the typed name, then one key for the look's wait. Code 'B' makes the Pub the
    // place to come back to, so a visit there proves that one key ends the look.
    const auto play = PlayFrom(ImprovisePrompt, 'B', std::string(c.answer) + "\nk");
    EXPECT_EQ(play.Wait(0).Row(1), c.first_row) << c.answer;
    EXPECT_TRUE(play.Visited(Pub)) << c.answer << ": back to the place after the key";
  }
  // The beer stands apart from the table because its name is looked for at the second wait, on row
  // 2, and the script brings three keys instead of one.
  for (const char* beer : {"ORKENBRÄU", "Orkenbräu", "orkenbräu"}) {
    const auto play = PlayFrom(ImprovisePrompt, 'B', std::string(beer) + "\nkkk");
    EXPECT_NE(play.Wait(1).Row(2).find("Orkenbräu"), std::string::npos) << beer;
    EXPECT_TRUE(play.Visited(Pub)) << beer;
  }
  struct Jump {
    const char* answer;
    Scene next;
  };
  // These answers lead to scenes that can be named, so the scene itself is compared, not its text.
  // Entry 0 of the list is the prompt where the run starts and entry 1 is what the answer led to.
  for (const Jump& j : std::vector<Jump>{{"KARTE", MapDisplay},
                                         {"Karte", MapDisplay},
                                         {"karte", MapDisplay},
                                         {"KRAFTSCHLAG", KraftschlagDispatch},
                                         {"Kraftschlag", KraftschlagDispatch},
                                         {"kraftschlag", KraftschlagDispatch},
                                         {"TELEPORT", WarpRoom},
                                         {"Teleport", WarpRoom},
                                         {"teleport", WarpRoom},
                                         {"NIX", ReturnToLocation},
                                         {"Nix", ReturnToLocation},
                                         {"nix", ReturnToLocation}}) {
    const auto play = PlayFrom(ImprovisePrompt, 'B', std::string(j.answer) + "\n");
    ASSERT_GE(play.scenes.size(), 2u) << j.answer;
    EXPECT_EQ(play.scenes[1].scene, j.next) << j.answer;
  }
  // Case is not simply ignored: "l-schlüssel" and "L-Schlüssel" are taken, yet "l-Schlüssel" is
  // not. "ORKENBRäU" fails on its one small umlaut, and half a name such as "Stein" is not enough.
  for (const char* refused : {"kARTE", "KArte", "Orkenbraeu", "ORKENBRäU", "l-Schlüssel", "s-Stein",
                              "Stein", "Schlüssel", "nIX", "nichts", "", "I"}) {
    const auto play = PlayFrom(ImprovisePrompt, 'B', std::string(refused) + "\n");
    // The start counts as the first visit, so two visits mean that the refused answer entered the
    // prompt once more.
    EXPECT_EQ(play.Visits(ImprovisePrompt), 2u) << refused << " asks again";
  }
}

TEST(ImprovisePrompt, ShowsInTheColourOfThePlace) {
  // The run starts in the village and reaches the prompt with I, so that the place has set its
  // colour before the prompt is drawn. Starting at the prompt would skip that step.
  const auto play = PlayFrom(Village, 'D', "I\n");
  const auto& prompt = play.FirstAskIn(ImprovisePrompt);
  EXPECT_EQ(prompt.Row(1),
            "Welche geheime Fähigkeit/welchen Gegenstand willst du einsetzen/ansehen?");
  EXPECT_EQ(prompt.Attr(1, 1), Attr(12, 0));
  EXPECT_EQ(prompt.At(), (console::Cursor{3, 3}));
}

TEST(ImprovisePrompt, NixGoesBackToThePlaceWithoutShowingAnything) {
  const auto play = PlayFrom(Gorge, 'E', "I\nnix\n");
  // Gorge counts once as the start and once for the return. No key wait in the whole run means
  // that no look came in between.
  EXPECT_EQ(play.Visits(Gorge), 2u);
  EXPECT_EQ(play.WaitCount(), 0u);
}

TEST(MapDisplay, DrawsTheMapAndItsLegendOnLightGreyAndLeavesBlack) {
  // Two keys follow the name: the first adds the legend to the map, the second leaves for the Pub.
  // Wait 0 is therefore the bare map and wait 1 the map with its legend.
  const auto play = PlayFrom(Pub, 'B', "I\nKarte\nkk");
  const auto& map = play.Wait(0);
  struct Mark {
    int row, column;
    const char* text;
  };
  for (const Mark& m : std::vector<Mark>{{2, 38, "*F"},
                                         {4, 34, "*D"},
                                         {4, 42, "*E"},
                                         {5, 38, "??"},
                                         {6, 34, "*B"},
                                         {6, 42, "*C"},
                                         {8, 38, "*A"}}) {
    EXPECT_EQ(map.Text(m.row, m.column, 2), m.text) << m.row << "," << m.column;
    EXPECT_EQ(map.Attr(m.row, m.column), Attr(14, 7));
  }
  EXPECT_EQ(map.Row(9), "") << "the legend waits for the first key";
  EXPECT_EQ(map.Attr(25, 80), Attr(14, 7)) << "the whole screen is light grey";
  const auto& legend = play.Wait(1);
  EXPECT_EQ(legend.Row(10), "* Legende: *");
  EXPECT_EQ(legend.Row(13), "A> die grüne Wiese");
  EXPECT_EQ(legend.Row(23), "F> der schwarze Berg");
  // Visits count from 0, so index 1 is the Pub's question after the map, not the one that the run
  // began with.
  const auto& pub = play.FirstAskIn(Pub, 1);
  EXPECT_EQ(pub.Attr(25, 80), Attr(0, 0)) << "the place clears to black again";
  EXPECT_EQ(pub.Attr(1, 1), Attr(8, 0));
}

TEST(KraftschlagDispatch, PunchesWhatThePlaceOffers) {
  struct Case {
    char code;
    Scene target;
  };
  // Nothing is typed here: the place code given to the run decides the target by itself. At 'B'
  // and 'E' the punch leads straight to a death scene.
  for (const Case& c : std::vector<Case>{{'A', MeadowKraftschlag},
                                         {'B', BarkeeperDeath},
                                         {'C', HutDoorPunch},
                                         {'D', VillageKraftschlag},
                                         {'E', BerserkFallDeath},
                                         {'F', MountainKraftschlag}}) {
    const auto play = PlayFrom(KraftschlagDispatch, c.code, "");
    ASSERT_GE(play.scenes.size(), 2u) << c.code;
    EXPECT_EQ(play.scenes[1].scene, c.target) << c.code;
  }
}

TEST(WarpRoom, SendsTheHeroToEveryPlace) {
  struct Case {
    const char* answer;
    Scene place;
  };
  // Capital and small letters are mixed to show that both work. C leads into Lyrad's room, not to
  // the outside of the hut, so the warp passes the locked door.
  for (const Case& c : std::vector<Case>{{"A", Meadow},
                                         {"b", Pub},
                                         {"C", LyradRoom},
                                         {"d", Village},
                                         {"E", Gorge},
                                         {"f", BlackMountain}}) {
    // The first key leaves the arrival screen and the letter then answers the question. Both
    // happen inside WarpRoom, so the place is already entry 1 of the scenes.
    const auto play = PlayFrom(WarpRoom, 'B', std::string("k") + c.answer + "\n");
    ASSERT_GE(play.scenes.size(), 2u) << c.answer;
    EXPECT_EQ(play.scenes[1].scene, c.place) << c.answer;
  }
}

TEST(WarpRoom, TheFirstScreenAfterAWarpStandsOnMagenta) {
  const auto play = PlayFrom(WarpRoom, 'B', "kA\n");
  const auto& arrival = play.FirstAskIn(WarpRoom);
  EXPECT_EQ(arrival.Row(1), "Wohin willst du teleportieren?");
  EXPECT_EQ(arrival.Attr(1, 1), Attr(9, 13));
  const auto& meadow = play.FirstAskIn(Meadow);
  EXPECT_EQ(meadow.Attr(1, 1), Attr(2, 0)) << "the place's own colours";
  // Nothing is printed in the bottom right corner, so that cell shows the field behind the text,
  // while cell 1,1 shows the colours the meadow prints in.
  EXPECT_EQ(meadow.Attr(25, 80), Attr(9, 5)) << "on the magenta field";
}

TEST(WarpRoom, AnUnacceptedAnswerShowsTheArrivalAgain) {
  // Refused are an empty answer, a letter past F, two valid letters together and a place's name.
  // The key at the end serves the second arrival screen, which is wait 1.
  for (const char* answer : {"", "G", "AB", "Wiese"}) {
    const auto play = PlayFrom(WarpRoom, 'B', std::string("k") + answer + "\nk");
    EXPECT_EQ(play.Wait(1).Row(1), "Du befindest dich nun im Warpraum.") << answer;
  }
}

TEST(WarpLegend, ListsThePlacesAndGoesBackToTheArrival) {
  // The first key leaves the arrival, L opens the legend, the next key closes it and the last one
  // serves the arrival shown again. That makes the legend wait 1 and the second arrival wait 2.
  const auto play = PlayFrom(WarpRoom, 'B', "kL\nkk");
  const auto& legend = play.Wait(1);
  EXPECT_EQ(legend.Row(1), "Legende:");
  EXPECT_EQ(legend.Row(2), "========");
  EXPECT_EQ(legend.Row(4), "A> die grüne Wiese");
  EXPECT_EQ(legend.Row(14), "F> der schwarze Berg");
  EXPECT_EQ(legend.Attr(25, 80), Attr(9, 5));
  EXPECT_EQ(play.Wait(2).Row(1), "Du befindest dich nun im Warpraum.");
}

TEST(MountainCheck, EveryItemLookOnTheMountainIsTheBackpackFear) {
  for (const char* name : {"Karte", "Granit", "Orkenbräu", "L-Schlüssel", "S-Stein"}) {
    const auto play = PlayFrom(ImprovisePrompt, 'F', std::string(name) + "\n");
    // One scene lies between the prompt and the fear, so the fear is entry 2 and the list must
    // hold at least three.
    ASSERT_GE(play.scenes.size(), 3u) << name;
    EXPECT_EQ(play.scenes[2].scene, BackpackFear) << name;
    // The addresses are compared, not the contents: the first wait of the whole run has to be the
    // very frame recorded in BackpackFear, so no look can have waited before it.
    EXPECT_EQ(&play.Wait(0), &play.FirstWaitIn(BackpackFear)) << name << ": nothing shown before";
  }
}

}  // namespace
}  // namespace game
