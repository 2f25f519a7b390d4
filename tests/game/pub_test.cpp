// The pub: its menus and where they lead, the drunk sage's conversation and
// its rows, the orc beer that buys Lyrad's key with the key's highlight, and
// the barkeeper's axe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scenes.hpp"
#include "game_run.hpp"

namespace game {
namespace {

using testing::Attr;
using testing::ExpectEveryLineOnOneRow;
using testing::Keys;
using testing::PlayFrom;

// The same text as in the pub's row of the table in place_screens_test.cpp, so a changed headline
// has to be changed in both. Here it shows that the pub's screen is back.
const std::string kHeadline = "Die Kneipe ist verraucht, aber voll mit braven Bürgern.";
const std::string kItemPrompt = "Gib den Namen des Gegenstands ein, den du benutzen willst.";
const std::string kSageQuestion = "Weiter zuhören?";
const std::string kRambleStart =
    "Im Oakland... da hann´isch ma´ ain Bia gedruncken, frisch ge... ge... ge*Hick*";

// Ends a typed answer with Enter; Answer("") is Enter alone. The std::string result also lets the
// calls below join it to a literal with +. Key waits take a bare "k" with no Enter.
std::string Answer(const std::string& answer) {
  return answer + "\n";
}

// From the pub's main screen to the sage's question whether to keep
// listening: the talk menu, the sage's line and "B", his lines about the key.
const std::string kToSageMore = "H\nM\nkB\nk";
// The sage's ramble takes six keys before the pub is shown again.
constexpr std::size_t kRambleKeys = 6;

// The rest of the commands: place_screens_test.cpp.
TEST(PubScreen, ImproviseKeepsThePubsCode) {
  for (const char* improvise : {"I", "i"}) {
    const auto play = PlayFrom(Pub, 'A', Answer(improvise));
    EXPECT_TRUE(play.Visited(ImprovisePrompt)) << improvise;
    // The hero comes with 'A', so 'B' at the prompt proves that the pub had set its code before
    // handing over.
    EXPECT_EQ(play.CodeAt(ImprovisePrompt), 'B') << improvise;
  }
}

TEST(PubLook, OnlyTheDigitsChooseAndEachSightReturnsToThePub) {
  struct Case {
    const char* answer;
    // Serves twice, as the number of keys fed in and as the number of waits expected, so a sight
    // that takes fewer keys fails the test as well.
    std::size_t keys;
  };
  for (const Case& c : std::vector<Case>{{"1", 1}, {"2", 6}, {"3", 3}}) {
    const auto play = PlayFrom(Pub, 'A', "S\n" + Answer(c.answer) + Keys(c.keys));
    EXPECT_EQ(play.WaitCount(), c.keys) << c.answer;
    EXPECT_EQ(play.Visits(Pub), 2u) << c.answer;
    ExpectEveryLineOnOneRow(play);
  }
  for (const char* refused : {"B", "b", "M", "", "11", "4"}) {
    const auto play = PlayFrom(Pub, 'A', "S\n" + Answer(refused));
    // Questions count from 0: the pub's screen, the look menu, then the menu again after the
    // refusal.
    const auto& again = play.Ask(2);
    EXPECT_EQ(again.Row(1), "Wen oder was willst du anschauen?") << refused;
    EXPECT_EQ(again.Attr(1, 1), Attr(8, 0)) << refused;
    EXPECT_EQ(again.Row(5), "3> dein Bier") << refused;
    EXPECT_EQ(again.Row(7), "?") << refused;
  }
}

TEST(PubLook, TheDwarfSpeaksInBrownAndTheWarningIsBracketed) {
  const auto play = PlayFrom(Pub, 'A', "S\n2\n" + Keys(6));
  // Frames are kept in the order of the key waits, also from 0, so this is the fourth of the six.
  const auto& dwarf = play.Wait(3);
  EXPECT_EQ(dwarf.Attr(7, 1), Attr(6, 0));
  EXPECT_EQ(dwarf.Row(6), "");
  EXPECT_EQ(play.Wait(1).Text(3, 1, 10), "*Padautz!*");
  const auto& warning = play.Wait(5);
  EXPECT_EQ(warning.Row(16), "");
  EXPECT_EQ(warning.Text(17, 1, 1), "[");
  EXPECT_EQ(warning.Attr(17, 1), Attr(8, 0));
  EXPECT_TRUE(warning.Row(18).ends_with("]")) << warning.Row(18);
}

TEST(PubTalk, TheThreeTalks) {
  const auto barkeeper = PlayFrom(Pub, 'A', "H\nB\nkk");
  EXPECT_EQ(barkeeper.Wait(0).Attr(1, 1), Attr(11, 0));
  EXPECT_EQ(barkeeper.Wait(1).Attr(3, 1), Attr(3, 0));
  EXPECT_EQ(barkeeper.Visits(Pub), 2u);

  // The forgotten theory blinks; the pub clears the black it leaves behind.
  for (const char* everyone : {"A", "a"}) {
    const auto play = PlayFrom(Pub, 'A', "H\n" + Answer(everyone) + "kk");
    EXPECT_EQ(play.Wait(1).Text(4, 1, 1), "(") << everyone;
    EXPECT_EQ(play.Wait(1).Attr(4, 1), Attr(27, 0)) << everyone;
    EXPECT_EQ(play.Ask(2).Row(1), kHeadline) << everyone;
    EXPECT_EQ(play.Ask(2).Attr(1, 1), Attr(8, 0)) << everyone;
    EXPECT_EQ(play.Ask(2).Attr(25, 80), Attr(0, 0)) << everyone;
  }
  for (const char* man : {"M", "m"}) {
    const auto play = PlayFrom(Pub, 'A', "H\n" + Answer(man) + "k");
    EXPECT_TRUE(play.Wait(0).Row(1).ends_with("*Hick*")) << man;
    EXPECT_EQ(play.Wait(0).Attr(1, 1), Attr(5, 0)) << man;
  }
  for (const char* refused : {"BM", "x", "", "Barkeeper"}) {
    const auto play = PlayFrom(Pub, 'A', "H\n" + Answer(refused));
    EXPECT_EQ(play.Ask(2).Row(1), "Mit wem willst du dich in ein Gespräch drücken?") << refused;
    EXPECT_EQ(play.Ask(2).Row(7), "?") << refused;
  }
}

TEST(PubSage, TurningAwayLeavesAndAnythingElseStartsAfresh) {
  for (const char* away : {"A", "a"}) {
    const auto play = PlayFrom(Pub, 'A', "H\nM\nk" + Answer(away));
    EXPECT_EQ(play.Visits(Pub), 2u) << away;
  }
  for (const char* refused : {"", "x", "AB"}) {
    // The extra "k" is for the sage's line, which a refused answer brings up again before the
    // menu.
    const auto play = PlayFrom(Pub, 'A', "H\nM\nk" + Answer(refused) + "k");
    // Row 1 repeated with rows 2 and 8 blank shows that the screen was cleared and the line
    // written anew; otherwise the refused answer would still stand on row 8.
    EXPECT_EQ(play.Wait(1).Row(2), "") << refused;
    EXPECT_EQ(play.Wait(1).Row(1), play.Wait(0).Row(1)) << refused;
    EXPECT_EQ(play.Wait(1).Row(8), "") << refused;
    EXPECT_EQ(play.Ask(3).Row(8), "?") << refused;
  }
}

TEST(PubSage, TheFirstPassFillsTheScreenRowByRow) {
  const auto play = PlayFrom(Pub, 'A', kToSageMore + "H\n" + Keys(kRambleKeys));
  // kToSageMore gives three answers and two keys, so the listen question is question 3 and the
  // ramble's first key wait is wait 2.
  const auto& question = play.Ask(3);
  EXPECT_EQ(question.Row(3), "Willst du:");
  EXPECT_EQ(question.Attr(3, 1), Attr(8, 0));
  EXPECT_EQ(question.Row(5), "A> dich angewiedert abwenden");
  EXPECT_EQ(question.Row(6), "B> begeistert weiterlauschen");
  EXPECT_EQ(question.Row(8), "? B");
  EXPECT_EQ(question.Row(9), "");
  EXPECT_EQ(question.Row(10),
            "Isch bin ain gudda Freuind von Lyrad, had mia soga den Schlüssel zu saina");
  EXPECT_EQ(question.Attr(10, 1), Attr(5, 0));
  EXPECT_EQ(question.Row(11), "Hüdde gegebn´ *Hick*!");
  EXPECT_EQ(question.Row(13), kSageQuestion);
  EXPECT_EQ(question.Attr(13, 1), Attr(8, 0));
  EXPECT_EQ(question.Row(15), "G> Gnade!");
  EXPECT_EQ(question.Attr(15, 1), Attr(11, 0));
  EXPECT_EQ(question.Row(16), "H> Nua noch ain bisschen *Hick*!");
  EXPECT_EQ(question.Row(17), "");
  EXPECT_EQ(question.At().row, 18);

  const auto& ramble = play.Wait(2);
  EXPECT_EQ(ramble.Row(18), "? H");
  EXPECT_EQ(ramble.Row(19), "");
  EXPECT_EQ(ramble.Row(20), kRambleStart);
  EXPECT_EQ(ramble.Attr(20, 1), Attr(5, 0));
  EXPECT_EQ(ramble.Row(22), "gib´dsch blosch dieschesch ek... eje... egel *Hick*");

  // The indented half of the thought closes the bracket on its own row.
  const auto& after_thought = play.Wait(6);
  EXPECT_TRUE(after_thought.Row(22).starts_with("(")) << after_thought.Row(22);
  // After 58 blanks the text starts in column 59, the cell whose colour is checked next.
  EXPECT_EQ(after_thought.Row(23), std::string(58, ' ') + "...oder auch nicht)");
  EXPECT_EQ(after_thought.Attr(23, 59), Attr(11, 0));
  EXPECT_EQ(play.Visits(Pub), 2u);
  ExpectEveryLineOnOneRow(play);
}

TEST(PubSage, ListenQuestionAnswers) {
  // '*' and 'N' count as a yes besides 'H'; the star has no second case, so it is listed once.
  for (const char* more : {"H", "h", "*", "N", "n"}) {
    const auto play = PlayFrom(Pub, 'A', kToSageMore + Answer(more) + Keys(kRambleKeys));
    EXPECT_EQ(play.Wait(2).Row(20), kRambleStart) << more;
    EXPECT_EQ(play.WaitCount(), 2 + kRambleKeys) << more;
    EXPECT_EQ(play.Visits(Pub), 2u) << more;
  }
  for (const char* mercy : {"G", "g"}) {
    const auto play = PlayFrom(Pub, 'A', kToSageMore + Answer(mercy));
    // Question 4 comes straight after the listen question 3, and the wait count stays at 2: mercy
    // takes no key.
    EXPECT_EQ(play.Ask(4).Row(1), kHeadline) << mercy;
    EXPECT_EQ(play.WaitCount(), 2u) << mercy;
  }
}

// A refused answer writes the question block again below it, with no clear:
// the block no longer fits, so the screen scrolls by one row.
TEST(PubSage, RefusedListenAnswersAskAgainBelowAndScroll) {
  // "**", "Nua" and "HH" begin with an accepted character and are still refused, because the
  // answer counts as a whole.
  for (const char* refused : {"", "x", "**", "Nua", "HH"}) {
    const auto play = PlayFrom(Pub, 'A', kToSageMore + Answer(refused));
    const auto& again = play.Ask(4);
    // One row higher than on the first pass, where this line stood on row 10. The rest follows:
    // the question moves from 13 to 12 and the answer from 18 to 17, and the new block starts two
    // rows below the answer, on 19.
    EXPECT_EQ(again.Row(9),
              "Isch bin ain gudda Freuind von Lyrad, had mia soga den Schlüssel zu saina")
        << refused;
    EXPECT_EQ(again.Row(12), kSageQuestion) << refused;
    // *refused is the first character, which is '\0' for the empty string; Row then gives "?" with
    // no blank after it.
    EXPECT_EQ(again.Row(17), *refused ? "? " + std::string(refused) : "?") << refused;
    EXPECT_EQ(again.Row(18), "") << refused;
    EXPECT_EQ(again.Row(19), kSageQuestion) << refused;
    EXPECT_EQ(again.Attr(19, 1), Attr(8, 0)) << refused;
    EXPECT_EQ(again.Row(21), "G> Gnade!") << refused;
    EXPECT_EQ(again.Row(22), "H> Nua noch ain bisschen *Hick*!") << refused;
    EXPECT_EQ(again.Row(23), "") << refused;
    EXPECT_EQ(again.At().row, 24) << refused;
    EXPECT_EQ(play.Visits(Pub), 1u) << refused;
  }
  // Refused again and again, and still listening at the end: the ramble
  // starts two rows below the answer, at the bottom of the scrolled screen.
  const auto play = PlayFrom(Pub, 'A', kToSageMore + "x\nx\nx\nh\n" + Keys(kRambleKeys));
  // Still wait 2, since refusals take no key. The prompt stood on row 24 after the first refusal;
  // the answer is expected on row 19 here, because the text written after it scrolls the screen
  // further before the first key.
  EXPECT_EQ(play.Wait(2).Row(19), "? h");
  EXPECT_EQ(play.Wait(2).Row(20), "");
  EXPECT_EQ(play.Wait(2).Row(21), kRambleStart);
  EXPECT_EQ(play.Visits(Pub), 2u);
}

TEST(PubItem, OnlyTheOrcBeerBuysTheKey) {
  // Accepted are the name in capitals, with a capital first letter or in small letters, and blanks
  // before it don't matter.
  for (const char* beer : {"ORKENBRÄU", "Orkenbräu", "orkenbräu", "  Orkenbräu"}) {
    const auto play = PlayFrom(Pub, 'A', "G\n" + Answer(beer));
    EXPECT_TRUE(play.Visited(PubKeyGift)) << beer;
    EXPECT_FALSE(play.Visited(NotHelpful)) << beer;
  }
  // Other mixtures of case are refused, "ORKENBRäU" among them, where a single small umlaut is
  // left between capitals; so is the spelling with "ae".
  for (const char* other : {"orkenbraeu", "Orkenbraeu", "ORKENbräu", "OrkenBräu", "ORKENBRäU",
                            "Bier", "L-Schlüssel", "Kraftschlag", "Karte", ""}) {
    const auto play = PlayFrom(Pub, 'A', "G\n" + Answer(other) + "kkk");
    EXPECT_TRUE(play.Visited(NotHelpful)) << other;
    EXPECT_FALSE(play.Visited(PubKeyGift)) << other;
    EXPECT_EQ(play.Visits(Pub), 2u) << other;
  }
  // The grey of the prompt carries on below the answer.
  const auto play = PlayFrom(Pub, 'A', "G\nBier\nk");
  EXPECT_EQ(play.Ask(1).Row(1), kItemPrompt);
  EXPECT_EQ(play.Ask(1).Attr(1, 1), Attr(8, 0));
  // The typed answer still stands above the reply, so the screen isn't cleared between the two.
  EXPECT_EQ(play.Wait(0).Row(3), "? Bier");
}

TEST(PubKeyGift, TheKeysNameCompletesRowSixteen) {
  const auto play = PlayFrom(Pub, 'A', "G\nOrkenbräu\n" + Keys(6));
  const auto& frame = play.Wait(3);
  EXPECT_EQ(frame.Row(3), "? Orkenbräu");
  EXPECT_EQ(frame.Row(4), "");
  EXPECT_EQ(frame.Attr(5, 1), Attr(8, 0));
  EXPECT_EQ(frame.Attr(8, 1), Attr(5, 0));
  EXPECT_EQ(frame.Row(9), "Leider habe ich nichts außer diesem Schlüssel hier...");
  EXPECT_EQ(frame.Attr(13, 1), Attr(5, 0));
  EXPECT_EQ(frame.Row(16), "Mit diesen Worten gibt er dir den L-Schlüssel");
  EXPECT_EQ(frame.Attr(16, 33), Attr(8, 0));
  // "Mit diesen Worten gibt er dir den" ends in column 33 and a blank follows, so the eleven
  // characters of the key's name fill columns 35 to 45.
  for (int column = 35; column <= 45; ++column) {
    EXPECT_EQ(frame.Attr(16, column), Attr(11, 5)) << column;
  }
  // Text counts screen cells, not bytes: the ü is one of the 11, though UTF-8 needs two bytes for
  // it.
  EXPECT_EQ(frame.Text(16, 35, 11), "L-Schlüssel");
  EXPECT_NE(frame.Row(17), "");
  EXPECT_EQ(frame.Attr(17, 1), Attr(8, 0));

  const auto& thought = play.Wait(4);
  EXPECT_EQ(thought.Row(17), frame.Row(17));
  EXPECT_EQ(thought.Row(18), "");
  EXPECT_EQ(thought.Text(19, 1, 1), "(");
  EXPECT_EQ(thought.Attr(19, 1), Attr(11, 0));
  EXPECT_EQ(play.Wait(5).Text(21, 1, 1), "(");
  EXPECT_EQ(play.WaitCount(), 6u);
  EXPECT_EQ(play.Visits(Pub), 2u);
  ExpectEveryLineOnOneRow(play);
}

TEST(PubKeyGift, PlaysAgainEveryTime) {
  const std::string gift = "G\norkenbräu\n" + Keys(6);
  const auto play = PlayFrom(Pub, 'A', gift + gift);
  EXPECT_EQ(play.Visits(PubKeyGift), 2u);
  // Six waits of the first gift plus index 3 of the second give 9, the same moment as Wait(3) in
  // the test above.
  EXPECT_EQ(play.Wait(9).Text(16, 35, 11), "L-Schlüssel");
  EXPECT_EQ(play.Visits(Pub), 3u);
}

TEST(BarkeeperDeath, ThePowerPunchInThePubEndsUnderTheAxe) {
  const auto play = PlayFrom(Pub, 'A', "I\nKraftschlag\n" + Keys(5));
  ASSERT_TRUE(play.Visited(BarkeeperDeath));
  EXPECT_EQ(play.CodeAt(BarkeeperDeath), 'B');
  EXPECT_EQ(play.Wait(0).Attr(1, 1), Attr(8, 0));
  EXPECT_NE(play.Wait(0).Row(1).find("*Kraftschlag*"), std::string::npos);
  EXPECT_EQ(play.Wait(1).Row(3), "...");
  EXPECT_EQ(play.Wait(1).Attr(3, 1), Attr(11, 0));
  EXPECT_EQ(play.Wait(3).Attr(8, 1), Attr(4, 0));

  const auto& banner = play.Wait(4);
  const std::string margin(5, ' ');
  EXPECT_EQ(banner.Row(9), "");
  // The box starts in column 6 after the margin and is 68 wide: 1 + 66 + 1 on the hollow rows.
  // Column 9, checked on row 12 below, is therefore the first character of the text, after the
  // star and two blanks.
  EXPECT_EQ(banner.Row(10), margin + std::string(68, '*'));
  EXPECT_EQ(banner.Row(11), margin + "*" + std::string(66, ' ') + "*");
  EXPECT_EQ(banner.Row(12),
            margin + "*  -CRASH- Der Hieb mit der Streitaxt spaltet dich in zwei Teile!  *");
  EXPECT_EQ(banner.Row(13), banner.Row(11));
  EXPECT_EQ(banner.Row(14), banner.Row(10));
  EXPECT_EQ(banner.Attr(10, 6), Attr(20, 0));
  EXPECT_EQ(banner.Attr(12, 9), Attr(20, 0));
  // The axe ends the visit: the play goes on to DeathSpeech instead of back to the pub.
  EXPECT_EQ(play.scenes.back().scene, DeathSpeech);
  ExpectEveryLineOnOneRow(play);
}

}  // namespace
}  // namespace game
