// The black mountain: its menus, the jump and the glide down to the village or
// the gorge, the stone's highlight, the cave's death, and the backpack that
// stays shut for every item name.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/items.hpp"
#include "game/scenes.hpp"
#include "game_run.hpp"

namespace game {
namespace {

using console::ReadKind;
using testing::Attr;
using testing::ExpectEveryLineOnOneRow;
using testing::Keys;
using testing::PlayFrom;

// The tests tell which menu is on the screen by its first row alone, so these texts must stay
// different from one another.
const char* const kHeadline = "Du befindest dich nun auf dem schwarzen Berg.";
const char* const kJumpQuestion = "Du wirst doch wohl nicht etwa springen wollen oder?";
const char* const kJumpDirection = "In welche Richtung willst du springen?";
const char* const kLookMenu = "Was willst du anschauen?";
const char* const kFearFirstRow =
    "Du hast Angst, daß dir jemand -oder etwas- in den Rücken fallen könnte,";

TEST(MountainJumpQuestion, OnlyTwoLeadsOnToTheDirection) {
  const auto play = PlayFrom(BlackMountain, 'F', "B\n");
  // Asks count from 0: Ask(0) is the mountain's own menu, where the B was typed, and Ask(1) the
  // question it leads to.
  const auto& frame = play.Ask(1);
  EXPECT_EQ(frame.Row(1), kJumpQuestion);
  EXPECT_EQ(frame.Attr(1, 1), Attr(5, 0));
  EXPECT_EQ(frame.Row(3), "1> Für wie blöd -oder lebensmüde- hälst du mich eigentlich?");
  EXPECT_EQ(frame.Row(4), "2> Doch, doch!");
  EXPECT_EQ(frame.Attr(3, 1), Attr(11, 0));
  EXPECT_EQ(frame.Row(6), "?");

  struct Case {
    const char* answer;
    const char* next_first_row;
  };
  // "12" guards against judging an answer by its first character, which would take it for 1. An
  // empty line must ask again too, not pick a default.
  const std::vector<Case> cases = {
      {"1", kHeadline},      {"2", kJumpDirection}, {"J", kJumpQuestion},
      {"12", kJumpQuestion}, {"", kJumpQuestion},   {"Doch", kJumpQuestion},
  };
  for (const Case& c : cases) {
    const auto answered = PlayFrom(BlackMountain, 'F', std::string("B\n") + c.answer + "\n");
    // Answer 0 is the B, so the read after answer 1 shows what the tried answer led to.
    EXPECT_EQ(answered.ReadAfterAnswer(1).Row(1), c.next_first_row) << c.answer;
  }
  // The start counts as the first visit, so 2 means that the refusal enters the mountain's scene
  // again.
  EXPECT_EQ(PlayFrom(BlackMountain, 'F', "B\n1\n").Visits(BlackMountain), 2u);
}

TEST(MountainJumpDirection, ShowsTheThoughtAndTheTwoWays) {
  const auto play = PlayFrom(BlackMountain, 'F', "B\n2\n");
  const auto& frame = play.Ask(2);
  EXPECT_EQ(frame.Row(1), kJumpDirection);
  EXPECT_EQ(frame.Attr(1, 1), Attr(10, 0));
  EXPECT_EQ(frame.Row(2), "");
  // Only the opening bracket of the thought is compared, which leaves its wording open. Several
  // tests below do the same.
  EXPECT_EQ(frame.Text(3, 1, 1), "(");
  EXPECT_EQ(frame.Attr(3, 1), Attr(11, 0));
  EXPECT_EQ(frame.Row(4), "");
  EXPECT_EQ(frame.Row(5), "W> nach Südwesten");
  EXPECT_EQ(frame.Row(6), "O> nach Südosten");
  EXPECT_EQ(frame.Attr(5, 1), Attr(10, 0));
  EXPECT_EQ(frame.Row(8), "?");
}

// Starts at place 'F' and follows the code through the jump: with W it must read 'D' on entering
// GlideLanding, ReturnToLocation and Village alike, and with O 'E' down to the Gorge. The three
// keys carry the hero through the glide.
TEST(MountainJumpDirection, TheJumpSetsThePlaceBelowBeforeTheGlide) {
  struct Case {
    const char* answer;
    char code;
    Scene landing;
  };
  const std::vector<Case> cases = {
      {"W", 'D', Village},
      {"w", 'D', Village},
      {"O", 'E', Gorge},
      {"o", 'E', Gorge},
  };
  for (const Case& c : cases) {
    const auto play =
        PlayFrom(BlackMountain, 'F', std::string("B\n2\n") + c.answer + "\n" + Keys(3));
    // Were the place set only after the glide, this would still read 'F'.
    EXPECT_EQ(play.CodeAt(GlideLanding), c.code) << c.answer;
    EXPECT_EQ(play.CodeAt(ReturnToLocation), c.code) << c.answer;
    EXPECT_TRUE(play.Visited(c.landing)) << c.answer;
    EXPECT_EQ(play.CodeAt(c.landing), c.code) << c.answer;
    // Whoever falls into the gorge must not be asked the question of a first visit.
    EXPECT_FALSE(play.Visited(GorgeFirstVisitQuestion)) << c.answer;
  }
  // "WO" holds both valid letters and is still refused, so the whole answer has to match. A
  // refused answer must also leave the place at 'F'.
  for (const char* other : {"S", "N", "", "WO"}) {
    const auto play = PlayFrom(BlackMountain, 'F', std::string("B\n2\n") + other + "\n");
    EXPECT_FALSE(play.Visited(GlideLanding)) << other;
    EXPECT_EQ(play.ReadAfterAnswer(2).Row(1), kJumpDirection) << other;
    EXPECT_EQ(play.scenes.back().LocationCode, 'F') << other;
  }
}

// The three lines build up on one screen, on rows 1, 3 and 5, so each is checked at the wait that
// follows it.
TEST(GlideLanding, ThreeKeysInLightGreenThenTheLanding) {
  const auto play = PlayFrom(BlackMountain, 'F', "B\n2\nW\n" + Keys(3));
  const auto& jump = play.FirstWaitIn(GlideLanding);
  EXPECT_NE(jump.Row(1), "");
  EXPECT_EQ(jump.Attr(1, 1), Attr(10, 0));
  EXPECT_EQ(jump.Row(2), "");
  const auto& glide = play.Wait(1);
  EXPECT_EQ(glide.Row(3), "Dank der starken Aufwinde gleitest du sanft zu Boden!");
  EXPECT_EQ(glide.Attr(3, 1), Attr(10, 0));
  const auto& joy = play.Wait(2);
  EXPECT_EQ(joy.Row(4), "");
  EXPECT_EQ(joy.Text(5, 1, 1), "(");
  EXPECT_EQ(joy.Attr(5, 1), Attr(11, 0));
  // Only the third key lands the hero.
  EXPECT_FALSE(PlayFrom(BlackMountain, 'F', "B\n2\nW\n" + Keys(2)).Visited(ReturnToLocation));
  ExpectEveryLineOnOneRow(play);
}

// Proves the number of keys of each sight from both sides: with all of them the next scene is
// entered, with one fewer it is not.
TEST(MountainLook, EachSightTakesItsKeys) {
  struct Case {
    const char* answer;
    int keys;
    Scene after;
  };
  const std::vector<Case> cases = {
      {"1", 10, BlackMountain},
      {"2", 6, DeathSpeech},
      {"3", 3, BlackMountain},
  };
  for (const Case& c : cases) {
    // The play starts on the mountain, so coming back is its second entry, while DeathSpeech is
    // entered for the first time. It is at least 1, so the subtractions below cannot wrap around.
    const std::size_t entries = c.after == BlackMountain ? 2u : 1u;
    const std::string look = std::string("S\n") + c.answer + "\n";
    const auto play = PlayFrom(BlackMountain, 'F', look + Keys(c.keys));
    EXPECT_EQ(play.Visits(c.after), entries) << c.answer;
    // Entries count from 0, so this looks at the latest one: looking around must not move the
    // hero.
    EXPECT_EQ(play.CodeAt(c.after, entries - 1), 'F') << c.answer;
    ExpectEveryLineOnOneRow(play);
    // One key short, the sight is still on the screen.
    const auto short_play = PlayFrom(BlackMountain, 'F', look + Keys(c.keys - 1));
    // For sights 1 and 3 this expects 1, the visit at the start; for the cave it expects 0.
    EXPECT_EQ(short_play.Visits(c.after), entries - 1) << c.answer;
  }
  const auto menu = PlayFrom(BlackMountain, 'F', "S\n");
  const auto& frame = menu.Ask(1);
  EXPECT_EQ(frame.Row(1), kLookMenu);
  EXPECT_EQ(frame.Attr(1, 1), Attr(5, 0));
  EXPECT_EQ(frame.Row(3), "1> deine Umgebung");
  EXPECT_EQ(frame.Row(4), "2> die Höhle da vorne");
  EXPECT_EQ(frame.Row(5), "3> den Himmel");
  EXPECT_EQ(frame.Row(7), "?");
  for (const char* other : {"4", "U", "", "13"}) {
    const auto play = PlayFrom(BlackMountain, 'F', std::string("S\n") + other + "\n");
    EXPECT_EQ(play.ReadAfterAnswer(1).Row(1), kLookMenu) << other;
    // The read must open a new answer. A key wait with the menu still showing would pass the check
    // of the row alone.
    EXPECT_EQ(play.ReadAfterAnswer(1).kind, ReadKind::kAskStart) << other;
  }
}

// The third and the fourth key are awaited on the same picture: row 1 is unchanged and row 3 still
// empty. The thought on row 3 appears only at Wait(4), so dropping the second wait would shift all
// later ones.
TEST(MountainLookAround, TheStoneLineWaitsTwice) {
  const auto play = PlayFrom(BlackMountain, 'F', "S\n1\n" + Keys(10));
  const auto& first = play.Wait(2);
  const auto& second = play.Wait(3);
  EXPECT_EQ(first.Row(1), "Plötzlich fällt dein Blick auf einen STEIN!!!!!");
  EXPECT_EQ(second.Row(1), first.Row(1));
  EXPECT_EQ(second.Row(3), "");
  EXPECT_EQ(play.Wait(4).Attr(3, 1), Attr(11, 0));
}

TEST(MountainLookAround, TheStoneIsMarkedOnRowTenBelowTheFullRowEight) {
  const auto play = PlayFrom(BlackMountain, 'F', "S\n1\n" + Keys(10));
  const auto& frame = play.Wait(8);
  EXPECT_EQ(frame.Row(5), "Du hebst den Stein auf, um ihn dir genauer anzusehen.");
  EXPECT_EQ(frame.Attr(5, 1), Attr(5, 0));
  EXPECT_EQ(frame.Attr(7, 1), Attr(11, 0));
  // 45 blanks and 35 characters fill the row to column 80 exactly. The test holds that row 9 then
  // stays empty and the next sentence starts on row 10.
  EXPECT_EQ(frame.Row(8), std::string(45, ' ') + "...der Stein hat keinen Schatten!!!");
  EXPECT_EQ(frame.Attr(8, 80), Attr(11, 0));
  EXPECT_EQ(frame.Row(9), "");
  EXPECT_EQ(frame.Row(10), "Du beschließt, den S-Stein als Talisman mitzumehmen.");
  // "Du beschließt, den " takes 19 columns, with ß counted as one, so the name covers columns 20
  // to 26.
  EXPECT_EQ(frame.Text(10, 20, 7), "S-Stein");
  for (int column = 20; column <= 26; ++column) {
    EXPECT_EQ(frame.Attr(10, column), Attr(11, 5)) << column;
  }
  // Columns 19 and 27 are the blanks on either side of the name; the highlight must not spill onto
  // them.
  for (const int column : {1, 18, 19, 27, 28}) {
    EXPECT_EQ(frame.Attr(10, column), Attr(5, 0)) << column;
  }
  const auto& clouds = play.Wait(9);
  EXPECT_EQ(clouds.Row(11), "");
  EXPECT_EQ(clouds.Text(12, 1, 1), "[");
  EXPECT_EQ(clouds.Attr(12, 1), Attr(5, 0));
  // Entry 1 is the return after the tenth key, still at the same place.
  EXPECT_EQ(play.CodeAt(BlackMountain, 1), 'F');
}

TEST(MountainLookCave, TheClawAndTheBannerEndInDeath) {
  const auto play = PlayFrom(BlackMountain, 'F', "S\n2\n" + Keys(6));
  const auto& scream = play.Wait(1);
  // Seven blanks, then the dots. The check of column 80 below shows that the scream runs to the
  // edge of the row.
  EXPECT_EQ(scream.Text(2, 1, 10), "       ...");
  EXPECT_NE(scream.Text(2, 80, 1), " ");
  const auto& banner = play.Wait(5);
  EXPECT_EQ(banner.Attr(9, 1), Attr(4, 0));
  EXPECT_EQ(banner.Row(10), "");
  // A margin of 8 centres the box of 64 columns: 8 + 64 + 8 = 80. The inner rows keep that width
  // with 62 columns between two stars.
  const std::string margin(8, ' ');
  EXPECT_EQ(banner.Row(11), margin + std::string(64, '*'));
  EXPECT_EQ(banner.Row(12), margin + "*" + std::string(62, ' ') + "*");
  EXPECT_EQ(banner.Row(13),
            margin + "*  -WUSCH- [Oh, ich glaub´ heute ist einfach nicht dein Tag!]  *");
  EXPECT_EQ(banner.Row(14), banner.Row(12));
  EXPECT_EQ(banner.Row(15), banner.Row(11));
  // Column 9 is the first star behind the margin. 20 is 16 + 4, the colour 4 of row 9 with
  // blinking added.
  EXPECT_EQ(banner.Attr(13, 9), Attr(20, 0));
  EXPECT_TRUE(play.Visited(DeathSpeech));
  EXPECT_EQ(play.CodeAt(DeathSpeech), 'F');
  EXPECT_FALSE(PlayFrom(BlackMountain, 'F', "S\n2\n" + Keys(5)).Visited(DeathSpeech));
}

TEST(MountainLookSky, TheCryBlinksAndTheMountainClearsToBlack) {
  const auto play = PlayFrom(BlackMountain, 'F', "S\n3\n" + Keys(3));
  const auto& lightning = play.Wait(1);
  // 49 blanks and three dots make the 52 columns read here.
  EXPECT_EQ(lightning.Text(2, 1, 52), std::string(49, ' ') + "...");
  EXPECT_NE(lightning.Text(2, 80, 1), " ");
  const auto& cry = play.Wait(2);
  EXPECT_EQ(cry.Row(3), "");
  EXPECT_EQ(cry.Text(4, 1, 36), std::string(36, ' '));
  EXPECT_NE(cry.Text(4, 37, 1), " ");
  // 27 is 16 + 11: colour 11, blinking.
  EXPECT_EQ(cry.Attr(4, 37), Attr(27, 0));
  const auto& again = play.FirstAskIn(BlackMountain, 1);
  EXPECT_EQ(again.Row(1), kHeadline);
  EXPECT_EQ(again.Attr(1, 1), Attr(5, 0));
  // A cell away from the headline shows the colour the screen was cleared with, 0 on 0, though the
  // headline itself is written in 5.
  EXPECT_EQ(again.Attr(10, 1), Attr(0, 0));
}

TEST(MountainWhistle, TwoKeysAndTheMountainAgain) {
  const auto play = PlayFrom(BlackMountain, 'F', "H\n" + Keys(2));
  EXPECT_EQ(play.WaitCount(), 2u);
  // 44 blanks put the first dot in column 45, the cell whose colour is checked next.
  EXPECT_EQ(play.Wait(1).Text(2, 1, 47), std::string(44, ' ') + "...");
  EXPECT_EQ(play.Wait(1).Attr(2, 45), Attr(5, 0));
  EXPECT_EQ(play.Visits(BlackMountain), 2u);
}

TEST(BackpackFear, TwoRowsInMagentaThenTheMountain) {
  const auto play = PlayFrom(BlackMountain, 'F', "G\nk");
  const auto& frame = play.Wait(0);
  EXPECT_EQ(frame.Row(1), kFearFirstRow);
  EXPECT_EQ(frame.Row(2), "während du in deinem Rucksack kramst und lässt es lieber!");
  EXPECT_EQ(frame.Attr(2, 1), Attr(5, 0));
  // One ask took the G and the other is the mountain's menu after the fear, where the keys run
  // out.
  EXPECT_EQ(play.AskCount(), 2u);
  EXPECT_EQ(play.scenes.back().scene, BlackMountain);
}

TEST(MountainImprovise, EveryItemNameOpensTheBackpackFear) {
  // Goes through the spellings the game itself holds, so one added to these items is tested
  // without a change here.
  for (const Spellings& item :
       {items::kKarte, items::kGranit, items::kOrkenbraeu, items::kLSchluessel, items::kSStein}) {
    for (const std::string_view name : item) {
      const auto play = PlayFrom(BlackMountain, 'F', "I\n" + std::string(name) + "\nk");
      EXPECT_TRUE(play.Visited(BackpackFear)) << name;
      // Exactly one wait, which the k answers: the item must not show a text of its own besides
      // the fear.
      EXPECT_EQ(play.WaitCount(), 1u) << name;
      EXPECT_EQ(play.Wait(0).Row(1), kFearFirstRow) << name;
      EXPECT_EQ(play.Wait(0).Attr(1, 1), Attr(5, 0)) << name;
      EXPECT_EQ(play.scenes.back().scene, BlackMountain) << name;
    }
  }
}

TEST(MountainImprovise, AbilitiesAndNixGoTheirOwnWays) {
  struct Case {
    const char* answer;
    Scene next;
  };
  const std::vector<Case> cases = {
      {"Kraftschlag", MountainKraftschlag},
      {"kraftschlag", MountainKraftschlag},
      {"Teleport", WarpRoom},
      {"TELEPORT", WarpRoom},
      {"nix", BlackMountain},
      {"NIX", BlackMountain},
  };
  for (const Case& c : cases) {
    const auto play = PlayFrom(BlackMountain, 'F', std::string("I\n") + c.answer + "\n");
    // No keys follow the answer, so the play stops at the first read that finds none, and the last
    // scene entered is the one the answer led to.
    EXPECT_EQ(play.scenes.back().scene, c.next) << c.answer;
    EXPECT_FALSE(play.Visited(BackpackFear)) << c.answer;
  }
  // Mixed case such as "kArte" is not among the accepted spellings. The second visit shows that
  // the prompt is entered again, instead of the hero being sent back to the mountain.
  const auto refused = PlayFrom(BlackMountain, 'F', "I\nkArte\n");
  EXPECT_EQ(refused.scenes.back().scene, ImprovisePrompt);
  EXPECT_EQ(refused.Visits(ImprovisePrompt), 2u);
}

TEST(MountainKraftschlag, NoTargetAndAThoughtThenTheMountain) {
  const auto play = PlayFrom(BlackMountain, 'F', "I\nKraftschlag\n" + Keys(2));
  // Ties both waits to this scene, so that a wait elsewhere cannot make up the number.
  EXPECT_EQ(play.KeyWaitsFrom(MountainKraftschlag), 2u);
  const auto& thought = play.Wait(1);
  EXPECT_NE(thought.Row(1), "");
  EXPECT_EQ(thought.Attr(1, 1), Attr(5, 0));
  EXPECT_EQ(thought.Row(2), "");
  EXPECT_EQ(thought.Text(3, 1, 1), "(");
  EXPECT_EQ(thought.Attr(3, 1), Attr(11, 0));
  EXPECT_EQ(play.Visits(BlackMountain), 2u);
  ExpectEveryLineOnOneRow(play);
}

}  // namespace
}  // namespace game
