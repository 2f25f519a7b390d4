// Adakan's hut: its headline and its own improvise, the farewell, the granite
// that buys the power punch lesson, and the sentence that Adakan puts together
// on rows 16 to 18. The tables shared with the village stand in village_test.
#include <gtest/gtest.h>

#include <string>

#include "game/scenes.hpp"
#include "game_run.hpp"

namespace game {
namespace {

using testing::Attr;
using testing::ExpectEveryLineOnOneRow;
using testing::Keys;
using testing::PlayFrom;

// Row 1 of the hut's own screen; the tests tell by it that the hut is asking for a command.
const char* const kHutHeadline = "Du stehst in Adakans Hütte.";
const char* const kFarewell =
    "Nach diesem kurzen Aufenthalt sagst du Adakan Lebewohl und du verläßt die Hütte.";

// The first run enters through AdakanWelcome, where the single key "k" ends the greeting and leads
// to the hut's question. The runs in the loop start in the hut itself.
TEST(AdakanHut, ShowsItsHeadlineInBlueAndItsOwnImprovise) {
  const auto play = PlayFrom(AdakanWelcome, 'D', "k");
  EXPECT_EQ(play.Wait(0).Row(1), "Adakan heißt dich willkommen!");
  EXPECT_EQ(play.Wait(0).Attr(1, 1), Attr(1, 0));
  const auto& hut = play.Ask(0);
  EXPECT_EQ(hut.Row(1), kHutHeadline);
  EXPECT_EQ(hut.Attr(1, 1), Attr(1, 0));
  EXPECT_EQ(hut.Row(3), "?");
  for (const char* improvise : {"I", "i"}) {
    const auto run = PlayFrom(AdakanHut, 'D', std::string(improvise) + "\n");
    // The question has the same wording as the improvise question on the black mountain, so the
    // text alone could not show that the hut stays out of the shared ImprovisePrompt scene.
    EXPECT_FALSE(run.Visited(ImprovisePrompt)) << improvise;
    EXPECT_EQ(run.ReadAfterAnswer(0).Row(1),
              "Welche geheime Fähigkeit/welchen Gegenstand willst du einsetzen/ansehen?")
        << improvise;
  }
}

// "S" opens the look menu, the second line answers it, and the last "k" ends the wait at the
// farewell. A single visit to the hut proves that the hero does not come back to it on the way to
// the village.
TEST(AdakanLook, AnyOtherAnswerLeavesTheHut) {
  // "11" and "1 2" begin with a digit but leave all the same, so the whole answer counts and not
  // its first character.
  for (const char* other : {"", "4", "0", "x", "B", "11", "1 2"}) {
    const auto play = PlayFrom(AdakanHut, 'D', std::string("S\n") + other + "\nk");
    const auto& frame = play.Wait(0);
    EXPECT_EQ(frame.Row(1), kFarewell) << other;
    EXPECT_EQ(frame.Attr(1, 1), Attr(1, 0)) << other;
    EXPECT_EQ(play.scenes.back().scene, Village) << other;
    EXPECT_EQ(play.Visits(AdakanHut), 1u) << other;
  }
}

// Blanks around the name do not matter, as "  Granit " shows, but letter case does: three
// spellings pass and "GRAnit" is refused.
TEST(AdakanGive, OnlyTheGraniteTeachesThePowerPunch) {
  const char* const lesson_first_row = "Der Stein ist ja wie geschaffen für meine Bola!";
  for (const char* granite : {"GRANIT", "Granit", "granit", "  Granit "}) {
    const auto play = PlayFrom(AdakanHut, 'D', std::string("G\n") + granite + "\nk");
    EXPECT_EQ(play.Wait(0).Row(1), lesson_first_row) << granite;
  }
  // Every other name is refused on the same screen, below the answer.
  for (const char* other : {"Karte", "", "GRAnit", "Granite", "Kraftschlag", "Orkenbräu"}) {
    const auto play = PlayFrom(AdakanHut, 'D', std::string("G\n") + other + "\nkkk");
    const auto& frame = play.Wait(0);
    EXPECT_EQ(frame.Row(1), "Gib den Namen des Gegenstands ein, den du Adakan geben willst.")
        << other;
    // The typed name stands behind the prompt on row 3, so just the first two columns are the same
    // for each answer.
    EXPECT_EQ(frame.Text(3, 1, 2), "? ") << other;
    EXPECT_EQ(frame.Row(4), "") << other;
    EXPECT_NE(frame.Row(5), "") << other;
    EXPECT_EQ(frame.Attr(5, 1), Attr(1, 0)) << other;
    EXPECT_EQ(play.Wait(1).Attr(7, 1), Attr(12, 0)) << other;
    // The start in the hut is the first visit and the return after the refusal the second.
    EXPECT_EQ(play.Visits(AdakanHut), 2u) << other;
  }
}

// The lesson: row 7 fills all 80 columns, and "Kraftschlag" sits exactly
// between the two asterisks of row 10.
TEST(AdakanLesson, HighlightsThePowerPunchBetweenTheAsterisks) {
  // Waits count from 0, so nine keys answer Wait(0) to Wait(8); Wait(5) is the screen at the sixth
  // of them.
  const auto play = PlayFrom(AdakanHut, 'D', "G\nGranit\n" + Keys(9));
  const auto& frame = play.Wait(5);
  EXPECT_EQ(frame.Row(7),
            "Dieser *Spezialangriff* ist genau richtig für dich, er nennt sich *Kraftschlag*!");
  // Text directly on row 8 shows that the full row 7 adds no blank row of its own; the blank row 9
  // is a wanted one.
  EXPECT_NE(frame.Row(8), "");
  EXPECT_EQ(frame.Row(9), "");
  EXPECT_EQ(frame.Row(10),
            "Nach nur 3 Minuten hast du den mächtigen *Kraftschlag* von Adakan gelernt!");
  EXPECT_EQ(frame.Attr(10, 1), Attr(1, 0));
  EXPECT_EQ(frame.Attr(10, 42), Attr(1, 0));
  // The eleven letters of the word take columns 43 to 53. The asterisks at 42 and 54 keep the
  // colour of the sentence, which catches a highlight that starts or ends one column off.
  for (int col = 43; col <= 53; ++col) EXPECT_EQ(frame.Attr(10, col), Attr(11, 5)) << col;
  EXPECT_EQ(frame.Text(10, 54, 1), "*");
  EXPECT_EQ(frame.Attr(10, 54), Attr(1, 0));

  const auto& last = play.Wait(8);
  // Each of these lines has a blank row above it, so rows 11, 13 and 15 must be empty.
  for (const int row : {12, 14, 16}) {
    EXPECT_NE(last.Row(row), "") << row;
    EXPECT_EQ(last.Attr(row, 1), Attr(12, 0)) << row;
    EXPECT_EQ(last.Row(row - 1), "") << row;
  }
  ExpectEveryLineOnOneRow(play, "lesson");
}

// The end of Adakan's explanation is put together piece by piece on rows 16
// to 18, each piece after a key.
TEST(AdakanTalkHimself, PlacesTheFragmentsOnRowsSixteenToEighteen) {
  const auto play = PlayFrom(AdakanHut, 'D', "H\nA\n" + Keys(13));
  const auto& last = play.Wait(12);
  EXPECT_EQ(last.Row(16),
            "-du bist auf der Wiese gewesen, weil du den EINZIGEN noch FEUERSPEIENDEN Drachen");
  // The opening words and their blank take columns 1 to 44, so this word starts at 45. The last
  // piece starts at 59 and its 22 characters end exactly at column 80, which is why row 17 must
  // follow without a gap.
  EXPECT_EQ(last.Text(16, 45, 8), "EINZIGEN");
  EXPECT_EQ(last.Text(16, 59, 22), "FEUERSPEIENDEN Drachen");
  EXPECT_EQ(last.Row(17), "der GANZEN Region fangen wolltest um mit ihm die Orks zu bekämpfen,");
  EXPECT_EQ(last.Text(17, 5, 6), "GANZEN");
  EXPECT_EQ(last.Row(18), "die hier alles PLATTMACHEN werden!!");
  EXPECT_EQ(last.Text(18, 16, 11), "PLATTMACHEN");
  for (const int row : {16, 17, 18}) EXPECT_EQ(last.Attr(row, 1), Attr(1, 0)) << row;
  EXPECT_EQ(last.Row(19), "");
  EXPECT_EQ(last.Attr(20, 30), Attr(27, 0));

  // Each fragment waits for its own key before the next appears.
  EXPECT_EQ(play.Wait(7).Row(16), "-du bist auf der Wiese gewesen, weil du den");
  // From column 45 the 13 characters reach column 57, the end of "noch"; row 17 is still empty at
  // this key and gets its first word at the next.
  EXPECT_EQ(play.Wait(8).Text(16, 45, 13), "EINZIGEN noch");
  EXPECT_EQ(play.Wait(8).Row(17), "");
  EXPECT_EQ(play.Wait(9).Row(17), "der");
  EXPECT_EQ(play.Wait(10).Row(18), "die hier alles");

  // Rows 1 to 15 hold one line each where the explanation puts one.
  for (int row = 1; row <= 15; ++row) {
    // Comparing emptiness both ways catches a line that slipped into a gap as well as one that is
    // missing from the other eleven rows.
    const bool empty = row == 2 || row == 4 || row == 7 || row == 10;
    EXPECT_EQ(last.Row(row).empty(), empty) << "row " << row;
  }
  EXPECT_EQ(last.Attr(5, 1), Attr(12, 0));
  EXPECT_EQ(last.Attr(8, 1), Attr(1, 0));
  ExpectEveryLineOnOneRow(play, "explanation");
}

// The names of abilities and items are among the answers because they have effects elsewhere:
// "Teleport" leads to WarpRoom from the black mountain. Here each answer gets the same reply, one
// key wait and the hut again.
TEST(AdakanNervous, TakesAnyAnswerWithoutLookingAtIt) {
  for (const char* answer : {"Teleport", "Kraftschlag", "Karte", "nix", "", "B", "Granit"}) {
    const auto play = PlayFrom(AdakanHut, 'D', std::string("I\n") + answer + "\nk");
    const auto& frame = play.Wait(0);
    EXPECT_EQ(frame.Row(4), "") << answer;
    EXPECT_NE(frame.Row(5), "") << answer;
    EXPECT_EQ(frame.Attr(5, 1), Attr(12, 0)) << answer;
    EXPECT_EQ(play.WaitCount(), 1u) << answer;
    EXPECT_EQ(play.Visits(AdakanHut), 2u) << answer;
    EXPECT_FALSE(play.Visited(WarpRoom)) << answer;
    EXPECT_FALSE(play.Visited(KraftschlagDispatch)) << answer;
  }
}

}  // namespace
}  // namespace game
