// The gorge and the orc ambush: the first-visit question, the gorge's menus,
// the granite and the orc beer highlights, the ambush's answers, the banners
// and the deaths.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/scenes.hpp"
#include "game_run.hpp"

namespace game {
namespace {

using console::ReadKind;
using console::testing::Frame;
using testing::Attr;
using testing::ExpectEveryLineOnOneRow;
using testing::GameRun;
using testing::Keys;
using testing::PlayFrom;

const std::string kHeadline = "Du stehst am Rande einer großen Schlucht.";
const std::string kOrcLine =
    "Plötzlich springt ein Ork mit einem Bierfaß aus dem Dickicht und greift dich an!";
const std::string kAbilityQuestion = "Welche geheime Fähigkeit willst du einsetzen?";

// From the ambush's first key to its ability prompt.
const std::string kToAbilityPrompt = "kI\n";
// Every key of the orc's defeat: 25 presses (one wait takes two).
const std::string kDefeatKeys = Keys(25);

// The power punch from the ambush's prompt, in the ambush's colours.
struct Defeat {
  GameRun play = PlayFrom(OrcAmbush, 'C', kToAbilityPrompt + "Kraftschlag\n" + kDefeatKeys);
  // The n-th key wait of the defeat itself, after the ambush's one.
  const Frame& Wait(std::size_t n) const { return play.Wait(n + 1); }
};

// The five rows of a banner from `top`, indented by 23, `width` asterisks wide.
void ExpectBanner(const Frame& frame, int top, int width, const std::string& message, int colour) {
  const std::string margin(23, ' ');
  const std::string stars = margin + std::string(static_cast<std::size_t>(width), '*');
  const std::string spaced =
      margin + "*" + std::string(static_cast<std::size_t>(width - 2), ' ') + "*";
  EXPECT_EQ(frame.Row(top), stars);
  EXPECT_EQ(frame.Row(top + 1), spaced);
  EXPECT_EQ(frame.Row(top + 2), margin + "*  " + message + "  *");
  EXPECT_EQ(frame.Row(top + 3), spaced);
  EXPECT_EQ(frame.Row(top + 4), stars);
  EXPECT_EQ(frame.Attr(top, 24), Attr(colour, 0));
  EXPECT_EQ(frame.Attr(top + 2, 30), Attr(colour, 0));
}

TEST(GorgeFirstVisitQuestion, ShowsTheQuestionAndKeepsTheCode) {
  const auto play = PlayFrom(GorgeFirstVisitQuestion, 'C', "N\nk");
  const auto& frame = play.Ask(0);
  EXPECT_EQ(frame.Row(1), "Bist du zum ersten Mal hier an der Schlucht?");
  EXPECT_EQ(frame.Attr(1, 1), Attr(4, 0));
  EXPECT_EQ(frame.Row(2), "");
  EXPECT_EQ(frame.Row(3), "J> Ja");
  EXPECT_EQ(frame.Row(4), "N> Nein");
  EXPECT_EQ(frame.Row(5), "");
  EXPECT_EQ(frame.Row(6), "?");
  EXPECT_EQ(play.CodeAt(OrcAmbush), 'C');
}

TEST(GorgeFirstVisitQuestion, YesShowsTheGorgeNoStartsTheAmbush) {
  struct Case {
    const char* answer;
    Scene next;
  };
  const std::vector<Case> cases = {{"J", Gorge},        {"j", Gorge},          {"JA", Gorge},
                                   {"Ja", Gorge},       {"ja", Gorge},         {"N", OrcAmbush},
                                   {"n", OrcAmbush},    {"NEIN", OrcAmbush},   {"Nein", OrcAmbush},
                                   {"nein", OrcAmbush}, {"  nein ", OrcAmbush}};
  for (const Case& c : cases) {
    const auto play = PlayFrom(GorgeFirstVisitQuestion, 'C', std::string(c.answer) + "\n");
    EXPECT_TRUE(play.Visited(c.next)) << c.answer;
    EXPECT_EQ(play.Visits(GorgeFirstVisitQuestion), 1u) << c.answer;
  }
  for (const char* refused : {"jA", "JAA", "nEIN", "NEin", "Nee", "x", "JN", ""}) {
    const auto play = PlayFrom(GorgeFirstVisitQuestion, 'C', std::string(refused) + "\n");
    EXPECT_EQ(play.Visits(GorgeFirstVisitQuestion), 2u) << refused;
    EXPECT_FALSE(play.Visited(Gorge)) << refused;
    EXPECT_FALSE(play.Visited(OrcAmbush)) << refused;
  }
}

// The rest of the commands: place_screens_test.cpp.
TEST(GorgeScreen, ImproviseOpensThePrompt) {
  for (const char* improvise : {"I", "i"}) {
    EXPECT_TRUE(PlayFrom(Gorge, 'E', std::string(improvise) + "\n").Visited(ImprovisePrompt));
  }
}

TEST(GorgeLook, PlainAndCliffTakeOneKeyEachAndOtherAnswersAskAgain) {
  const auto plain = PlayFrom(Gorge, 'E', "S\n1\nk");
  EXPECT_EQ(plain.Wait(0).Row(1),
            "Du siehst, wie eine mächtig fiese Ork-Armee langsam näher rückt...");
  EXPECT_EQ(plain.Wait(0).Attr(1, 1), Attr(2, 0));
  EXPECT_EQ(plain.Visits(Gorge), 2u);

  const auto cliff = PlayFrom(Gorge, 'E', "S\n2\nk");
  EXPECT_EQ(cliff.WaitCount(), 1u);
  EXPECT_EQ(cliff.Visits(Gorge), 2u);

  for (const char* other : {"4", "S", "12", ""}) {
    const auto play = PlayFrom(Gorge, 'E', std::string("S\n") + other + "\n");
    const auto& again = play.ReadAfterAnswer(1);
    EXPECT_EQ(again.Row(1), "Was willst du anschauen?") << other;
    EXPECT_EQ(again.Row(5), "3> den schönen Stein dort") << other;
    EXPECT_EQ(again.Row(7), "?") << other;
  }
}

// "3" finds the granite; whatever the hero answers, he takes some.
TEST(GorgeGranite, EveryAnswerTakesTheGraniteWithTheNameInTheGap) {
  for (const std::string answer : {"Nein", "", "ja", "vielleicht"}) {
    const auto play = PlayFrom(Gorge, 'E', "S\n3\nk" + answer + "\nkk");
    EXPECT_EQ(play.Wait(0).Row(1), "Hey, ist das nicht Granit? Davon MUßT du einfach was haben!");
    const auto& taken = play.Wait(1);
    EXPECT_EQ(taken.Row(1), "Granit mitnehmen?") << answer;
    EXPECT_EQ(taken.Text(3, 1, 3 + static_cast<int>(answer.size())), "? " + answer + " ") << answer;
    EXPECT_EQ(taken.Row(4), "") << answer;
    EXPECT_EQ(taken.Row(5), "Du konntest nicht widerstehen und hast etwas Granit mitgenommen!")
        << answer;
    EXPECT_EQ(taken.Attr(5, 45), Attr(2, 0)) << answer;
    for (int column = 46; column <= 51; ++column) {
      EXPECT_EQ(taken.Attr(5, column), Attr(11, 5)) << answer << " column " << column;
    }
    EXPECT_EQ(taken.Attr(5, 52), Attr(2, 0)) << answer;
    const auto& thought = play.Wait(2);
    EXPECT_EQ(thought.Row(6), "") << answer;
    EXPECT_EQ(thought.Text(7, 1, 1), "(") << answer;
    EXPECT_EQ(thought.Attr(7, 1), Attr(11, 0)) << answer;
    EXPECT_EQ(play.scenes.back().scene, Gorge) << answer;
    EXPECT_EQ(play.Visits(Gorge), 2u) << answer;
  }
}

TEST(GorgeEcho, AnswersBlackOnCyanAndLeavesTheGorgeGreen) {
  const auto play = PlayFrom(Gorge, 'E', "H\nkk");
  EXPECT_EQ(play.Wait(0).Row(1), "Echo!");
  EXPECT_EQ(play.Wait(0).Attr(1, 1), Attr(11, 0));
  const auto& echo = play.Wait(1);
  EXPECT_EQ(echo.Row(2), "");
  EXPECT_EQ(echo.Row(3), "Echo!");
  EXPECT_EQ(echo.Attr(3, 1), Attr(0, 11));
  const auto& gorge = play.Ask(1);
  EXPECT_EQ(gorge.Row(1), kHeadline);
  EXPECT_EQ(gorge.Attr(2, 1), Attr(2, 0));  // cleared in green on black, not cyan
}

TEST(GorgeItem, TheRemarkNeedsNoPromptAndTwoKeys) {
  const auto play = PlayFrom(Gorge, 'E', "G\nkk");
  EXPECT_EQ(play.AskCount(), 2u);  // the gorge, and the gorge again
  const auto& remark = play.Wait(1);
  EXPECT_EQ(remark.Row(2), "ungefähr zweitausend Orks?!?!?");
  EXPECT_EQ(remark.Attr(2, 1), Attr(2, 0));
  EXPECT_EQ(remark.Row(3), "");
  EXPECT_EQ(remark.Text(4, 1, 14), std::string(13, ' ') + "-");
  EXPECT_EQ(remark.Row(4).back(), '-');
  EXPECT_EQ(remark.Attr(4, 14), Attr(18, 0));
  EXPECT_EQ(play.Visits(Gorge), 2u);
}

TEST(BerserkFallDeath, ThePowerPunchAtTheGorgeFallsToDeath) {
  for (const char* punch : {"KRAFTSCHLAG", "Kraftschlag", "kraftschlag"}) {
    const auto play = PlayFrom(Gorge, 'E', std::string("I\n") + punch + "\n" + Keys(4));
    EXPECT_TRUE(play.Visited(BerserkFallDeath)) << punch;
    EXPECT_TRUE(play.Visited(DeathSpeech)) << punch;
    EXPECT_EQ(play.CodeAt(DeathSpeech), 'E') << punch;
  }
  const auto play = PlayFrom(BerserkFallDeath, 'E', Keys(4));
  EXPECT_EQ(play.Wait(0).Attr(1, 1), Attr(11, 0));
  EXPECT_EQ(play.Wait(1).Attr(3, 1), Attr(18, 0));
  EXPECT_EQ(play.Wait(2).Attr(5, 1), Attr(4, 0));
  const auto& banner = play.Wait(3);
  EXPECT_EQ(banner.Row(6), "");
  ExpectBanner(banner, 7, 31, "-PLATSCH- Du bist Matsch!", 20);
  EXPECT_TRUE(play.Visited(DeathSpeech));
  ExpectEveryLineOnOneRow(play);
}

TEST(OrcAmbush, AnnouncesTheOrcThenAttacks) {
  const auto play = PlayFrom(OrcAmbush, 'C', "k");
  const auto& announce = play.Wait(0);
  EXPECT_EQ(announce.Row(1), "");
  EXPECT_EQ(announce.Row(2), "[OK, die Schonzeit ist vorbei!]");
  EXPECT_EQ(announce.Attr(2, 1), Attr(4, 0));
  const auto& attack = play.Ask(0);
  EXPECT_EQ(attack.Row(1), kOrcLine);  // fills row 1
  EXPECT_EQ(attack.Attr(1, 1), Attr(2, 0));
  EXPECT_EQ(attack.Row(2), "");
  EXPECT_EQ(attack.Row(3), "?");
  ExpectEveryLineOnOneRow(play);
}

TEST(OrcAmbush, AnswersFightFleeOrDie) {
  for (const char* improvise : {"I", "i"}) {
    const auto play = PlayFrom(OrcAmbush, 'C', std::string("k") + improvise + "\n");
    EXPECT_EQ(play.ReadAfterAnswer(0).Row(1), kAbilityQuestion) << improvise;
  }
  for (const char* fatal : {"B", "b", "S", "s", "H", "h", "G", "g"}) {
    const auto play = PlayFrom(OrcAmbush, 'C', std::string("k") + fatal + "\n" + Keys(3));
    EXPECT_TRUE(play.Visited(DeathSpeech)) << fatal;
    EXPECT_EQ(play.CodeAt(DeathSpeech), 'C') << fatal;
  }
  // Anything else: the attack again, without the announcement and its key.
  for (const char* other : {"x", "", "Kraftschlag", "II", "Teleport"}) {
    const auto play = PlayFrom(OrcAmbush, 'C', std::string("k") + other + "\n");
    const auto& again = play.ReadAfterAnswer(0);
    EXPECT_EQ(again.kind, ReadKind::kAskStart) << other;
    EXPECT_EQ(again.Row(1), kOrcLine) << other;
    EXPECT_EQ(again.Row(3), "?") << other;
    EXPECT_EQ(play.WaitCount(), 1u) << other;
    EXPECT_EQ(play.Visits(OrcAmbush), 1u) << other;
  }
}

TEST(OrcAmbushDeath, GoesOnBelowTheAnswerToTheBannerAndDeath) {
  const auto play = PlayFrom(OrcAmbush, 'C', "kg\nkkk");
  const auto& slow = play.Wait(1);
  EXPECT_EQ(slow.Row(1), kOrcLine);
  EXPECT_EQ(slow.Row(3), "? g");
  EXPECT_EQ(slow.Row(4), "");
  EXPECT_NE(slow.Row(5), "");
  EXPECT_EQ(slow.Attr(5, 1), Attr(2, 0));
  const auto& bleeding = play.Wait(2);
  EXPECT_EQ(bleeding.Row(6), "");
  EXPECT_NE(bleeding.Row(7), "");
  EXPECT_EQ(bleeding.Attr(7, 1), Attr(4, 0));
  const auto& banner = play.Wait(3);
  EXPECT_EQ(banner.Row(8), "");
  ExpectBanner(banner, 9, 32, "-HACK- Du bist Schaschlik!", 20);
  EXPECT_TRUE(play.Visited(DeathSpeech));
  ExpectEveryLineOnOneRow(play);
}

TEST(OrcAbilityPrompt, OnlyThePowerPunchOrTheTeleportLeaveIt) {
  struct Case {
    const char* answer;
    Scene next;
  };
  const std::vector<Case> cases = {{"KRAFTSCHLAG", OrcDefeated},  {"Kraftschlag", OrcDefeated},
                                   {"kraftschlag", OrcDefeated},  {"TELEPORT", TeleportEscape},
                                   {"Teleport", TeleportEscape},  {"teleport", TeleportEscape},
                                   {" teleport ", TeleportEscape}};
  for (const Case& c : cases) {
    const auto play = PlayFrom(OrcAmbush, 'C', kToAbilityPrompt + c.answer + "\n");
    EXPECT_TRUE(play.Visited(c.next)) << c.answer;
    EXPECT_EQ(play.CodeAt(c.next), 'C') << c.answer;
  }
  for (const char* refused :
       {"nix", "NIX", "Nix", "Karte", "Granit", "Orkenbräu", "kRAFTSCHLAG", "TelePort", "I", ""}) {
    const auto play = PlayFrom(OrcAmbush, 'C', kToAbilityPrompt + refused + "\n");
    const auto& again = play.ReadAfterAnswer(1);
    EXPECT_EQ(again.kind, ReadKind::kAskStart) << refused;
    EXPECT_EQ(again.Row(1), kAbilityQuestion) << refused;
    EXPECT_EQ(again.Attr(1, 1), Attr(2, 0)) << refused;
    EXPECT_EQ(again.Row(3), "?") << refused;
    EXPECT_FALSE(play.Visited(OrcDefeated)) << refused;
    EXPECT_FALSE(play.Visited(TeleportEscape)) << refused;
    EXPECT_FALSE(play.Visited(DeathSpeech)) << refused;
  }
}

TEST(TeleportEscape, BlinksAwayIntoTheWarpRoom) {
  const auto play = PlayFrom(OrcAmbush, 'C', kToAbilityPrompt + "Teleport\nkkk");
  const auto& gone = play.Wait(1);
  EXPECT_NE(gone.Row(1), "");
  EXPECT_EQ(gone.Attr(1, 1), Attr(18, 0));
  const auto& aside = play.Wait(2);
  EXPECT_EQ(aside.Row(2), "");
  EXPECT_EQ(aside.Text(3, 1, 1), "[");
  EXPECT_EQ(aside.Row(3).back(), ']');
  EXPECT_EQ(aside.Attr(3, 1), Attr(2, 0));
  EXPECT_TRUE(play.Visited(WarpRoom));
  EXPECT_EQ(play.CodeAt(WarpRoom), 'C');
  EXPECT_EQ(play.Wait(3).Row(1), "Du befindest dich nun im Warpraum.");
}

TEST(OrcDefeated, TheFirstScreenScrollsUnderTheGreenBanner) {
  const Defeat play;
  EXPECT_EQ(play.Wait(0).Attr(1, 1), Attr(2, 0));
  const auto& crash = play.Wait(1);
  EXPECT_EQ(crash.Text(3, 1, 36), std::string(35, ' ') + "*");
  EXPECT_EQ(crash.Attr(3, 36), Attr(18, 0));
  const auto& boom = play.Wait(4);
  EXPECT_EQ(boom.Text(9, 1, 36), std::string(35, ' ') + "*");
  EXPECT_EQ(boom.Attr(9, 36), Attr(18, 0));
  EXPECT_EQ(play.Wait(5).Row(11), "Wow!");
  EXPECT_EQ(play.Wait(5).Attr(11, 1), Attr(11, 0));
  const auto& ground = play.Wait(9);
  EXPECT_EQ(ground.Text(19, 1, 49), std::string(46, ' ') + "...");
  EXPECT_EQ(ground.Row(20), "");

  // Four rows scrolled away: the banner ends on row 22 above two empty rows.
  const auto& banner = play.Wait(10);
  EXPECT_EQ(banner.Text(1, 1, 1), "(");
  ExpectBanner(banner, 18, 35, "-PLATSCH- der Ork ist Matsch!", 18);
  EXPECT_EQ(banner.Row(23), "");
  EXPECT_EQ(banner.Row(24), "");
  ExpectEveryLineOnOneRow(play.play);
}

TEST(OrcDefeated, TheSecondScreenWaitsTwiceAfterTheWishForGlory) {
  const Defeat play;
  const auto& invincible = play.Wait(11);
  EXPECT_EQ(invincible.Text(1, 1, 1), "(");
  EXPECT_EQ(invincible.Attr(1, 1), Attr(11, 0));
  EXPECT_EQ(invincible.Attr(25, 80), Attr(0, 0));
  EXPECT_EQ(play.Wait(12).Row(4), play.Wait(13).Row(4));
  EXPECT_EQ(play.Wait(13).Row(5), "");
  EXPECT_EQ(play.Wait(14).Row(5), "...!!");
  EXPECT_EQ(play.Wait(15).Attr(7, 1), Attr(2, 0));
  EXPECT_EQ(play.Wait(16).Row(9), "...");
  EXPECT_EQ(play.Wait(16).Attr(9, 1), Attr(11, 0));
  EXPECT_EQ(play.Wait(17).Text(11, 1, 1), "(");
}

TEST(OrcDefeated, TheOrcBeerLandsInRowFourAndTheLastLineNeedsTwoKeys) {
  const Defeat play;
  const auto& beer = play.Wait(19);
  EXPECT_EQ(beer.Attr(1, 1), Attr(11, 0));
  EXPECT_EQ(beer.Row(2), "");
  EXPECT_EQ(beer.Attr(3, 1), Attr(2, 0));
  EXPECT_EQ(beer.Row(4), "nimmst dir einen Humpen und zapfst dir ein schön großes Orkenbräu.");
  EXPECT_EQ(beer.Attr(4, 56), Attr(2, 0));
  for (int column = 57; column <= 65; ++column) {
    EXPECT_EQ(beer.Attr(4, column), Attr(11, 5)) << "column " << column;
  }
  EXPECT_EQ(beer.Attr(4, 66), Attr(2, 0));

  const auto& barrel = play.Wait(21);
  EXPECT_EQ(barrel.Row(5), "");
  EXPECT_NE(barrel.Row(6), "");
  EXPECT_EQ(barrel.Attr(6, 1), Attr(2, 0));  // back in green after the name
  EXPECT_EQ(barrel.Text(7, 1, 40), std::string(37, ' ') + "...");
  EXPECT_NE(barrel.Text(7, 80, 1), " ");  // the line fills its row
  EXPECT_EQ(barrel.Attr(7, 38), Attr(2, 0));

  // One wait for two keys: the same screen twice, then the closing bracket.
  const auto& bigger = play.Wait(22);
  EXPECT_EQ(bigger.Text(9, 1, 1), "(");
  EXPECT_EQ(bigger.Attr(9, 1), Attr(11, 0));
  EXPECT_EQ(bigger.Row(11), "");
  EXPECT_EQ(play.Wait(23).Row(11), "");
  const auto& last = play.Wait(24);
  EXPECT_EQ(last.Text(11, 1, 53), std::string(50, ' ') + "...");
  EXPECT_EQ(last.Text(11, 80, 1), ")");
  EXPECT_EQ(play.play.WaitCount(), 26u);
  EXPECT_EQ(play.play.scenes.back().scene, Gorge);
  EXPECT_EQ(play.play.CodeAt(Gorge), 'C');
  ExpectEveryLineOnOneRow(play.play);
}

TEST(OrcDefeated, ThePowerPunchAtTheAmbushEndsAtTheGorge) {
  const auto play = PlayFrom(GorgeFirstVisitQuestion, 'C',
                             "nein\n" + kToAbilityPrompt + "kraftschlag\n" + kDefeatKeys + "I\n");
  EXPECT_TRUE(play.Visited(OrcDefeated));
  EXPECT_EQ(play.CodeAt(OrcDefeated), 'C');
  EXPECT_EQ(play.CodeAt(ImprovisePrompt), 'E');
  EXPECT_FALSE(play.Visited(DeathSpeech));
}

}  // namespace
}  // namespace game
