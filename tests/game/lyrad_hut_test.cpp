// Lyrad's hut: the door outside and its key, the room inside that keeps the
// code it was entered with, Lyrad's menus, the Teleport lesson's highlight and
// the ways out through the warp room.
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
using testing::Keys;
using testing::PlayFrom;

// Row 1 of the room's own prompt. Comparing a later screen with it tells whether an answer came
// back to the room or opened one of its menus.
const char* const kRoomHeadline = "Lyrad sitzt in der Mitte des Raumes und meditiert.";
// Row 1 of the question the room asks after I. It belongs to the room itself, so ImprovisePrompt
// must stay unvisited while it is on screen.
const char* const kAbilityQuestion = "Welche geheime Fähigkeit willst du einsetzen?";

// A screen after which the game comes back to the same main screen.
struct SideTrip {
  // The line typed at the main screen, without its line end; the tests append that.
  const char* answer;
  // Used twice: as the number of key presses in the script and as the number of waits the run must
  // show.
  std::size_t keys;
};

// The commands that open no menu (the rest: place_screens_test.cpp).
TEST(HutOutside, LookTalkAndImproviseNeedNoMenu) {
  // Looking and talking need no menu: their keys, then the hut again.
  for (const SideTrip& t : std::vector<SideTrip>{{"S", 1}, {"s", 1}, {"H", 2}, {"h", 2}}) {
    const auto play = PlayFrom(HutOutside, 'C', std::string(t.answer) + "\n" + Keys(t.keys));
    // A run stops when its script is used up, and the read it stops on is still recorded. One wait
    // too many would therefore give t.keys + 1 here, and one too few would give less, so the exact
    // count is pinned from both sides.
    EXPECT_EQ(play.WaitCount(), t.keys) << t.answer;
    EXPECT_EQ(play.Wait(0).Attr(1, 1), Attr(6, 0)) << t.answer;
    // The starting scene counts as the first visit, so 2 means the game came back exactly once.
    EXPECT_EQ(play.Visits(HutOutside), 2u) << t.answer;
  }
  for (const char* improvise : {"I", "i"}) {
    const auto play = PlayFrom(HutOutside, 'C', std::string(improvise) + "\n");
    // The script ends with this answer, so the last scene entered is the one that is waiting for
    // the ability's name.
    EXPECT_EQ(play.scenes.back().scene, ImprovisePrompt) << improvise;
  }
}

// Walking in always bumps, even right after the key has opened the door.
TEST(HutDoorBump, BongsAndGoesBackOutside) {
  for (const char* in : {"H", "h"}) {
    // B opens a question first and H answers it, so two lines are typed before the three keys of
    // the bump.
    const auto play = PlayFrom(HutOutside, 'C', std::string("B\n") + in + "\n" + Keys(3));
    EXPECT_EQ(play.WaitCount(), 3u) << in;
    const auto& bong = play.Wait(0);
    // Row gives a row without its trailing blanks but keeps the leading ones. 37 blanks put the
    // first dash in column 38, which is the cell whose colour is checked next.
    EXPECT_EQ(bong.Row(1), std::string(37, ' ') + "-BONG-");
    EXPECT_EQ(bong.Attr(1, 38), Attr(22, 0));
    const auto& acquainted = play.Wait(2);
    // Text takes a fixed width from a column: 16 blanks and 3 dots make the 19 cells compared,
    // whatever follows on the row.
    EXPECT_EQ(acquainted.Text(4, 1, 19), std::string(16, ' ') + "...");
    EXPECT_EQ(acquainted.Attr(3, 1), Attr(11, 0));
    EXPECT_EQ(play.Visits(HutOutside), 2u) << in;
    EXPECT_FALSE(play.Visited(LyradRoom));
  }
}

TEST(HutItem, OnlyTheKeyOpensTheDoor) {
  for (const char* key : {"L-SCHLÜSSEL", "L-Schlüssel", "L-schlüssel", "l-schlüssel"}) {
    // The game starts with code 'A' on purpose: the 'C' found in the room below can then only have
    // been set on the way, not carried in from the start.
    const auto play = PlayFrom(HutOutside, 'A', std::string("G\n") + key + "\n" + Keys(6));
    EXPECT_TRUE(play.Visited(LyradRoom)) << key;
    EXPECT_EQ(play.CodeAt(LyradRoom), 'C') << key;
    EXPECT_FALSE(play.Visited(NotHelpful)) << key;
  }
  // Accepting is a matter of listed spellings, not of ignoring case. "l-schlüssel" opens the door
  // but "l-Schlüssel" does not, and "L-SCHLüSSEL" fails on its one small ü. The names of abilities
  // and other items, and an empty answer, must end in NotHelpful as well.
  for (const char* other : {"l-Schlüssel", "L-SCHLüSSEL", "l-SCHLÜSSEL", "L-Schluessel",
                            "Schlüssel", "Karte", "Kraftschlag", "Teleport", ""}) {
    const auto play = PlayFrom(HutOutside, 'C', std::string("G\n") + other + "\nkkk");
    EXPECT_TRUE(play.Visited(NotHelpful)) << other;
    EXPECT_FALSE(play.Visited(LyradRoom)) << other;
    EXPECT_EQ(play.Visits(HutOutside), 2u) << other;
  }
}

TEST(HutDoorOpens, ClicksBelowTheAnswerAndShutsBehindTheHero) {
  const auto play = PlayFrom(HutOutside, 'C', "G\nL-Schlüssel\n" + Keys(6));
  // The first wait still shows the question screen: the typed answer stands on row 3 and the click
  // two rows below it. Clearing the screen before the click would break these rows.
  const auto& click = play.Wait(0);
  EXPECT_EQ(click.Row(3), "? L-Schlüssel");
  EXPECT_EQ(click.Row(4), "");
  EXPECT_EQ(click.Row(5), "-Klick, Klack-");
  EXPECT_EQ(click.Attr(5, 1), Attr(6, 0));
  EXPECT_EQ(play.Wait(1).Row(7), "Die Tür ist offen! Du trittst in Lyrads Hütte ein.");

  // From the third wait on, the hero is inside and a fresh screen is written from row 1.
  const auto& inside = play.Wait(2);
  EXPECT_EQ(inside.Text(1, 1, 1), "(");
  EXPECT_EQ(inside.Attr(1, 1), Attr(11, 0));
  EXPECT_EQ(inside.Row(3), "");
  // The door closes with two separate waits before the blinking remark.
  EXPECT_EQ(play.Wait(3).Row(4), play.Wait(4).Row(4));
  EXPECT_EQ(play.Wait(3).Attr(4, 1), Attr(9, 0));
  // Row 6 has to be empty at this wait and filled at the next, which proves that the remark comes
  // only after the second of the two equal waits.
  EXPECT_EQ(play.Wait(4).Row(6), "");
  const auto& by_itself = play.Wait(5);
  // 35 blanks put the V in column 36, the cell whose colour is read on the next line.
  EXPECT_EQ(by_itself.Text(6, 1, 36), std::string(35, ' ') + "V");
  EXPECT_EQ(by_itself.Attr(6, 36), Attr(25, 0));

  // The room clears to black after the blinking blue.
  const auto& room = play.Ask(2);
  // Asks 0 and 1 were the hut's prompt and the question for the item, so number 2 is the room's
  // first prompt.
  EXPECT_EQ(room.Row(1), kRoomHeadline);
  EXPECT_EQ(room.Attr(1, 1), Attr(9, 0));
  // The bottom right corner holds no text, so its colours show that the whole screen was cleared
  // and not just the written rows. Compare the warp test at the end, where an unwritten cell keeps
  // another background.
  EXPECT_EQ(room.Attr(25, 80), Attr(0, 0));
}

TEST(HutDoorPunch, ComesFromTheImprovisePromptAndHurts) {
  const auto play = PlayFrom(HutOutside, 'C', "I\nKraftschlag\n" + Keys(7));
  // ASSERT rather than EXPECT, because the screens read below belong to this scene and mean
  // nothing if it was never entered.
  ASSERT_TRUE(play.Visited(HutDoorPunch));
  EXPECT_EQ(play.WaitCount(), 7u);
  EXPECT_EQ(play.Visits(HutOutside), 2u);
  // Visits are numbered from 0, so this is the code on the return to the hut after the punch.
  EXPECT_EQ(play.CodeAt(HutOutside, 1), 'C');

  const auto& boom = play.Wait(0);
  EXPECT_NE(boom.Row(1).find("*Kraftschlag*"), std::string::npos);
  EXPECT_EQ(boom.Attr(1, 1), Attr(6, 0));
  EXPECT_EQ(boom.Row(3), std::string(36, ' ') + "*BOOM!*");
  // The scene writes down one screen as the keys come: row 5 is there at wait 2, row 7 at wait 3,
  // rows 9 and 11 at wait 5 and row 13 at wait 6. An extra or missing wait shifts all of these
  // checks.
  EXPECT_EQ(play.Wait(2).Row(5), "...");
  const auto& cry = play.Wait(3);
  // 32 blanks put the cry's first letter in column 33, where its colour is checked.
  EXPECT_EQ(cry.Text(7, 1, 32), std::string(32, ' '));
  EXPECT_EQ(cry.Attr(7, 33), Attr(27, 0));
  const auto& hand = play.Wait(5);
  EXPECT_EQ(hand.Attr(9, 1), Attr(6, 0));
  EXPECT_EQ(hand.Text(11, 1, 27), std::string(24, ' ') + "...");
  const auto& ouch = play.Wait(6);
  EXPECT_EQ(ouch.Row(13),
            "(Die Tür muß wohl irgendwie gesichert worden sein! - Oh, tut das weh...)");
  EXPECT_EQ(ouch.Attr(13, 1), Attr(11, 0));
}

// The room keeps whatever code it was entered with, on every way round it.
TEST(LyradRoom, KeepsTheCodeItWasEnteredWith) {
  // B with four keys and G with two both return to the room, which with the start makes three
  // visits; then Teleport leaves for the warp room. The code is 'E' because the hut's door sets
  // 'C', so a reset on any of these ways would show.
  const auto play = PlayFrom(LyradRoom, 'E', "B\n" + Keys(4) + "G\nkk" + "I\nTeleport\n");
  EXPECT_EQ(play.Visits(LyradRoom), 3u);
  EXPECT_EQ(play.CodeAt(WarpRoom), 'E');
  for (std::size_t n = 0; n < 3; ++n) EXPECT_EQ(play.CodeAt(LyradRoom, n), 'E') << n;
  const auto& frame = play.Ask(0);
  EXPECT_EQ(frame.Row(1), kRoomHeadline);
  EXPECT_EQ(frame.Attr(1, 1), Attr(9, 0));
  EXPECT_EQ(frame.Row(3), "?");
}

TEST(LyradRoom, CommandsOpenTheirScreens) {
  struct Case {
    const char* answer;
    // The next screen is recognised by its first row alone.
    const char* next_first_row;
  };
  const std::vector<Case> prompts = {
      {"S", "Wen oder was willst du anschauen?"},
      {"s", "Wen oder was willst du anschauen?"},
      {"H", "Worüber willst du Lyrad befragen?"},
      {"h", "Worüber willst du Lyrad befragen?"},
      {"I", kAbilityQuestion},
      {"i", kAbilityQuestion},
      {"x", kRoomHeadline},
      {"", kRoomHeadline},
  };
  for (const Case& c : prompts) {
    const auto play = PlayFrom(LyradRoom, 'C', std::string(c.answer) + "\n");
    // Answers are numbered from 0, so this is the read right after the command itself. For "x" and
    // the empty answer it has to be the room's prompt again.
    const auto& next = play.ReadAfterAnswer(0);
    EXPECT_EQ(next.kind, ReadKind::kAskStart) << c.answer;
    EXPECT_EQ(next.Row(1), c.next_first_row) << c.answer;
    EXPECT_FALSE(play.Visited(ImprovisePrompt)) << c.answer;
  }
  // Neither leaving nor searching the backpack gets the hero anywhere.
  for (const SideTrip& t : std::vector<SideTrip>{{"B", 4}, {"b", 4}, {"G", 2}, {"g", 2}}) {
    const auto play = PlayFrom(LyradRoom, 'C', std::string(t.answer) + "\n" + Keys(t.keys));
    EXPECT_EQ(play.WaitCount(), t.keys) << t.answer;
    EXPECT_EQ(play.Visits(LyradRoom), 2u) << t.answer;
    // One ask is the answered prompt and the other the prompt the run stops on. A menu in between
    // would make it three.
    EXPECT_EQ(play.AskCount(), 2u) << t.answer;
  }
}

TEST(LyradRoomLeave, EndsWithLyradsHintInWhite) {
  const auto play = PlayFrom(LyradRoom, 'C', "B\n" + Keys(4));
  const auto& hint = play.Wait(3);
  EXPECT_EQ(hint.Attr(1, 1), Attr(9, 0));
  EXPECT_EQ(hint.Attr(3, 1), Attr(11, 0));
  // The text is broken by hand at this place: the row has 77 characters, and a blank and
  // "besinnen" would bring it to 86, past the 80 columns.
  EXPECT_EQ(hint.Row(7),
            "Wenn du aus diesem Raum willst, dann wirst du dich auf deine geistigen Kräfte");
  EXPECT_EQ(hint.Row(8), "besinnen müssen!");
  EXPECT_EQ(hint.Attr(7, 1), Attr(15, 0));
}

TEST(LyradRoomLook, DigitsChooseWhatToLookAt) {
  // The three sights differ in length, so each has its own number of keys. A changed text needs
  // its count changed here too.
  for (const SideTrip& t : std::vector<SideTrip>{{"1", 3}, {"2", 5}, {"3", 9}}) {
    const auto play = PlayFrom(LyradRoom, 'C', std::string("S\n") + t.answer + "\n" + Keys(t.keys));
    EXPECT_EQ(play.WaitCount(), t.keys) << t.answer;
    EXPECT_EQ(play.Wait(0).Attr(1, 1), Attr(9, 0)) << t.answer;
    EXPECT_EQ(play.Visits(LyradRoom), 2u) << t.answer;
    ExpectEveryLineOnOneRow(play);
  }
  // The menu is chosen by digit only, so R for the room is refused, and "11" shows that the whole
  // answer is compared and not just its first character.
  for (const char* other : {"R", "r", "4", "11", ""}) {
    const auto play = PlayFrom(LyradRoom, 'C', std::string("S\n") + other + "\n");
    const auto& again = play.ReadAfterAnswer(1);
    EXPECT_EQ(again.Row(1), "Wen oder was willst du anschauen?") << other;
    EXPECT_EQ(again.Row(3), "1> den Raum");
    EXPECT_EQ(again.Row(4), "2> die Wände");
    EXPECT_EQ(again.Row(5), "3> Lyrad");
    EXPECT_EQ(again.Row(7), "?");
  }
}

TEST(LyradRoomLook, LyradsEyesAreShutInTheDark) {
  const auto play = PlayFrom(LyradRoom, 'C', "S\n3\n" + Keys(9));
  // The age is told with two waits in a row.
  EXPECT_EQ(play.Wait(2).Row(7), play.Wait(3).Row(7));
  EXPECT_EQ(play.Wait(4).Row(9), "...");
  EXPECT_EQ(play.Wait(4).Attr(9, 1), Attr(11, 0));
  // The ninth and last wait. On row 15, 21 blanks put the dots in column 22, where the colour is
  // checked.
  const auto& last = play.Wait(8);
  EXPECT_EQ(last.Text(14, 1, 10), std::string(7, ' ') + "...");
  EXPECT_EQ(last.Text(15, 1, 24), std::string(21, ' ') + "...");
  EXPECT_EQ(last.Attr(15, 22), Attr(9, 0));
}

TEST(LyradRoomAsk, AnswersLeadToLyradsReplies) {
  struct Case {
    const char* answer;
    ReadKind next_kind;
    const char* next_first_row;
  };
  const char* const about_lyrad = "Noch bevor du deine Frage stellen kannst, antwortet Lyrad:";
  const char* const menu = "Worüber willst du Lyrad befragen?";
  // The kind of the next read tells the outcome: a key wait means that Lyrad replies, an ask means
  // that the menu is shown again. One or two question marks are accepted, three are not.
  const std::vector<Case> cases = {
      {"L", ReadKind::kKeyWait, about_lyrad},
      {"l", ReadKind::kKeyWait, about_lyrad},
      {"O", ReadKind::kKeyWait, "Ach ja, die Orks..."},
      {"o", ReadKind::kKeyWait, "Ach ja, die Orks..."},
      {"?", ReadKind::kKeyWait, "Diese Stelle auf deiner Karte bezeichnet den Warpraum."},
      {"??", ReadKind::kKeyWait, "Diese Stelle auf deiner Karte bezeichnet den Warpraum."},
      {"???", ReadKind::kAskStart, menu},
      {"W", ReadKind::kAskStart, menu},
      {"", ReadKind::kAskStart, menu},
  };
  for (const Case& c : cases) {
    const auto play = PlayFrom(LyradRoom, 'C', std::string("H\n") + c.answer + "\n");
    const auto& next = play.ReadAfterAnswer(1);
    EXPECT_EQ(next.kind, c.next_kind) << c.answer;
    EXPECT_EQ(next.Row(1), c.next_first_row) << c.answer;
  }
  const auto play = PlayFrom(LyradRoom, 'C', "H\nx\n");
  const auto& again = play.ReadAfterAnswer(1);
  EXPECT_EQ(again.Row(3), "L> über Lyrad");
  EXPECT_EQ(again.Row(4), "O> über die Orks");
  EXPECT_EQ(again.Row(5), "?> über ??");
  EXPECT_EQ(again.Row(7), "?");
  // Both of the longer replies end back in the room.
  for (const char* reply : {"O", "?"}) {
    // Both replies take six keys. With a seventh wait the run would stop before the second visit
    // to the room.
    const auto back = PlayFrom(LyradRoom, 'C', std::string("H\n") + reply + "\n" + Keys(6));
    EXPECT_EQ(back.WaitCount(), 6u) << reply;
    EXPECT_EQ(back.Visits(LyradRoom), 2u) << reply;
  }
}

TEST(LyradRoomAboutLyrad, TheThoughtTestAndItsReplay) {
  // H and L open the talk, two keys lead to the thought menu, and x is refused there. The talk is
  // then shown again with two more keys, and 2 ends it in the room. The asks are therefore 0 the
  // room, 1 the topic menu, 2 and 3 the thought menu, and 4 the room again.
  const auto play = PlayFrom(LyradRoom, 'C', "H\nL\nkkx\nkk2\n");
  const auto& test = play.Ask(2);
  EXPECT_EQ(test.Attr(1, 1), Attr(9, 0));
  EXPECT_EQ(test.Attr(3, 1), Attr(15, 0));
  // Lyrad's boast fills row 3 to its last column; the next line starts below.
  EXPECT_EQ(test.Text(3, 80, 1), ".");
  EXPECT_NE(test.Row(4), "");
  EXPECT_EQ(test.Row(5), "");
  EXPECT_EQ(test.Row(7), "(Hm, an was soll ich denken, um Lyrad auf die Probe zu stellen?)");
  EXPECT_EQ(test.Attr(6, 1), Attr(11, 0));
  EXPECT_EQ(test.Row(9), "1> 'Bitte helft mir Opiwahn Kenn-Obi!'");
  EXPECT_EQ(test.Row(10), "2> Mein Kopf ist leer, mir fällt nichts ein.");
  EXPECT_EQ(test.Row(12), "?");
  ExpectEveryLineOnOneRow(play);

  // Shown again, the first line keeps the thought menu's light cyan.
  const auto& replay = play.Ask(3);
  EXPECT_EQ(replay.Row(1), test.Row(1));
  EXPECT_EQ(replay.Attr(1, 1), Attr(11, 0));
  EXPECT_EQ(replay.Row(3), test.Row(3));
  EXPECT_EQ(play.Visits(LyradRoom), 2u);

  const auto lesson = PlayFrom(LyradRoom, 'C', "H\nL\nkk1\n");
  // The lesson starts in white at once and stands on its first wait, so the room has not been
  // entered a second time yet.
  EXPECT_EQ(lesson.ReadAfterAnswer(2).Attr(1, 1), Attr(15, 0));
  EXPECT_EQ(lesson.Visits(LyradRoom), 1u);
}

TEST(LyradRoomTeleportLesson, TheNameFillsTheGapOnRowEight) {
  const auto play = PlayFrom(LyradRoom, 'C', "H\nL\nkk1\n" + Keys(5));
  EXPECT_EQ(play.WaitCount(), 7u);
  EXPECT_EQ(play.Visits(LyradRoom), 2u);
  ExpectEveryLineOnOneRow(play);

  // Two waits belong to the talk before the choice (0 and 1) and five to the lesson (2 to 6), so
  // this is the lesson's fourth.
  const auto& thought = play.Wait(5);
  EXPECT_EQ(thought.Row(8),
            "(Der *Teleport*! Wie konntest du so eine wichtige Fähigkeit nur vergessen?)");
  EXPECT_EQ(thought.Text(8, 1, 6), "(Der *");
  EXPECT_EQ(thought.Text(8, 7, 8), "Teleport");
  EXPECT_EQ(thought.Text(8, 15, 1), "*");
  // The six characters "(Der *" come first, so the eight letters of the name take columns 7 to 14.
  // Only these carry background 5.
  for (int column = 7; column <= 14; ++column) {
    EXPECT_EQ(thought.Attr(8, column), Attr(11, 5)) << "column " << column;
  }
  // Columns 6 and 15 are the stars on either side of the name and 75 is the closing bracket. They
  // catch a highlight that is one cell too wide or that spills over the rest of the sentence.
  for (const int column : {1, 6, 15, 16, 75}) {
    EXPECT_EQ(thought.Attr(8, column), Attr(11, 0)) << "column " << column;
  }
  // Filling in the name must not leave the cursor inside row 8. It has to stand at the start of
  // row 9, or the remark that follows would land in the wrong place.
  EXPECT_EQ(thought.At(), (console::Cursor{9, 1}));
  EXPECT_EQ(thought.Attr(1, 1), Attr(15, 0));
  for (const int row : {1, 3, 4, 6}) EXPECT_NE(thought.Row(row), "") << "row " << row;
  for (const int row : {2, 5, 7, 9}) EXPECT_EQ(thought.Row(row), "") << "row " << row;
  EXPECT_EQ(thought.Attr(3, 1), Attr(9, 0));
  EXPECT_EQ(thought.Text(6, 1, 9), std::string(6, ' ') + "...");

  const auto& remark = play.Wait(6);
  EXPECT_EQ(remark.Row(9), "");
  EXPECT_NE(remark.Row(10), "");
  EXPECT_EQ(remark.Attr(10, 1), Attr(15, 0));
}

TEST(LyradRoomAbility, OnlyTheTwoAbilitiesAnswer) {
  for (const char* punch : {"KRAFTSCHLAG", "Kraftschlag", "kraftschlag"}) {
    const auto play = PlayFrom(LyradRoom, 'C', std::string("I\n") + punch + "\n" + Keys(3));
    EXPECT_EQ(play.WaitCount(), 3u) << punch;
    EXPECT_EQ(play.Wait(0).Attr(1, 1), Attr(15, 0)) << punch;
    EXPECT_EQ(play.Wait(1).Attr(3, 1), Attr(9, 0)) << punch;
    EXPECT_EQ(play.Visits(LyradRoom), 2u) << punch;
    // The room answers the punch itself and does not go through the general dispatch, which is why
    // it needs only these three keys.
    EXPECT_FALSE(play.Visited(KraftschlagDispatch)) << punch;
  }
  for (const char* teleport : {"TELEPORT", "Teleport", "teleport"}) {
    const auto play = PlayFrom(LyradRoom, 'C', std::string("I\n") + teleport + "\n");
    EXPECT_EQ(play.scenes.back().scene, WarpRoom) << teleport;
  }
  // "TelePort" fails because only the all-capital, capitalised and all-small forms are known.
  // "Nix" is refused here as well, although the places outside take it as the way back from their
  // improvise prompt.
  for (const char* other :
       {"TelePort", "Kraft", "Karte", "L-Schlüssel", "Nix", "nix", "I", "", "Teleport!"}) {
    const auto play = PlayFrom(LyradRoom, 'C', std::string("I\n") + other + "\n");
    const auto& again = play.ReadAfterAnswer(1);
    EXPECT_EQ(again.kind, ReadKind::kAskStart) << other;
    EXPECT_EQ(again.Row(1), kAbilityQuestion) << other;
    EXPECT_EQ(again.Row(2), "-Um Gegenstände anzusehen ist es leider zu dunkel!-");
    EXPECT_EQ(again.Row(4), "?");
    // A refused answer repeats the question without going back to the room, so the visit count
    // stays at 1.
    EXPECT_EQ(play.Visits(LyradRoom), 1u) << other;
  }
}

// The whole way through the door, into the warp room and out to a place.
TEST(LyradHutPaths, FromTheDoorThroughTheWarpRoomToThePlaces) {
  struct Case {
    const char* destination;
    Scene place;
    // The code the place sets for itself, seen only once the way back passes through
    // ReturnToLocation.
    char code;
  };
  for (const Case& c : std::vector<Case>{{"A", Meadow, 'A'}, {"E", Gorge, 'E'}}) {
    const auto play =
        PlayFrom(HutOutside, 'B',
                 "G\nl-schlüssel\n" + Keys(6) + "I\nteleport\nk" + c.destination + "\nI\nNix\n");
    EXPECT_EQ(play.CodeAt(LyradRoom), 'C') << c.destination;
    EXPECT_EQ(play.CodeAt(WarpRoom), 'C') << c.destination;
    EXPECT_EQ(play.CodeAt(c.place), 'C') << c.destination;
    // The place sets its own code, and the way back leads to it, not to the hut.
    EXPECT_EQ(play.CodeAt(ReturnToLocation), c.code) << c.destination;
    EXPECT_EQ(play.scenes.back().scene, c.place) << c.destination;
  }
}

TEST(LyradHutPaths, WarpingIntoTheRoomKeepsTheCode) {
  // C warps back into the room and B then goes to the pub. Since the room is entered here without
  // its door, the code stays 'B' instead of becoming 'C'.
  const auto play = PlayFrom(LyradRoom, 'B', "I\nTeleport\nkC\nI\nTeleport\nkB\n");
  EXPECT_EQ(play.Visits(LyradRoom), 2u);
  EXPECT_EQ(play.CodeAt(LyradRoom, 1), 'B');
  // The first screen after the warp stands on the warp room's magenta.
  const auto& room = play.Ask(3);
  EXPECT_EQ(room.Row(1), kRoomHeadline);
  EXPECT_EQ(room.Attr(1, 1), Attr(9, 0));
  // Row 20 has no text, so it still shows the background 13 of the screen before. Entered by the
  // door, the same room leaves black there.
  EXPECT_EQ(room.Attr(20, 1), Attr(9, 13));
  EXPECT_EQ(play.scenes.back().scene, Pub);
}

}  // namespace
}  // namespace game
