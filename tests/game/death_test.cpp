// Death and return: the speech, the offer and its spellings, the
// pleading, the resurrection into the opening and the coward's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scenes.hpp"
#include "game_run.hpp"

namespace game {
namespace {

using testing::Attr;
using testing::ExpectEveryLineOnOneRow;
using testing::PlayFrom;
using testing::PlayGame;

// These texts must match the screen character for character, odd punctuation included, because
// several tests compare whole rows with them.
const std::string kBargain = "Ich bekomme -sagen wir mal:- dein Gedächtnis und...";
const std::string kMeadow =
    "                            ...dafür bringe ich dich wieder auf die grüne Wiese!";
const std::string kPleading = "Och komm schon! Ich sag auch ganz lieb bitte, bitte!";

// Matching is by listed spelling and not by ignoring case: "ja" and "JA" are here while "Ja" is in
// kRefused. The entry with two leading blanks must be taken as a yes too.
const std::vector<const char*> kYes = {"J", "j", "ja", "JA", "ja!", "JA!", "  ja"};
const std::vector<const char*> kNo = {"N", "n", "nein", "Nein", "NEIN", "nein!", "Nein!", "NEIN!"};
const std::vector<const char*> kMaybe = {"V",
                                         "v",
                                         "vielleicht",
                                         "Vielleicht",
                                         "VIELLEICHT",
                                         "vielleicht...",
                                         "Vielleicht...",
                                         "VIELLEICHT..."};
// Near misses, each a small step from an accepted answer: one dot short ("vielleicht.."), one
// letter too many ("jaa"), mixed case ("NEin"), and the bare Enter (""). A matcher that trims
// punctuation, folds case or compares prefixes would fail on some of them.
const std::vector<const char*> kRefused = {"Ja", "Ja!", "jA",    "N.",    "vielleicht..",
                                           "",   "x",   "Jein",  "NEin",  "jaa",
                                           "J!", "VV",  "ja ja", "nein.", "Vielleicht.."};

// One character for each of the nine key waits of the resurrection. Dropping the first with
// substr(1) leaves eight, which must not be enough.
const std::string kResurrectionKeys = "123456789";

// The question and its choices with the question on row `row`.
void ExpectQuestion(const console::testing::Frame& frame, int row) {
  // The block takes seven rows, so the answer row is `row` + 6: a question on row 10 is answered
  // on row 16. The "? " fills columns 1 and 2, which is why callers expect the cursor in column 3.
  EXPECT_EQ(frame.Row(row), "Einverstanden?");
  EXPECT_EQ(frame.Attr(row, 1), Attr(15, 0));
  EXPECT_EQ(frame.Row(row + 1), "");
  EXPECT_EQ(frame.Row(row + 2), "J> Ja!");
  EXPECT_EQ(frame.Attr(row + 2, 1), Attr(11, 0));
  EXPECT_EQ(frame.Row(row + 3), "N> Nein!");
  EXPECT_EQ(frame.Row(row + 4), "V> Vielleicht...");
  EXPECT_EQ(frame.Row(row + 5), "");
  EXPECT_EQ(frame.Text(row + 6, 1, 2), "? ");
}

TEST(DeathSpeech, ThreeKeysThenTheWholeOffer) {
  // Two keys leave the third wait without input, so the run stops inside the speech. This proves
  // that the third key is needed, where the run below proves that it is enough.
  const auto short_of = PlayFrom(DeathSpeech, 'B', "kk");
  EXPECT_FALSE(short_of.Visited(DeathOffer));

  const auto play = PlayFrom(DeathSpeech, 'B', "kkk");
  ASSERT_EQ(play.WaitCount(), 3u);
  ASSERT_TRUE(play.Visited(DeathOffer));
  const auto& hello = play.Wait(0);
  EXPECT_EQ(hello.Row(1).back(), '!');
  EXPECT_EQ(hello.Attr(1, 1), Attr(15, 0));
  EXPECT_EQ(hello.Row(2), "");
  const auto& speech = play.Wait(1);
  EXPECT_EQ(speech.Row(2).back(), ':');
  EXPECT_EQ(speech.Row(3), "");
  EXPECT_EQ(speech.Row(4), kBargain);
  EXPECT_EQ(speech.Row(5), "");
  EXPECT_EQ(speech.Row(6), kMeadow);
  EXPECT_EQ(speech.Row(7), "");
  EXPECT_EQ(speech.Text(8, 1, 1), "(");
  EXPECT_EQ(speech.Row(8).substr(speech.Row(8).size() - 4), "...)");
  EXPECT_EQ(speech.Attr(8, 1), Attr(11, 0));
  EXPECT_EQ(speech.Row(9), "");
  const auto& yawn = play.Wait(2);
  // The 28 blanks put the parenthesis in column 29, the cell whose colour is checked next.
  EXPECT_EQ(yawn.Text(9, 1, 29), std::string(28, ' ') + "(");
  EXPECT_EQ(yawn.Attr(9, 29), Attr(11, 0));

  const auto& offer = play.FirstAskIn(DeathOffer);
  // The offer draws the speech again and must match rows 1 to 9 of the last key wait. The loop
  // compares text, so the colours are sampled separately below it.
  for (int row = 1; row <= 9; ++row) EXPECT_EQ(offer.Row(row), yawn.Row(row)) << row;
  EXPECT_EQ(offer.Attr(1, 1), Attr(15, 0));
  EXPECT_EQ(offer.Attr(8, 1), Attr(11, 0));
  ExpectQuestion(offer, 10);
  EXPECT_EQ(offer.At(), (console::Cursor{16, 3})) << "the answer row is row 16";
  EXPECT_EQ(play.CodeAt(DeathOffer), 'B');
  ExpectEveryLineOnOneRow(play);
}

TEST(DeathOffer, TheAnswerTable) {
  struct Case {
    // A reference, so that the cases share the lists above instead of copying them. The lists live
    // at namespace scope and outlast the temporary vector of cases.
    const std::vector<const char*>& answers;
    Scene next;
  };
  for (const Case& c :
       std::vector<Case>{{kYes, Resurrection}, {kNo, CowardExit}, {kMaybe, DeathPleading}}) {
    for (const char* answer : c.answers) {
      SCOPED_TRACE(answer);
      // The input holds this one answer, so the run stops once the next scene wants more. Entry 0
      // of scenes is the offer itself and entry 1 is the scene that the answer chose; the size
      // check guards that index.
      const auto play = PlayFrom(DeathOffer, '0', std::string(answer) + "\n");
      ASSERT_GE(play.scenes.size(), 2u);
      EXPECT_EQ(play.scenes[1].scene, c.next);
      EXPECT_EQ(play.Visits(DeathOffer), 1u);
    }
  }
}

TEST(DeathOffer, AnyOtherAnswerShowsTheOfferAgain) {
  for (const char* answer : kRefused) {
    SCOPED_TRACE(answer);
    const auto play = PlayFrom(DeathOffer, '0', std::string(answer) + "\n");
    // A refused answer makes the offer follow itself as a new scene. It is entered twice and
    // nothing else is entered, because the input ends at the second question.
    ASSERT_EQ(play.Visits(DeathOffer), 2u);
    EXPECT_EQ(play.scenes.size(), 2u);
    // The visit index counts from 0, so 1 means the second showing of the offer.
    const auto& again = play.FirstAskIn(DeathOffer, 1);
    EXPECT_EQ(again.Row(4), kBargain);
    ExpectQuestion(again, 10);
    EXPECT_EQ(again.Row(17), "") << "from its clear";
    EXPECT_EQ(again.At(), (console::Cursor{16, 3}));
    EXPECT_EQ(play.WaitCount(), 0u) << "the offer waits for no key";
  }
}

TEST(DeathPleading, TheFirstMaybeClearsAndWaitsForAKey) {
  // The "v" and its Enter answer the offer, "k" serves the one key wait, and then the input ends
  // at the pleading's own question. That question is therefore Ask(1), after the offer's Ask(0).
  const auto play = PlayFrom(DeathOffer, '0', "v\nk");
  ASSERT_EQ(play.WaitCount(), 1u);
  const auto& plea = play.Wait(0);
  EXPECT_EQ(plea.Row(1), kPleading);
  EXPECT_EQ(plea.Attr(1, 1), Attr(15, 0));
  EXPECT_EQ(plea.Row(2), "");
  EXPECT_EQ(plea.Row(3), "") << "the question comes after the key";
  ASSERT_EQ(play.AskCount(), 2u);
  const auto& question = play.Ask(1);
  EXPECT_EQ(question.Row(1), kPleading);
  EXPECT_EQ(question.Row(2), "");
  ExpectQuestion(question, 3);
  EXPECT_EQ(question.At(), (console::Cursor{9, 3}));
}

TEST(DeathPleading, EachMaybePutsTheNextAnswerRowTenRowsBelow) {
  // The answer rows go from 9 to 19: the typed answer stays on row 9, row 10 is blank, the plea is
  // on row 11, and the question on row 13 puts its answer row at 13 + 6.
  const auto play = PlayFrom(DeathOffer, '0', "v\nkVielleicht\n");
  EXPECT_EQ(play.WaitCount(), 1u) << "later maybes wait for no key";
  ASSERT_EQ(play.AskCount(), 3u);
  const auto& below = play.Ask(2);
  EXPECT_EQ(below.Row(1), kPleading) << "no clear";
  EXPECT_EQ(below.Row(9), "? Vielleicht");
  EXPECT_EQ(below.Row(10), "");
  EXPECT_EQ(below.Row(11), kPleading);
  EXPECT_EQ(below.Attr(11, 1), Attr(15, 0));
  EXPECT_EQ(below.Row(12), "");
  ExpectQuestion(below, 13);
  EXPECT_EQ(below.At(), (console::Cursor{19, 3}));
}

TEST(DeathPleading, AfterThreeMaybesTheScreenHasScrolled) {
  // The first "v" leaves the offer and the other three are given to the pleading, which makes five
  // asks. The pleading's answer rows would be 9, 19, 29 and 39 on an endless screen.
  const auto play = PlayFrom(DeathOffer, '0', "v\nkv\nv\nv\n");
  ASSERT_EQ(play.AskCount(), 5u);
  const auto& fourth = play.Ask(3);
  // Row 29 does not exist on a screen of 25 rows, so the text moves up by five and the answer row
  // becomes 24, with row 25 left blank. The older answers move with it, from 9 to 4 and from 19 to
  // 14.
  EXPECT_EQ(fourth.At(), (console::Cursor{24, 3}));
  EXPECT_EQ(fourth.Row(4), "? v") << "scrolled up by five rows";
  EXPECT_EQ(fourth.Row(14), "? v");
  ExpectQuestion(fourth, 18);
  EXPECT_EQ(fourth.Row(25), "");
  const auto& fifth = play.Ask(4);
  // From here the picture is stable: each further maybe scrolls by ten rows, so the answer just
  // given on row 24 is seen on row 14 and the new one is asked on row 24 again.
  EXPECT_EQ(fifth.At(), (console::Cursor{24, 3}));
  EXPECT_EQ(fifth.Row(14), "? v");
  EXPECT_EQ(fifth.Row(16), kPleading);
  EXPECT_EQ(play.WaitCount(), 1u);
  // The repeated maybes are handled within one visit to the scene, not by entering it again.
  EXPECT_EQ(play.Visits(DeathPleading), 1u);
}

TEST(DeathPleading, AnUnacceptedAnswerPleadsAgainOnAClearedScreen) {
  for (const char* answer : kRefused) {
    SCOPED_TRACE(answer);
    // The second "v" first moves the question down to answer row 19. The refused answer must then
    // bring it back to row 9, which tells a cleared screen from one more block below.
    const auto play = PlayFrom(DeathOffer, '0', "v\nkv\n" + std::string(answer) + "\n");
    EXPECT_EQ(play.WaitCount(), 1u) << "without a key";
    ASSERT_EQ(play.AskCount(), 4u);
    const auto& again = play.Ask(3);
    EXPECT_EQ(again.Row(1), kPleading);
    EXPECT_EQ(again.Row(2), "");
    ExpectQuestion(again, 3);
    EXPECT_EQ(again.Row(10), "") << "the screen was cleared";
    EXPECT_EQ(again.At(), (console::Cursor{9, 3}));
  }
}

TEST(DeathPleading, TheQuestionTakesTheOffersSpellings) {
  struct Case {
    const std::vector<const char*>& answers;
    Scene next;
  };
  for (const Case& c : std::vector<Case>{{kYes, Resurrection}, {kNo, CowardExit}}) {
    for (const char* answer : c.answers) {
      SCOPED_TRACE(answer);
      const auto play = PlayFrom(DeathOffer, '0', "v\nk" + std::string(answer) + "\n");
      EXPECT_TRUE(play.Visited(c.next));
      EXPECT_EQ(play.Visits(DeathOffer), 1u);
    }
  }
  // A maybe leads to no new scene, so it is recognised by the place of the next question. Row 19
  // means it was accepted; a refused answer would have cleared the screen and asked on row 9.
  for (const char* answer : kMaybe) {
    SCOPED_TRACE(answer);
    const auto play = PlayFrom(DeathOffer, '0', "v\nk" + std::string(answer) + "\n");
    ASSERT_EQ(play.AskCount(), 3u);
    EXPECT_EQ(play.Ask(2).At(), (console::Cursor{19, 3}));
  }
}

TEST(Resurrection, NineKeysThenTheDragonAttackWithTheCodeUnchanged) {
  // The prefix is three keys for the speech and "j" with Enter for the offer. With eight keys
  // after it the resurrection is entered but its ninth wait gets no input, so the opening is not
  // reached.
  const auto eight = PlayFrom(DeathSpeech, 'B', "kkkj\n" + kResurrectionKeys.substr(1));
  EXPECT_TRUE(eight.Visited(Resurrection));
  EXPECT_FALSE(eight.Visited(DragonAttack));

  const auto play = PlayFrom(DeathSpeech, 'B', "kkkj\n" + kResurrectionKeys);
  ASSERT_TRUE(play.Visited(DragonAttack));
  EXPECT_EQ(play.CodeAt(Resurrection), 'B');
  EXPECT_EQ(play.CodeAt(DragonAttack), 'B');
  EXPECT_EQ(play.KeyWaitsFrom(Resurrection), 9u);
  EXPECT_EQ(play.KeyWaitsFrom(DragonAttack), 0u);

  // The opening asks before it waits for a key, so the last nine waits belong to the resurrection.
  // With the three waits of the speech in front there are twelve, and `first` is 3.
  const std::size_t first = play.WaitCount() - 9;
  const auto& meadow = play.Wait(first);
  EXPECT_EQ(meadow.Row(1), "Du stehst wieder auf der grünen Wiese, zwischen vielen Leuten,");
  EXPECT_EQ(meadow.Row(2), "die Zeter und Mordio schreien!");
  EXPECT_EQ(meadow.Attr(1, 1), Attr(10, 0));
  EXPECT_EQ(meadow.Row(3), "");
  const auto& time = play.Wait(first + 1);
  EXPECT_EQ(time.Row(3), "");
  EXPECT_EQ(time.Text(4, 1, 1), "(");
  EXPECT_EQ(time.Attr(4, 1), Attr(11, 0));
  EXPECT_EQ(play.Wait(first + 2).Attr(6, 1), Attr(15, 0));
  EXPECT_EQ(play.Wait(first + 3).Attr(8, 1), Attr(11, 0));
  const auto& forgot = play.Wait(first + 4);
  EXPECT_EQ(forgot.Row(10), "Ja. Ich hab nämlich noch was    +*#VERGESSEN#*+ !");
  EXPECT_EQ(forgot.Attr(10, 1), Attr(15, 0));
  const auto& dragon = play.Wait(first + 5);
  EXPECT_EQ(dragon.Row(12).substr(dragon.Row(12).size() - 6), "Dra...");
  EXPECT_EQ(dragon.Attr(12, 1), Attr(11, 0));
  const auto& zosch = play.Wait(first + 6);
  EXPECT_EQ(zosch.Row(13), "");
  EXPECT_EQ(zosch.Row(14), "                                    *ZOSCH*");
  EXPECT_EQ(zosch.Attr(14, 37), Attr(15, 0));
  // The screen is cleared between the seventh and the eighth wait, so row numbers start again from
  // 1 here.
  const auto& again = play.Wait(first + 7);
  EXPECT_EQ(again.Text(1, 1, 1), "(");
  EXPECT_EQ(again.Attr(1, 1), Attr(11, 0));
  EXPECT_EQ(again.Row(2), "") << "a cleared screen";
  const auto& away = play.Wait(first + 8);
  EXPECT_EQ(away.Row(2), "");
  EXPECT_EQ(away.Attr(3, 1), Attr(11, 0));

  // The opening runs exactly as at the first start.
  const auto start = PlayGame("");
  // A run with no input stops at the first question of the game and serves as the pattern. All 25
  // rows are compared, so text left over from the resurrection would show up.
  const auto& attack = play.FirstAskIn(DragonAttack);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(attack.Row(row), start.Ask(0).Row(row)) << row;
  }
  EXPECT_EQ(attack.Attr(1, 1), Attr(10, 0));
  EXPECT_EQ(attack.At(), start.Ask(0).At());
  ExpectEveryLineOnOneRow(play);
}

TEST(Resurrection, AfterADeathInTheOpeningTheOpeningRunsAgain) {
  // The fireball's two keys, Death's three, yes, the resurrection's nine; then
  // the short way into the pub.
  const auto play = PlayGame("s\nkkkkkj\n" + kResurrectionKeys + "b\n2\ng\n1234567");
  EXPECT_EQ(play.Visits(DragonAttack), 2u);
  // Index 1 is the second visit. The code is still '0' because the death came in the opening;
  // after a death with code 'B' the same scene is entered with 'B', as the test before shows.
  EXPECT_EQ(play.CodeAt(DragonAttack, 1), '0');
  EXPECT_TRUE(play.Visited(Pub));
}

TEST(CowardExit, NoEndsTheProgramAfterTwoKeys) {
  for (const char* answer : {"n", "Nein!", "NEIN"}) {
    SCOPED_TRACE(answer);
    // One key is too few: the second wait finds no input, which ends the run in a way that does
    // not count as normal.
    const auto one = PlayFrom(DeathOffer, 'B', std::string(answer) + "\nk");
    EXPECT_FALSE(one.EndedNormally());
    EXPECT_FALSE(one.Visited(GameEnd));

    const auto play = PlayFrom(DeathOffer, 'B', std::string(answer) + "\nkk");
    EXPECT_TRUE(play.Visited(GameEnd));
    EXPECT_TRUE(play.EndedNormally());
    EXPECT_EQ(play.status, 0);
    // Both keys were read and none was left over, so two is the exact number.
    EXPECT_EQ(play.keys_left, 0u);
    EXPECT_EQ(play.KeyWaitsFrom(CowardExit), 2u);

    const auto& scolding = play.Wait(0);
    EXPECT_EQ(scolding.Attr(1, 1), Attr(4, 0));
    EXPECT_NE(scolding.Row(2), "");
    EXPECT_EQ(scolding.Row(3), "");
    const auto& face = play.Wait(1);
    EXPECT_EQ(face.Row(3), "");
    // The face is four columns wide and starts in column 28, so 27 blanks and the face make the 31
    // columns asked for. The accent takes more than one byte but a single column.
    EXPECT_EQ(face.Text(4, 1, 31), std::string(27, ' ') + "(`´)");
    EXPECT_EQ(face.Attr(4, 28), Attr(4, 0));

    // The scolding stays on the screen.
    const auto& last = play.final_screen;
    // The final screen is compared with the last key wait in full, so GameEnd may neither clear
    // nor write anything.
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(last.RowText(row), face.Row(row)) << row;
    ExpectEveryLineOnOneRow(play);
  }
}

TEST(CowardExit, NoAfterPleadingEndsTheProgramToo) {
  // The maybes answer the offer and the first pleading question, and "nein" answers the second
  // one, further down the screen. The last two keys are for the coward's end.
  const auto play = PlayFrom(DeathOffer, '0', "v\nkv\nnein\nkk");
  EXPECT_TRUE(play.EndedNormally());
  EXPECT_TRUE(play.Visited(CowardExit));
}

TEST(GameEnd, EndsTheProgramWithStatusZero) {
  // No input is supplied, so a wait or a question here would run out of input and not end
  // normally.
  const auto play = PlayFrom(GameEnd, '0', "");
  EXPECT_TRUE(play.EndedNormally());
  EXPECT_EQ(play.WaitCount() + play.AskCount(), 0u);
}

TEST(GameEnd, AWholeRunFromTheStartToTheCowardsEnd) {
  // Of the five keys, two are for the fireball and three for Death's speech; "NEIN!" then answers
  // the offer and two more keys finish the run.
  const auto play = PlayGame("b\n1\nkkkkkNEIN!\nkk");
  EXPECT_TRUE(play.Visited(FireballDeath));
  EXPECT_TRUE(play.Visited(GameEnd));
  EXPECT_TRUE(play.EndedNormally());
}

}  // namespace
}  // namespace game
