// The engine's shared rules: answer matching, the main screens, the return by
// location code and the reaction to an unhelpful item.
#include "game/engine.hpp"

#include <gtest/gtest.h>

#include "game/items.hpp"
#include "game/scenes.hpp"
#include "game_run.hpp"

namespace game {
namespace {

using testing::Attr;
using testing::PlayFrom;

// Each case pairs accepted answers with close misses. Accepts neither trims (" B" fails) nor folds
// case: "L-schlüssel" passes but "l-Schlüssel" does not, so a new spelling has to be listed.
// Letters("SHGI") means any one of the four letters, which is why "SH" is refused.
TEST(Spellings, AcceptOnlyTheWholeAnswerAsListed) {
  struct Case {
    Spellings spellings;
    std::vector<const char*> accepted, refused;
  };
  const std::vector<Case> cases = {
      {Letter('B'), {"B", "b"}, {"BB", "Bewegen", "x", "", " B", "ß"}},
      {Letters("SHGI"), {"S", "s", "H", "h", "G", "g", "I", "i"}, {"B", "SH"}},
      {Digit('1'), {"1"}, {"01", "1.", "eins", " 1"}},
      {items::kKarte, {"KARTE", "Karte", "karte"}, {"kARTE", "KArte", "Karte!"}},
      {items::kOrkenbraeu, {"ORKENBRÄU", "Orkenbräu", "orkenbräu"}, {"Orkenbraeu", "ORKENBRäU"}},
      {items::kLSchluessel,
       {"L-SCHLÜSSEL", "L-Schlüssel", "L-schlüssel", "l-schlüssel"},
       {"l-Schlüssel", "L-Schluessel", "LSchlüssel"}},
      {items::kSStein, {"S-STEIN", "S-Stein", "S-stein", "s-stein"}, {"s-Stein", "S-STein"}},
      {items::kNix, {"NIX", "Nix", "nix"}, {"nIX", "nichts"}},
  };
  for (const Case& c : cases) {
    for (const char* a : c.accepted) EXPECT_TRUE(c.spellings.Accepts(a)) << a;
    for (const char* r : c.refused) EXPECT_FALSE(c.spellings.Accepts(r)) << r;
  }
}

// Both rules accept "b", so the result shows that the order of the rules decides. An answer that
// no rule accepts, here the empty one, gives the fallback scene.
TEST(Choose, TheFirstRuleThatAcceptsWins) {
  const Scene first = Meadow, second = Pub, otherwise = GameEnd;
  EXPECT_EQ(Choose("b", {{Letter('B'), first}, {Letter('B'), second}}, otherwise), first);
  EXPECT_EQ(Choose("", {{Letter('B'), first}}, otherwise), otherwise);
}

TEST(ReturnToLocation, GoesToThePlaceOfTheCode) {
  struct Case {
    char code;
    Scene place;
  };
  for (const Case& c : std::vector<Case>{{'A', Meadow},
                                         {'B', Pub},
                                         {'C', HutOutside},
                                         {'D', Village},
                                         {'E', Gorge},
                                         {'F', BlackMountain}}) {
    // The input is empty, so the hand-over itself may need neither a key nor an answer. Entry 1 of
    // scenes is the place that the code led to.
    const auto play = PlayFrom(ReturnToLocation, c.code, "");
    ASSERT_GE(play.scenes.size(), 2u);
    EXPECT_EQ(play.scenes[1].scene, c.place) << c.code;
  }
}

TEST(NotHelpful, WritesBelowTheAnswerRowAndReturns) {
  // The unary plus turns the lambda into a plain function pointer, the form that a scene has. This
  // small scene asks a question and hands over to NotHelpful, as a real one would.
  const auto play = PlayFrom(
      +[](Game& g) -> Scene {
        // Starting from an empty screen puts the question on row 1 and the answer on row 2, which
        // fixes the rows checked below.
        g.console.ClearScreen();
        g.console.SetColour(2, 0);
        g.console.WriteLine("Was willst du benutzen?");
        g.console.AskLine();
        return NotHelpful;
      },
      'A', "Karte\nabc");
  // The third wait comes when both lines are on the screen, while the first one still has row 3
  // blank. After the third key the code 'A' leads back to Meadow.
  const auto& last = play.Wait(2);
  EXPECT_EQ(last.Row(2), "? Karte");
  EXPECT_EQ(last.Row(3), "");
  EXPECT_EQ(last.Row(4), "Denk´ doch bitte mal scharf nach...");
  EXPECT_EQ(last.Row(5), "");
  EXPECT_EQ(last.Row(6), "                     DAS WIRD DIR HIER NICHT WEITERHELFEN!");
  EXPECT_EQ(last.Attr(6, 22), Attr(2, 0));
  EXPECT_EQ(play.Wait(0).Row(3), "") << "the first key comes before the line";
  EXPECT_TRUE(play.Visited(Meadow));
}

// The frame fits the message: 21 characters, two blanks and one star on each side make 27 columns.
// The inner rows have 25 blanks between their stars, and the indent of 26 applies to all five
// rows.
TEST(DeathBanner, FramesTheMessage) {
  const auto play = PlayFrom(
      +[](Game& g) -> Scene {
        g.console.ClearScreen();
        DeathBanner(g, 26, "-BUFF- Du bist Toast!");
        // The wait is there to record a frame, which the test then reads as Wait(0).
        g.console.WaitKeys(1);
        return Scene{};
      },
      '0', "k");
  const auto& frame = play.Wait(0);
  EXPECT_EQ(frame.Row(1), std::string(26, ' ') + std::string(27, '*'));
  EXPECT_EQ(frame.Row(2), std::string(26, ' ') + "*" + std::string(25, ' ') + "*");
  EXPECT_EQ(frame.Row(3), "                          *  -BUFF- Du bist Toast!  *");
  EXPECT_EQ(frame.Row(4), frame.Row(2));
  EXPECT_EQ(frame.Row(5), frame.Row(1));
}

TEST(Mark, HighlightsTheNameAndGoesOnInTheGivenColours) {
  const auto play = PlayFrom(
      +[](Game& g) -> Scene {
        g.console.ClearScreen();
        // The name goes to row 16, column 35, in its own highlight colours, 11 on 5. The last two
        // arguments colour what follows, and the next line starts on row 17 in column 1.
        Mark(g, "L-Schlüssel", 16, 35, 6, 0);
        g.console.WriteLine("weiter");
        g.console.WaitKeys(1);
        return Scene{};
      },
      '0', "k");
  const auto& frame = play.Wait(0);
  // The width counts columns: the name has 11 characters although "ü" takes two bytes.
  EXPECT_EQ(frame.Text(16, 35, 11), "L-Schlüssel");
  EXPECT_EQ(frame.Attr(16, 35), Attr(11, 5));
  EXPECT_EQ(frame.Row(17), "weiter");
  EXPECT_EQ(frame.Attr(17, 1), Attr(6, 0));
}

}  // namespace
}  // namespace game
