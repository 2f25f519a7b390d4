// The opening under the dragon attack: its answer tables, the crowd
// screens, the fireball banner and the short way into the pub.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scenes.hpp"
#include "game_run.hpp"

namespace game {
namespace {

using testing::Attr;
using testing::ExpectEveryLineOnOneRow;
using testing::GameRun;
using testing::PlayFrom;
using testing::PlayGame;

const std::string kHeadline = "Na dann mal los du Held!";
const std::string kRunChoice = "Klasse Idee! Aber was genau willst du tun?";
const std::string kHand = "-Außerdem bemerkst du, daß du etwas in der Hand hälst!-";
const std::string kLook = "Wen oder was willst du anschauen?";
const std::string kRepellent =
    "Wow, du hälst eines von diesen Dingern zur Drachenabwehr in der Hand!!";
const std::string kForgotten = "(Wenn du dich doch nur an seinen Namen erinnern könntest...)";
// The banner is 27 columns wide behind a margin of 26, so it fills columns 27 to 53. The star row,
// the spaced row and the toast row must keep the same width, or the frame no longer closes.
const std::string kStars = std::string(26, ' ') + std::string(27, '*');
const std::string kSpaced = std::string(26, ' ') + "*" + std::string(25, ' ') + "*";
const std::string kToast = "                          *  -BUFF- Du bist Toast!  *";

// The keys from the crowd prompt's "G" to the pub.
const std::string kRepellentKeys = "1234567";
// These two answers use up asks 0 and 1 and no key wait. In the runs built on this script the
// crowd prompt is therefore ask 2, and the first key after it belongs to wait 0.
const std::string kToCrowd = "b\n2\n";

// The asks between the start of the run and the first entry of a scene.
std::size_t AsksBefore(const GameRun& play, Scene scene) {
  for (const auto& visit : play.scenes) {
    // The function returns from inside the loop at the first match, so later visits to the same
    // scene do not count.
    if (visit.scene != scene) continue;
    std::size_t asks = 0;
    for (std::size_t i = 0; i < visit.reads_before; ++i) {
      // The list of reads also holds key waits. Counting the starts of asks gives one for each
      // question, whatever keys were needed in between.
      asks += play.reads[i].kind == console::ReadKind::kAskStart ? 1 : 0;
    }
    return asks;
  }
  // ADD_FAILURE marks the test as failed and goes on. The fatal ASSERT macros cannot be used here,
  // as they need a function that returns void.
  ADD_FAILURE() << "the scene was not entered";
  return 0;
}

TEST(Opening, TheFirstScreenIsTheDragonAttackInLightGreen) {
  const auto play = PlayGame("");
  // Fatal, because the next line reads ask 0. The empty script gives no answer, so the run stops
  // at the first prompt.
  ASSERT_EQ(play.AskCount(), 1u);
  const auto& frame = play.Ask(0);
  EXPECT_EQ(frame.Row(1), kHeadline);
  EXPECT_EQ(frame.Attr(1, 1), Attr(10, 0));
  EXPECT_EQ(frame.Row(2), "");
  EXPECT_EQ(frame.Row(3), "?");
  // The cursor stands behind the question mark and its space, in column 3. The outer parentheses
  // keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(frame.At(), (console::Cursor{3, 3}));
  EXPECT_EQ(play.CodeAt(DragonAttack), '0');
}

TEST(DragonAttack, OnlyBSurvives) {
  struct Case {
    const char* answer;
    const char* expect;  // "run", "fireball" or "again"
  };
  // Spaces before the letter are ignored, as the third case shows, but anything behind it spoils
  // the match: b. and BB ask again. So does 2, which counts only in the menu that follows.
  const std::vector<Case> cases = {
      {"B", "run"},      {"b", "run"},         {"  B", "run"},    {"S", "fireball"},
      {"s", "fireball"}, {"H", "fireball"},    {"h", "fireball"}, {"G", "fireball"},
      {"g", "fireball"}, {"I", "fireball"},    {"i", "fireball"}, {"", "again"},
      {"BB", "again"},   {"Bewegen", "again"}, {"x", "again"},    {"2", "again"},
      {"SH", "again"},   {"ß", "again"},       {"b.", "again"},   {"Drache", "again"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const auto play = PlayFrom(DragonAttack, '0', std::string(c.answer) + "\n");
    const std::string expect = c.expect;
    EXPECT_EQ(play.Visited(FireballDeath), expect == "fireball");
    // After a fireball answer the run stops at a key wait, so the first ask remains the only one.
    // The other outcomes reach a second prompt.
    ASSERT_EQ(play.AskCount(), expect == "fireball" ? 1u : 2u);
    if (expect == "run") {
      EXPECT_EQ(play.Ask(1).Row(1), kRunChoice);
      EXPECT_EQ(play.Visits(DragonAttack), 1u);
    } else if (expect == "again") {
      EXPECT_EQ(play.Visits(DragonAttack), 2u);
      const auto& again = play.Ask(1);
      EXPECT_EQ(again.Row(1), kHeadline);
      // Without a clear the old prompt and the typed answer would still be here. The bare question
      // mark shows that the whole screen was drawn anew.
      EXPECT_EQ(again.Row(3), "?") << "the screen was cleared";
      EXPECT_EQ(again.Row(4), "");
    }
  }
}

TEST(OpeningRunChoice, OnlyTwoSurvives) {
  struct Case {
    const char* answer;
    const char* expect;
  };
  const std::vector<Case> cases = {
      {"1", "fireball"}, {"3", "fireball"}, {"2", "crowd"}, {"", "again"},   {"4", "again"},
      {"zwei", "again"}, {"22", "again"},   {"B", "again"}, {"2.", "again"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const auto play = PlayFrom(DragonAttack, '0', "b\n" + std::string(c.answer) + "\n");
    const std::string expect = c.expect;
    EXPECT_EQ(play.Visited(FireballDeath), expect == "fireball");
    // The fireball stops at a key wait and gives no third ask, so the checks below do not apply to
    // it.
    if (expect == "fireball") continue;
    ASSERT_EQ(play.AskCount(), 3u);
    const auto& next = play.Ask(2);
    if (expect == "crowd") {
      // The prompt stands in row 4 here, one lower than in the attack, because the line about the
      // hand takes row 2. Rows further down in the crowd tests are counted from this 4.
      EXPECT_EQ(next.Row(2), kHand);
      EXPECT_EQ(next.Attr(1, 1), Attr(10, 0));
      EXPECT_EQ(next.Row(3), "");
      EXPECT_EQ(next.Row(4), "?");
    } else {
      EXPECT_EQ(next.Row(1), kRunChoice);
      EXPECT_EQ(next.Row(3), "1> auf die Knie fallen und ein Stoßgebet sprechen");
      EXPECT_EQ(next.Row(4), "2> auch Wegrennen");
      EXPECT_EQ(next.Row(5), "3> tanzen");
      EXPECT_EQ(next.Row(7), "?");
      // An empty row under the prompt shows that the menu replaced the old one instead of being
      // added below it.
      EXPECT_EQ(next.Row(8), "");
    }
  }
}

TEST(OpeningCrowdPrompt, GSendsTheDragonAwayWithoutAnyName) {
  for (const char* answer : {"G", "g"}) {
    SCOPED_TRACE(answer);
    const auto play = PlayGame(kToCrowd + answer + "\n" + kRepellentKeys);
    ASSERT_TRUE(play.Visited(Pub));
    // The three asks are the attack, the choice of how to run and the crowd prompt. A question for
    // the name of the thing would be a fourth.
    EXPECT_EQ(AsksBefore(play, Pub), 3u) << "no name was asked for";
    EXPECT_FALSE(play.Visited(FireballDeath));
    EXPECT_EQ(play.CodeAt(Pub), '0') << "the opening leaves the code alone";

    const auto& aim = play.Wait(0);
    EXPECT_EQ(aim.Row(1), "Du richtest den Gegenstand gegen den Drachen...");
    EXPECT_EQ(aim.Attr(1, 1), Attr(10, 0));
    const auto& fire = play.Wait(1);
    EXPECT_EQ(fire.Row(2), "");
    // Twenty-one spaces and 59 columns of text fill the row to its last column.
    EXPECT_EQ(fire.Row(3),
              "                     ...und mit einem Mal kann er keine Feuerbälle mehr spucken!");
    EXPECT_EQ(fire.Row(4), "") << "an 80-character line takes one row";
    const auto& away = play.Wait(2);
    // This row also proves that the full row above took no extra line. One empty row lies between
    // the two texts; had the 80th column moved the output down as well, this line would stand in
    // row 6.
    EXPECT_EQ(away.Row(5), "                Der Drache scheint gekränkt und fliegt davon!");
    // Sixteen spaces come first, so column 17 is the first letter.
    EXPECT_EQ(away.Attr(5, 17), Attr(26, 0));
    const auto& panic = play.Wait(3);
    EXPECT_EQ(panic.Row(5), "") << "a new screen";
    EXPECT_EQ(panic.Attr(1, 1), Attr(15, 0));
    // Just the end of the row is compared. On a row shorter than three bytes the subtraction wraps
    // around and substr throws, which also fails the test.
    EXPECT_EQ(panic.Row(2).substr(panic.Row(2).size() - 3), "...");
    EXPECT_EQ(panic.Row(3), "");
    const auto& off = play.Wait(4);
    EXPECT_EQ(off.Text(4, 1, 3), "...");
    EXPECT_EQ(off.Attr(4, 1), Attr(7, 0));
    // From here the screen is extended with one empty row between the parts: text ends in row 2,
    // goes on in row 4 and then in row 6, and the color changes from 15 to 7 to 8.
    const auto& along = play.Wait(5);
    EXPECT_EQ(along.Row(5), "");
    EXPECT_EQ(along.Text(6, 1, 3), "...");
    EXPECT_EQ(along.Attr(6, 1), Attr(8, 0));
    const auto& pub = play.Wait(6);
    EXPECT_EQ(pub.Row(1), "");
    EXPECT_EQ(pub.Row(2), "...du findest dich so in einer verrauchten Kneipe wieder.");
    EXPECT_EQ(pub.Attr(2, 1), Attr(8, 0));
    EXPECT_EQ(pub.Row(3), "");
    // KeyWaitsFrom counts the waits from the entry of the pub on. What the pub itself waits for
    // may add to the total, so the seven are taken from the difference and not from WaitCount
    // alone.
    EXPECT_EQ(play.KeyWaitsFrom(Pub), play.WaitCount() - 7) << "seven keys before the pub";
    ExpectEveryLineOnOneRow(play);
  }
}

TEST(OpeningCrowdPrompt, TheRepellentIsDescribedBelowWithoutAClear) {
  for (const char* answer : {"I", "i"}) {
    SCOPED_TRACE(answer);
    const auto play = PlayGame(kToCrowd + answer + "\nk");
    ASSERT_EQ(play.AskCount(), 4u);
    ASSERT_EQ(play.WaitCount(), 1u);
    const auto& seen = play.Wait(0);
    // The answered prompt stays visible, and the description follows two rows below it.
    EXPECT_EQ(seen.Row(4), std::string("? ") + answer);
    EXPECT_EQ(seen.Row(5), "");
    EXPECT_EQ(seen.Row(6), kRepellent);
    EXPECT_EQ(seen.Attr(6, 1), Attr(10, 0));
    const auto& again = play.Ask(3);
    EXPECT_EQ(again.Row(2), kHand) << "no clear";
    EXPECT_EQ(again.Row(7), "");
    EXPECT_EQ(again.Row(8), kForgotten);
    EXPECT_EQ(again.Attr(8, 1), Attr(11, 0));
    EXPECT_EQ(again.Row(9), "");
    EXPECT_EQ(again.Row(10), "");
    // The answer was in row 4 and the new prompt is in row 11: one look moves the prompt down by
    // seven rows, the number the scrolling test further down counts with.
    EXPECT_EQ(again.Row(11), "?");
    // The line above was written in color 11, so the color has to be set back before the prompt is
    // repeated.
    EXPECT_EQ(again.Attr(11, 1), Attr(10, 0)) << "the prompt is light green again";
    EXPECT_FALSE(play.Visited(Pub));
  }
}

TEST(OpeningCrowdPrompt, RunningOnAddsALineBelow) {
  for (const char* answer : {"B", "b"}) {
    SCOPED_TRACE(answer);
    const auto play = PlayGame(kToCrowd + answer + "\n");
    ASSERT_EQ(play.AskCount(), 4u);
    const auto& again = play.Ask(3);
    EXPECT_EQ(again.Row(2), kHand);
    EXPECT_EQ(again.Row(4), std::string("? ") + answer);
    EXPECT_EQ(again.Row(5), "");
    EXPECT_EQ(again.Row(6), "Du rennst doch schon!");
    EXPECT_EQ(again.Attr(6, 1), Attr(10, 0));
    EXPECT_EQ(again.Row(7), "");
    EXPECT_EQ(again.Row(8), "");
    // From row 4 to row 9 is a step of five: an empty row, the message, two empty rows and the
    // prompt.
    EXPECT_EQ(again.Row(9), "?");
  }
}

TEST(OpeningCrowdPrompt, RunningOnOftenEnoughScrolls) {
  // The answer rows are 4, 9, 14, 19, 24; the sixth ask scrolls by five rows.
  const auto five = PlayGame(kToCrowd + "b\nb\nb\nb\n");
  // Asks 2 to 6 are the five crowd prompts, the last of them in row 24 with nothing scrolled away.
  EXPECT_EQ(five.Ask(6).At(), (console::Cursor{24, 3}));
  EXPECT_EQ(five.Ask(6).Row(1), five.Ask(2).Row(1)) << "not scrolled yet";
  const auto six = PlayGame(kToCrowd + "b\nb\nb\nb\nb\n");
  const auto& frame = six.Ask(7);
  EXPECT_EQ(frame.At(), (console::Cursor{24, 3}));
  // The next prompt would stand in row 29 and is held in row 24, so everything moves up by five.
  // The first message goes from row 6 to row 1, the last answer from 24 to 19 and its message from
  // 26 to 21.
  EXPECT_EQ(frame.Row(1), "Du rennst doch schon!");
  EXPECT_EQ(frame.Row(19), "? b");
  EXPECT_EQ(frame.Row(21), "Du rennst doch schon!");
  EXPECT_EQ(frame.Row(25), "");
}

TEST(OpeningCrowdPrompt, LookingAtTheRepellentOftenEnoughScrolls) {
  // Each look adds seven rows below the answer row: 4, 11, 18, then scrolled.
  const auto play = PlayGame(kToCrowd + "i\nki\nki\nk");
  // Two asks lead to the crowd, and the first prompt there plus three repeats make four more. The
  // k after an answer leaves the description; the i behind it is already the next answer.
  ASSERT_EQ(play.AskCount(), 6u);
  const auto& frame = play.Ask(5);
  EXPECT_EQ(frame.At(), (console::Cursor{24, 3}));
  // The fourth prompt would stand in row 25 and is held in row 24, a scroll by one. The last
  // answer moves from row 18 to 17 and the forgotten name from 22 to 21.
  EXPECT_EQ(frame.Row(17), "? i");
  EXPECT_EQ(frame.Row(21), kForgotten);
}

TEST(OpeningCrowdPrompt, AnythingElseRestartsTheCrowdScreen) {
  // Drachenabwehr is refused like any other word: no name works at this prompt. 2 and L belong to
  // other menus of the opening and mean nothing here.
  for (const char* answer : {"", "x", "GG", "Drachenabwehr", "Karte", "2", "L"}) {
    SCOPED_TRACE(answer);
    // After a line of running, so that the clear shows.
    const auto play = PlayGame(kToCrowd + "b\n" + answer + "\n");
    ASSERT_EQ(play.AskCount(), 5u);
    const auto& again = play.Ask(4);
    EXPECT_EQ(again.Row(1), play.Ask(2).Row(1));
    EXPECT_EQ(again.Row(2), kHand);
    EXPECT_EQ(again.Row(3), "");
    EXPECT_EQ(again.Row(4), "?");
    // The answer b had put its message into row 6, so an empty row 6 can only follow from a clear.
    EXPECT_EQ(again.Row(6), "") << "the screen was cleared";
    EXPECT_EQ(again.Attr(1, 1), Attr(10, 0));
    EXPECT_FALSE(play.Visited(FireballDeath));
  }
}

TEST(OpeningCrowdPrompt, TalkingGivesTheFireball) {
  for (const char* answer : {"H", "h"}) {
    // The script ends with the answer. No key lies between talking and the fireball.
    const auto play = PlayGame(kToCrowd + answer + "\n");
    EXPECT_TRUE(play.Visited(FireballDeath)) << answer;
  }
}

TEST(OpeningLook, TheMenuAndItsAnswers) {
  for (const char* answer : {"S", "s"}) {
    const auto play = PlayGame(kToCrowd + answer + "\n");
    ASSERT_EQ(play.AskCount(), 4u);
    const auto& menu = play.Ask(3);
    EXPECT_EQ(menu.Row(1), kLook);
    EXPECT_EQ(menu.Row(3), "L> die Leute");
    EXPECT_EQ(menu.Row(4), "S> dich selbst");
    EXPECT_EQ(menu.Row(5), "D> den Drachen");
    EXPECT_EQ(menu.Row(7), "?");
    EXPECT_EQ(menu.Attr(1, 1), Attr(10, 0));
  }
  // B is valid at the crowd prompt but not in this menu. A wrong answer repeats the look menu and
  // does not fall back to the crowd.
  for (const char* answer : {"", "x", "LL", "Leute", "B"}) {
    SCOPED_TRACE(answer);
    const auto play = PlayGame(kToCrowd + "s\n" + answer + "\n");
    ASSERT_EQ(play.AskCount(), 5u);
    EXPECT_EQ(play.Ask(4).Row(1), kLook);
    EXPECT_EQ(play.Ask(4).Row(8), "");
  }
}

TEST(OpeningLook, PeopleAndSelfLeadBackToTheCrowd) {
  for (const char* answer : {"L", "l"}) {
    SCOPED_TRACE(answer);
    const auto play = PlayGame(kToCrowd + "s\n" + answer + "\nk");
    ASSERT_EQ(play.WaitCount(), 1u);
    const auto& people = play.Wait(0);
    EXPECT_EQ(people.Attr(1, 1), Attr(10, 0));
    EXPECT_EQ(people.Row(2), "");
    EXPECT_EQ(people.Text(3, 1, 1), "(");
    EXPECT_EQ(people.Attr(3, 1), Attr(11, 0));
    ASSERT_EQ(play.AskCount(), 5u);
    EXPECT_EQ(play.Ask(4).Row(2), kHand);
    // The description ended in color 11, so this checks that the crowd screen sets its own color
    // again. The look at oneself below does the same after color 27.
    EXPECT_EQ(play.Ask(4).Attr(2, 1), Attr(10, 0));
  }
  for (const char* answer : {"S", "s"}) {
    SCOPED_TRACE(answer);
    const auto play = PlayGame(kToCrowd + "s\n" + answer + "\nk");
    ASSERT_EQ(play.WaitCount(), 1u);
    const auto& self = play.Wait(0);
    // Twenty-four spaces put the first letter in column 25, the column whose color is checked
    // next.
    EXPECT_EQ(self.Text(1, 1, 25), std::string(24, ' ') + "D");
    EXPECT_EQ(self.Attr(1, 25), Attr(27, 0));
    EXPECT_EQ(self.Row(1).substr(self.Row(1).size() - 3), "!!!");
    EXPECT_EQ(self.Row(2), "");
    ASSERT_EQ(play.AskCount(), 5u);
    EXPECT_EQ(play.Ask(4).Row(2), kHand);
    EXPECT_EQ(play.Ask(4).Attr(2, 1), Attr(10, 0));
  }
}

TEST(OpeningLook, TheDragonAlwaysEndsInTheFireballThreeKeysLater) {
  for (const char* answer : {"D", "d"}) {
    SCOPED_TRACE(answer);
    const auto two = PlayGame(kToCrowd + "s\n" + answer + "\nkk");
    // Two keys leave the run at the third wait of the stumble. Together with the run of three keys
    // this fixes the number from both sides.
    EXPECT_FALSE(two.Visited(FireballDeath));
    const auto play = PlayGame(kToCrowd + "s\n" + answer + "\nkkk");
    ASSERT_TRUE(play.Visited(FireballDeath));
    // The total also holds the fireball's own first wait, which is recorded though no key is left
    // for it. Taking off the waits from that scene on leaves those of the stumble.
    EXPECT_EQ(play.WaitCount() - play.KeyWaitsFrom(FireballDeath), 3u);
    const auto& crash = play.Wait(0);
    EXPECT_NE(crash.Row(1).find("-CRASH-"), std::string::npos);
    EXPECT_EQ(crash.Attr(1, 1), Attr(11, 0));
    EXPECT_EQ(crash.Row(2), "");
    const auto& fell = play.Wait(1);
    EXPECT_EQ(fell.Attr(3, 1), Attr(10, 0));
    const auto& aside = play.Wait(2);
    EXPECT_EQ(aside.Row(4), "");
    EXPECT_EQ(aside.Text(5, 1, 1), "[");
    EXPECT_EQ(aside.Row(5).substr(aside.Row(5).size() - 2), ":]");
  }
}

TEST(FireballDeath, AfterAPromptTheBannerFollowsTheAnswerRow) {
  const auto play = PlayFrom(DragonAttack, '0', "s\nk");
  // A wait is recorded when it is reached, not when its key comes: the one key passes the first
  // wait, and the second is where the run ends.
  ASSERT_EQ(play.WaitCount(), 2u);
  const auto& roast = play.Wait(0);
  EXPECT_EQ(roast.Row(3), "? s");
  EXPECT_EQ(roast.Row(4), "");
  EXPECT_EQ(roast.Row(5).substr(roast.Row(5).size() - 3), "...");
  EXPECT_EQ(roast.Attr(5, 1), Attr(4, 0));
  EXPECT_EQ(roast.Row(6), "");
  const auto& banner = play.Wait(1);
  EXPECT_EQ(banner.Row(6), "");
  EXPECT_EQ(banner.Row(7), kStars);
  EXPECT_EQ(banner.Row(8), kSpaced);
  EXPECT_EQ(banner.Row(9), kToast);
  EXPECT_EQ(banner.Row(10), kSpaced);
  EXPECT_EQ(banner.Row(11), kStars);
  EXPECT_EQ(banner.Row(12), "");
  EXPECT_EQ(banner.Attr(7, 27), Attr(20, 0));
  // Three points of the frame are sampled: the first star of the top row, the start of the text in
  // column 30 and the last star of the bottom row.
  EXPECT_EQ(banner.Attr(9, 30), Attr(20, 0));
  EXPECT_EQ(banner.Attr(11, 53), Attr(20, 0));
  EXPECT_FALSE(play.Visited(DeathSpeech)) << "the second key is still to come";
}

TEST(FireballDeath, TheBannerIsTheSameWhereverTheDeathComesFrom) {
  struct Case {
    const char* keys;
    int answer_row;  // the row that the fireball line follows
  };
  // The rows come from the prompts: 3 for the attack, 7 for the menu of three choices, 4 for the
  // crowd, and 9 for the crowd after one line of running has moved the prompt down by five.
  for (const Case& c : std::vector<Case>{
           {"H\n", 3}, {"b\n1\n", 7}, {"b\n3\n", 7}, {"b\n2\nh\n", 4}, {"b\n2\nb\nH\n", 9}}) {
    SCOPED_TRACE(c.keys);
    const auto play = PlayGame(std::string(c.keys) + "k");
    ASSERT_EQ(play.WaitCount(), 2u);
    const auto& banner = play.Wait(1);
    const int r = c.answer_row;
    EXPECT_EQ(banner.Text(r, 1, 2), "? ");
    EXPECT_EQ(banner.Row(r + 1), "");
    EXPECT_EQ(banner.Attr(r + 2, 1), Attr(4, 0));
    EXPECT_EQ(banner.Row(r + 3), "");
    // The layout depends on the answer row alone. With r = 9 the fireball line is in row 11 and
    // the banner in rows 13 to 17.
    EXPECT_EQ(banner.Row(r + 4), kStars);
    EXPECT_EQ(banner.Row(r + 6), kToast);
    EXPECT_EQ(banner.Row(r + 8), kStars);
    EXPECT_EQ(banner.Attr(r + 6, 27), Attr(20, 0));
  }
}

TEST(FireballDeath, AfterTheStumbleTwoEmptyRowsPrecedeTheFireballLine) {
  const auto play = PlayGame(kToCrowd + "s\nd\nkkkk");
  // Three waits of the stumble and two of the fireball; four keys carry the run to the last of
  // them.
  ASSERT_EQ(play.WaitCount(), 5u);
  const auto& banner = play.Wait(4);
  EXPECT_EQ(banner.Text(5, 1, 1), "[");
  EXPECT_EQ(banner.Row(6), "");
  EXPECT_EQ(banner.Row(7), "");
  // The stumble's last text is in row 5 and the fireball line in row 8, a distance of three where
  // it is two after an answer. The banner keeps its own distance of two from that line.
  EXPECT_EQ(banner.Attr(8, 1), Attr(4, 0));
  EXPECT_EQ(banner.Row(9), "");
  EXPECT_EQ(banner.Row(10), kStars);
  EXPECT_EQ(banner.Row(12), kToast);
  EXPECT_EQ(banner.Row(14), kStars);
}

TEST(FireballDeath, EveryDeathOfTheOpeningLeadsToDeathsOffer) {
  // The two literals join into five keys. The dragon scripts below bring the three keys of the
  // stumble themselves, so that the same ending fits all the ways to die.
  const std::string to_offer =
      "kk"
      "kkk";  // the banner's two keys, Death's speech three
  for (const char* keys :
       {"S\n", "s\n", "H\n", "h\n", "G\n", "g\n", "I\n", "i\n", "b\n1\n", "b\n3\n", "b\n2\nH\n",
        "b\n2\nh\n", "b\n2\nS\nD\nkkk", "b\n2\ns\nd\nkkk"}) {
    SCOPED_TRACE(keys);
    const auto play = PlayGame(keys + to_offer);
    ASSERT_TRUE(play.Visited(FireballDeath));
    ASSERT_TRUE(play.Visited(DeathSpeech));
    ASSERT_TRUE(play.Visited(DeathOffer));
    EXPECT_EQ(play.CodeAt(DeathOffer), '0');
    // The offer's prompt is at the same place whichever death came before, so the rows used by the
    // opening do not shift it.
    EXPECT_EQ(play.FirstAskIn(DeathOffer).At(), (console::Cursor{16, 3}));
    // With no key left over, the scripts match the waits exactly; a missing wait on the way would
    // leave one unused.
    EXPECT_EQ(play.keys_left, 0u);
    ExpectEveryLineOnOneRow(play);
  }
}

TEST(Opening, TheShortWayLeadsIntoThePub) {
  const auto play = PlayGame(kToCrowd + "g\n" + kRepellentKeys);
  EXPECT_TRUE(play.Visited(Pub));
  EXPECT_FALSE(play.Visited(DeathSpeech));
  // One visit means that the attack was not restarted on the way.
  EXPECT_EQ(play.Visits(DragonAttack), 1u);
}

TEST(Opening, EveryLineStaysInOneRow) {
  // The first script goes through the crowd's detours: running on, the repellent, the people,
  // oneself and then the dragon with its three keys. Each k closes a text, and the s after it
  // opens the look menu again. The second script takes the short way to the pub.
  for (const char* keys : {"b\n2\nb\ni\nks\nl\nks\ns\nks\nd\nkkk", "b\n2\ng\n1234567"}) {
    SCOPED_TRACE(keys);
    const auto play = PlayGame(keys);
    // Guards against an empty success: a run that stopped early would print few lines, and the
    // check of the rows would then find nothing to object to.
    EXPECT_GT(play.lines.size(), 20u);
    ExpectEveryLineOnOneRow(play);
  }
}

}  // namespace
}  // namespace game
