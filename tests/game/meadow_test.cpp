// The meadow and Draco: the meadow's menus, the stone that summons the dragon,
// the bite, the introduction's row layout, the destination box and the flights.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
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

// From the stone to the dragon's question, and from there to the offer.
const std::string kToFaceToFace = Keys(5);
// Built from the constant above it. Constants in one file are initialised from top to bottom, so
// their order must stay. The script gives 5 + 11 = 16 keys, hence waits 0 to 15 lie before the
// offer, which is ask 1.
const std::string kToOffer = kToFaceToFace + "I\n" + Keys(11);
// J skips the box and leads straight to the question for the destination, which is ask 2.
const std::string kToWhereTo = kToOffer + "J\n";

// Takes a string and not a char because the box characters do not fit into a single char. Zero or
// a negative n gives an empty string.
std::string Repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The commands that open no menu (the rest: place_screens_test.cpp).
TEST(MeadowScreen, TalkAndImproviseNeedNoMenu) {
  // Talking needs no menu: two keys and the meadow again.
  for (const char* talk : {"H", "h"}) {
    // Two keys bring the meadow back. A third wait would show in the count, since the read a run
    // stops on is recorded too.
    const auto play = PlayFrom(Meadow, 'A', std::string(talk) + "\nkk");
    EXPECT_EQ(play.WaitCount(), 2u) << talk;
    EXPECT_EQ(play.Visits(Meadow), 2u) << talk;
  }
  for (const char* improvise : {"I", "i"}) {
    EXPECT_TRUE(PlayFrom(Meadow, 'A', std::string(improvise) + "\n").Visited(ImprovisePrompt));
  }
}

TEST(MeadowLook, EachSightTakesItsKeysAndReturnsToTheMeadow) {
  struct Case {
    const char* answer;
    std::size_t keys;
  };
  for (const Case& c :
       std::vector<Case>{{"W", 3}, {"w", 3}, {"H", 2}, {"h", 2}, {"D", 2}, {"d", 2}}) {
    // Five keys are more than any sight needs. With W three are used, and the two left over are
    // typed into the meadow's prompt without a line end, so they answer nothing and the wait count
    // stays exact.
    const auto play = PlayFrom(Meadow, 'A', std::string("S\n") + c.answer + "\n" + Keys(5));
    EXPECT_EQ(play.WaitCount(), c.keys) << c.answer;
    EXPECT_EQ(play.Visits(Meadow), 2u) << c.answer;
  }
  const auto play = PlayFrom(Meadow, 'A', "S\nx\n");
  // Answer 0 was S and answer 1 the unknown x, so this read is the menu shown again.
  EXPECT_EQ(play.ReadAfterAnswer(1).Row(1), "Wen oder was willst du anschauen?");
  EXPECT_EQ(play.ReadAfterAnswer(1).Row(5), "D> den Drachen");
}

TEST(MeadowItem, OnlyTheStoneSummonsDraco) {
  for (const char* stone : {"S-STEIN", "S-Stein", "S-stein", "s-stein"}) {
    const auto play = PlayFrom(Meadow, 'A', std::string("G\n") + stone + "\n");
    EXPECT_TRUE(play.Visited(DracoSummons)) << stone;
    EXPECT_FALSE(play.Visited(NotHelpful)) << stone;
  }
  // The spellings are matched one by one: "s-stein" works but "s-Stein" does not, nor does the
  // name without its prefix.
  for (const char* other :
       {"s-Stein", "S-STein", "Stein", "Karte", "Teleport", "Kraftschlag", ""}) {
    const auto play = PlayFrom(Meadow, 'A', std::string("G\n") + other + "\nkkk");
    EXPECT_TRUE(play.Visited(NotHelpful)) << other;
    EXPECT_FALSE(play.Visited(DracoSummons)) << other;
    EXPECT_EQ(play.Visits(Meadow), 2u) << other;
  }
}

TEST(MeadowKraftschlag, OneKeyAndTheMeadowAgain) {
  const auto play = PlayFrom(MeadowKraftschlag, 'A', "k");
  EXPECT_EQ(play.WaitCount(), 1u);
  EXPECT_TRUE(play.Visited(Meadow));
}

TEST(DracoSummons, EndsWithTheDragonFaceToFace) {
  const auto play = PlayFrom(DracoSummons, 'A', kToFaceToFace);
  EXPECT_EQ(play.Wait(0).Row(1), "Du hälst den 'Schattenlosen Stein' hoch in die Luft.");
  const auto& last = play.Wait(4);
  // The row goes on after the dots, so only its first 21 cells are compared: 18 blanks and 3 dots.
  EXPECT_EQ(last.Row(9).substr(0, 21), std::string(18, ' ') + "...");
  const auto& prompt = play.Ask(0);
  EXPECT_EQ(prompt.Row(1), "Auf diese Distanz ist sogar ein Drache, der kein Feuer mehr");
  EXPECT_EQ(prompt.Row(2), "spucken kann gefährlich! Was kannst du nur tun?");
  EXPECT_EQ(prompt.Attr(1, 1), Attr(2, 0));
  EXPECT_EQ(prompt.Row(4), "?");
}

TEST(DracoFaceToFace, OnlyImprovisingSurvives) {
  // The usual commands, which are harmless in the meadow, all lead to death here, in either case.
  for (const char* fatal : {"B", "b", "S", "s", "H", "h", "G", "g"}) {
    const auto play = PlayFrom(DracoSummons, 'A', kToFaceToFace + fatal + "\n" + Keys(5));
    EXPECT_TRUE(play.Visited(DeathSpeech)) << fatal;
  }
  for (const char* improvise : {"I", "i"}) {
    const auto play = PlayFrom(DracoSummons, 'A', kToFaceToFace + improvise + "\n" + Keys(11));
    EXPECT_EQ(play.Ask(1).Row(1),
              "Kann ich dich vielleicht als Wiedergutmachung irgendwohin bringen?")
        << improvise;
    // Improvising here asks for no ability: the eleven keys go straight to Draco's offer.
    EXPECT_FALSE(play.Visited(ImprovisePrompt)) << improvise;
  }
  // "BI" holds a fatal letter and the saving one, yet does neither: the whole answer counts, and
  // anything unknown repeats the question.
  for (const char* other : {"Draco", "", "BI"}) {
    const auto play = PlayFrom(DracoSummons, 'A', kToFaceToFace + other + "\n");
    EXPECT_EQ(play.ReadAfterAnswer(0).Row(1),
              "Auf diese Distanz ist sogar ein Drache, der kein Feuer mehr")
        << other;
    EXPECT_EQ(play.ReadAfterAnswer(0).Row(4), "?") << other;
  }
}

TEST(DracoBite, ShowsTheBannerAndEndsWithDeath) {
  const auto play = PlayFrom(DracoSummons, 'A', kToFaceToFace + "S\n" + Keys(5));
  // Waits 0 to 4 belong to the summoning and 5 to 9 to the bite, so the banner is up at the bite's
  // fourth wait and the burp at its fifth.
  const auto& banner = play.Wait(8);
  const std::string margin(13, ' ');
  EXPECT_EQ(banner.Row(6), "");
  EXPECT_EQ(banner.Row(7), "");
  EXPECT_EQ(banner.Row(8), margin + std::string(52, '*'));
  // One star, 50 blanks and one star give the same width of 52 as the full line of stars above.
  EXPECT_EQ(banner.Row(9), margin + "*" + std::string(50, ' ') + "*");
  EXPECT_EQ(banner.Row(10), margin + "*  -HAPS- Der Drache hat dir den Kopf abgebissen!  *");
  EXPECT_EQ(banner.Row(11), banner.Row(9));
  EXPECT_EQ(banner.Row(12), banner.Row(8));
  // Column 14 is the banner's left star, the first cell after the margin of 13.
  EXPECT_EQ(banner.Attr(10, 14), Attr(20, 0));
  EXPECT_EQ(banner.Attr(1, 1), Attr(11, 0));
  const auto& burp = play.Wait(9);
  EXPECT_EQ(burp.Row(13), "");
  EXPECT_NE(burp.Row(14), "");
  EXPECT_EQ(burp.Attr(14, 1), Attr(4, 0));
  EXPECT_TRUE(play.Visited(DeathSpeech));
  EXPECT_EQ(play.CodeAt(DeathSpeech), 'A');
  // Death comes only after the fifth key of the bite.
  EXPECT_FALSE(PlayFrom(DracoSummons, 'A', kToFaceToFace + "S\n" + Keys(4)).Visited(DeathSpeech));
}

TEST(DracoIntroduction, FillsRowsOneToTwentyOne) {
  const auto play = PlayFrom(DracoSummons, 'A', kToOffer);
  // The waits of the introduction follow the five of the summoning.
  const auto& known = play.Wait(13);
  EXPECT_EQ(known.Row(17), "Ich weiß...");
  EXPECT_EQ(known.Attr(17, 1), Attr(4, 0));

  const auto& frame = play.Wait(15);
  EXPECT_EQ(frame.Row(9), "Ich bin Draco!");
  EXPECT_EQ(frame.Attr(9, 1), Attr(4, 0));
  EXPECT_EQ(frame.Attr(11, 1), Attr(2, 0));
  EXPECT_EQ(frame.Attr(13, 1), Attr(11, 0));
  EXPECT_EQ(frame.Row(14), "           ...");
  EXPECT_EQ(frame.Row(15).substr(0, 19), std::string(16, ' ') + "...");
  // Draco goes on behind the dots, with one space between.
  EXPECT_EQ(frame.Text(17, 1, 12), "Ich weiß... ");
  EXPECT_NE(frame.Text(17, 13, 1), " ");
  EXPECT_EQ(frame.Attr(17, 13), Attr(4, 0));
  // Checks the blank rows as well as the filled ones, so a line that wraps or an extra line break
  // shows up at the row where the layout shifts.
  for (int row = 1; row <= 22; ++row) {
    const bool empty = row == 3 || row == 5 || row == 8 || row == 10 || row == 12 || row == 16 ||
                       row == 20 || row == 22;
    EXPECT_EQ(frame.Row(row).empty(), empty) << "row " << row;
  }
  ExpectEveryLineOnOneRow(play);
}

TEST(DracoOffer, AnswersLeadToTheQuestionTheBoxOrTheMeadow) {
  const auto offer = PlayFrom(DracoSummons, 'A', kToOffer);
  const auto& frame = offer.Ask(1);
  EXPECT_EQ(frame.Row(1), "Kann ich dich vielleicht als Wiedergutmachung irgendwohin bringen?");
  EXPECT_EQ(frame.Attr(1, 1), Attr(4, 0));
  EXPECT_EQ(frame.Row(3), "J> Ja, klar doch!");
  EXPECT_EQ(frame.Row(4), "W> Wohin denn zum Beispiel?");
  EXPECT_EQ(frame.Row(5), "N> Ach ne, laß´ mal gut sein!");
  EXPECT_EQ(frame.Attr(3, 1), Attr(11, 0));
  EXPECT_EQ(frame.Row(7), "?");

  struct Case {
    const char* answer;
    ReadKind next_kind;
    const char* next_first_row;
  };
  // Only the single letter counts: "Ja" repeats the offer although the option reads "Ja, klar
  // doch!". J asks at once, while W first waits for a key at the box.
  const std::vector<Case> cases = {
      {"J", ReadKind::kAskStart, "Wohin soll´s denn gehen?"},
      {"j", ReadKind::kAskStart, "Wohin soll´s denn gehen?"},
      {"W", ReadKind::kKeyWait, "Och, so groß ist der Landstrich nicht! Da gäbe es nur:"},
      {"w", ReadKind::kKeyWait, "Och, so groß ist der Landstrich nicht! Da gäbe es nur:"},
      {"Ja", ReadKind::kAskStart,
       "Kann ich dich vielleicht als Wiedergutmachung irgendwohin bringen?"},
  };
  for (const Case& c : cases) {
    const auto play = PlayFrom(DracoSummons, 'A', kToOffer + c.answer + "\n");
    const auto& next = play.ReadAfterAnswer(1);
    EXPECT_EQ(next.kind, c.next_kind) << c.answer;
    EXPECT_EQ(next.Row(1), c.next_first_row) << c.answer;
  }
  // The box takes one key and asks at once.
  const auto box = PlayFrom(DracoSummons, 'A', kToOffer + "W\nk");
  EXPECT_EQ(box.Ask(2).Row(1), "Wohin soll´s denn gehen?");

  for (const char* no : {"N", "n"}) {
    const auto play = PlayFrom(DracoSummons, 'A', kToOffer + no + "\nkk");
    // 16 waits up to the offer and two for declining make 18.
    EXPECT_EQ(play.WaitCount(), 18u) << no;
    EXPECT_TRUE(play.Visited(Meadow)) << no;
  }
}

TEST(DracoDestinations, TheBoxFillsRowsThreeToFifteen) {
  const auto play = PlayFrom(DracoSummons, 'A', kToOffer + "W\n");
  // The script holds 16 keys, used up by waits 0 to 15. The box is the seventeenth wait, the one
  // the run stops on.
  const auto& frame = play.Wait(16);
  EXPECT_EQ(frame.Row(2), "");
  // 78 bars and two corners fill the full 80 columns. The dividing lines are on the odd rows and
  // the options on the even rows between them.
  EXPECT_EQ(frame.Row(3), "╔" + Repeat("═", 78) + "╗");
  for (const int row : {5, 7, 9, 11, 13}) {
    EXPECT_EQ(frame.Row(row), "╠" + Repeat("═", 78) + "╣") << row;
  }
  EXPECT_EQ(frame.Row(15), "╚" + Repeat("═", 78) + "╝");
  struct Option {
    int row;
    const char* text;
    // Blanks that pad the text to 77 cells. Option A has 47 characters and 30 blanks; with the
    // border and blank before it and the border after it, that makes 80. A changed text needs a
    // new count.
    int spaces;
  };
  const std::vector<Option> options = {
      {4, "A> Die grüne Wiese - Du stehst gerade darauf...", 30},
      {6, "B> Die Kneipe - Da hängen immer viele Dörfler rum.", 27},
      {8, "C> Lyrads Hütte - Im Wald steht eine Hütte, die Helden magisch anzuzieht!", 4},
      {10, "D> Das kleine Dorf - Man kann die Leute da prima erschrecken!", 16},
      {12, "E> Die Schlucht - Da gibt es bloß eine schöne Aussicht.", 22},
      {14, "F> Der schwarze Berg - Oh nein, da gibt´s mir viel zu viele Aufwinde!", 8},
  };
  for (const Option& o : options) {
    EXPECT_EQ(frame.Text(o.row, 1, 2), "║ ") << o.row;
    EXPECT_EQ(frame.Text(o.row, 3, 77),
              o.text + std::string(static_cast<std::size_t>(o.spaces), ' '))
        << o.row;
    EXPECT_EQ(frame.Text(o.row, 80, 1), "║") << o.row;
  }
  for (int row = 3; row <= 15; ++row) {
    EXPECT_EQ(frame.Attr(row, 1), Attr(4, 0)) << row;
    EXPECT_EQ(frame.Attr(row, 80), Attr(4, 0)) << row;
  }
  EXPECT_EQ(frame.Row(16), "");
  ExpectEveryLineOnOneRow(play);
}

TEST(DracoWhereTo, EachLetterFliesToItsPlace) {
  struct Case {
    const char* answer;
    // The waits between the answer and the place. With a key too few the run would stop before the
    // place is entered.
    int keys_on_the_way;
    Scene destination;
  };
  const std::vector<Case> cases = {
      {"A", 8, Meadow},     {"a", 8, Meadow},     {"B", 1, Pub},     {"b", 1, Pub},
      {"C", 1, HutOutside}, {"c", 1, HutOutside}, {"D", 3, Village}, {"d", 3, Village},
      {"E", 0, Finale},     {"e", 0, Finale},
  };
  const std::vector<Scene> places = {Meadow, Pub, HutOutside, Village, Finale};
  for (const Case& c : cases) {
    const auto play =
        PlayFrom(DracoSummons, 'A', kToWhereTo + c.answer + "\n" + Keys(c.keys_on_the_way));
    for (const Scene place : places) {
      // Compares both ways: the chosen place must be visited and the four others must not.
      EXPECT_EQ(play.Visited(place), place == c.destination) << c.answer;
    }
    // The code given at the start of the summoning arrives unchanged at every destination.
    EXPECT_EQ(play.CodeAt(c.destination), 'A') << c.answer;
    ExpectEveryLineOnOneRow(play);
  }
}

TEST(DracoWhereTo, OtherAnswersAskAgainWithoutTheBox) {
  // F is refused although the box lists it as the black mountain; "AB" shows that two valid
  // letters together are no answer.
  for (const char* other : {"F", "f", "G", "", "AB"}) {
    const auto play = PlayFrom(DracoSummons, 'A', kToWhereTo + other + "\n");
    const auto& again = play.ReadAfterAnswer(2);
    EXPECT_EQ(again.kind, ReadKind::kAskStart) << other;
    EXPECT_EQ(again.Row(1), "Wohin soll´s denn gehen?") << other;
    EXPECT_EQ(again.Attr(1, 1), Attr(4, 0)) << other;
    EXPECT_EQ(again.Row(3), "?") << other;
    for (const Scene place : {Meadow, Pub, HutOutside, Village, Finale}) {
      EXPECT_FALSE(play.Visited(place)) << other;
    }
  }
}

TEST(DracoFlights, DeclineAndJoyrideLeaveTheScreenUnwrapped) {
  // The two ways that end in the meadow again: declining with two keys, and choosing A, which
  // takes a flight of eight.
  for (const std::string& script : {kToOffer + "N\n" + Keys(2), kToWhereTo + "A\n" + Keys(8)}) {
    const auto play = PlayFrom(DracoSummons, 'A', script);
    EXPECT_TRUE(play.Visited(Meadow));
    ExpectEveryLineOnOneRow(play);
  }
}

}  // namespace
}  // namespace game
