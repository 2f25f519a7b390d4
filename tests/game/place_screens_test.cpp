// What the six places' main screens share: the headline in the place's
// colour above the "?", the place's code set, a command letter in either
// case opening its screen, and any other answer the screen again; and what
// the move menus of five of them share.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/scenes.hpp"
#include "game_run.hpp"

namespace game {
namespace {

using console::ReadKind;
using testing::Attr;
using testing::PlayFrom;

// Compared as whole first rows of the screens that commands open. Where a screen words its
// question differently, as the gorge does with "Was willst du anschauen?", the table gives that
// text instead.
const std::string kWhereTo = "Wohin willst du gehen?";
const std::string kLook = "Wen oder was willst du anschauen?";
const std::string kTalk = "Mit wem willst du dich in ein Gespräch drücken?";
const std::string kItem = "Gib den Namen des Gegenstands ein, den du benutzen willst.";
const std::string kImprovise =
    "Welche geheime Fähigkeit/welchen Gegenstand willst du einsetzen/ansehen?";

// A command's letter (as a capital; the small letter does the same) and the
// first read after it.
struct Command {
  // Must lie between 'A' and 'Z', since the test works out the small letter by arithmetic: 'B' -
  // 'A' + 'a' gives 'b'. A small letter here would yield a character that is no letter.
  char letter;
  ReadKind next_kind;
  std::string next_first_row;
};

struct PlaceScreen {
  // Becomes the last part of the test's name, so GoogleTest needs it unique within the table and
  // made of letters, digits or underscores.
  const char* name;
  Scene screen;
  // Read character by character: "ABEF" plays the hut's screen four times, once for each code. An
  // empty string would leave the headline and the code unchecked.
  std::string entered_with;  // the codes the hero comes with
  // Kept out of entered_with in the table, so that the code found after the screen can't simply be
  // the one the hero came with.
  char code;                 // the place's own, which its screen sets
  std::string headline;
  console::Attribute colour;
  std::vector<Command> commands;
  std::vector<std::string> refused;  // answers that show the screen again
};

class PlaceScreens : public ::testing::TestWithParam<PlaceScreen> {};

TEST_P(PlaceScreens, ShowTheHeadlineAndSetTheCode) {
  const PlaceScreen& place = GetParam();
  for (const char entered_with : place.entered_with) {
    // The move menu is a scene of its own, entered with the place's code.
    const auto play = PlayFrom(place.screen, entered_with, "B\n");
    const auto& frame = play.Ask(0);
    EXPECT_EQ(frame.Row(1), place.headline) << entered_with;
    EXPECT_EQ(frame.Attr(1, 1), place.colour) << entered_with;
    EXPECT_EQ(frame.Row(2), "") << entered_with;
    EXPECT_EQ(frame.Row(3), "?") << entered_with;
    // Stops here when the move menu was not reached, because scenes[1] in the next check would
    // then lie past the end.
    ASSERT_GE(play.scenes.size(), 2u) << entered_with;
    // scenes[0] is the place itself, so the code it has set is read from the entry of the scene
    // that follows it.
    EXPECT_EQ(play.scenes[1].LocationCode, place.code) << entered_with;
  }
}

TEST_P(PlaceScreens, CommandsOpenTheirScreens) {
  const PlaceScreen& place = GetParam();
  for (const Command& command : place.commands) {
    // The cast is needed because char arithmetic gives an int, and a braced list in a range-for
    // must hold values of one type.
    for (const char letter : {command.letter, static_cast<char>(command.letter - 'A' + 'a')}) {
      const auto play = PlayFrom(place.screen, place.code, std::string(1, letter) + "\n");
      // Takes the next read of either kind, so that a command leading to a key wait and one
      // leading to a question can share this loop.
      const auto& next = play.ReadAfterAnswer(0);
      EXPECT_EQ(next.kind, command.next_kind) << letter;
      EXPECT_EQ(next.Row(1), command.next_first_row) << letter;
    }
  }
  for (const std::string& answer : place.refused) {
    const auto play = PlayFrom(place.screen, place.code, answer + "\n");
    const auto& next = play.ReadAfterAnswer(0);
    EXPECT_EQ(next.kind, ReadKind::kAskStart) << answer;
    // The headline is what tells the place's screen from one that a command opens: the kind is
    // kAskStart for many commands too.
    EXPECT_EQ(next.Row(1), place.headline) << answer;
  }
}

const std::string kFear = "Du hast Angst, daß dir jemand -oder etwas- in den Rücken fallen könnte,";

// Both tests above run for the six rows, twelve tests in total, under names such as
// Places/PlaceScreens.CommandsOpenTheirScreens/Gorge.
INSTANTIATE_TEST_SUITE_P(
    Places, PlaceScreens,
    ::testing::Values(
        PlaceScreen{"Meadow",
                    Meadow,
                    "B",
                    'A',
                    "Du bist wieder auf der grünen Wiese. -Und weit und breit kein Drache!-",
                    Attr(2, 0),
                    {{'B', ReadKind::kAskStart, kWhereTo},
                     {'S', ReadKind::kAskStart, kLook},
                     {'G', ReadKind::kAskStart, kItem}},
                    {"x", "BB", ""}},
        PlaceScreen{"Pub",
                    Pub,
                    "A",
                    'B',
                    "Die Kneipe ist verraucht, aber voll mit braven Bürgern.",
                    Attr(8, 0),
                    {{'B', ReadKind::kAskStart, kWhereTo},
                     {'S', ReadKind::kAskStart, kLook},
                     {'H', ReadKind::kAskStart, kTalk},
                     {'G', ReadKind::kAskStart, kItem}},
                    {"x", "BB", ""}},
        PlaceScreen{
            "LyradsHut",
            HutOutside,
            "ABEF",
            'C',
            "Mitten im Wald findest du eine Holzhütte. Der Name 'Lyrad' steht über der Tür.",
            Attr(6, 0),
            {{'B', ReadKind::kAskStart, kWhereTo}, {'G', ReadKind::kAskStart, kItem}},
            {"x", "BB", "Hütte", ""}},
        PlaceScreen{"Village",
                    Village,
                    "B",
                    'D',
                    "Du stehst am Eingang eines kleinen Dorfes voller panischer Menschen!",
                    Attr(12, 0),
                    {{'B', ReadKind::kAskStart, kWhereTo},
                     {'S', ReadKind::kAskStart, kLook},
                     {'H', ReadKind::kAskStart, kTalk},
                     {'G', ReadKind::kAskStart, kItem},
                     {'I', ReadKind::kAskStart, kImprovise}},
                    {"x", ""}},
        PlaceScreen{"Gorge",
                    Gorge,
                    "C",
                    'E',
                    "Du stehst am Rande einer großen Schlucht.",
                    Attr(2, 0),
                    {{'B', ReadKind::kAskStart, kWhereTo},
                     {'S', ReadKind::kAskStart, "Was willst du anschauen?"},
                     {'H', ReadKind::kKeyWait, "Echo!"},
                     {'G', ReadKind::kKeyWait,
                      "Was erwartest du dir denn bitte von einem gewöhnlichen Gegenstand gegen"}},
                    {"x", "BS", ""}},
        PlaceScreen{
            "BlackMountain",
            BlackMountain,
            "B",
            'F',
            "Du befindest dich nun auf dem schwarzen Berg.",
            Attr(5, 0),
            {{'B', ReadKind::kAskStart, "Du wirst doch wohl nicht etwa springen wollen oder?"},
             {'S', ReadKind::kAskStart, "Was willst du anschauen?"},
             {'H', ReadKind::kKeyWait,
              "Du willst ein kleines Liedchen pfeifen, um dir Mut zu machen..."},
             // No item prompt: straight to the fear of the backpack.
             {'G', ReadKind::kKeyWait, kFear},
             {'I', ReadKind::kAskStart, kImprovise}},
            {"x", "BB", "Springen", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// A destination's letter (as a capital; the small letter does the same).
struct Destination {
  char letter;
  Scene next;
};

struct MoveMenu {
  const char* name;
  Scene screen;
  // What the hero comes with, not necessarily what the place sets: the pub's row starts with 'A',
  // though its screen changes that to 'B' before the menu opens.
  char code;
  std::vector<Destination> destinations;
  // Chosen for its menu, since a letter refused in one place may lead on from another: 'N' is
  // refused on the meadow but leads from the pub to the village.
  std::string refused;                            // an answer that asks again
  // Rows left out go unchecked: the meadow's entry names rows 3 and 5 and says nothing of row 4.
  std::vector<std::pair<int, std::string>> rows;  // of the menu, between its question and "?"
};

class MoveMenus : public ::testing::TestWithParam<MoveMenu> {};

TEST_P(MoveMenus, LeadOnOrAskAgain) {
  const MoveMenu& place = GetParam();
  for (const Destination& to : place.destinations) {
    for (const char letter : {to.letter, static_cast<char>(to.letter - 'A' + 'a')}) {
      // The std::string around "B\n" matters: adding a char to a bare literal would move the
      // pointer instead of appending the letter.
      const auto play = PlayFrom(place.screen, place.code, std::string("B\n") + letter + "\n");
      EXPECT_EQ(play.scenes.back().scene, to.next) << letter;
      // Staying enters the place a second time: 'B' at the gorge gives 2 visits, 'N' there gives
      // 1.
      EXPECT_EQ(play.Visits(place.screen), to.next == place.screen ? 2u : 1u) << letter;
    }
  }
  const auto play = PlayFrom(place.screen, place.code, "B\n" + place.refused + "\n");
  // Answer 0 was the "B" that opened the menu, answer 1 the refused letter.
  const auto& again = play.ReadAfterAnswer(1);
  EXPECT_EQ(again.kind, ReadKind::kAskStart);
  EXPECT_EQ(again.Row(1), kWhereTo);
  EXPECT_EQ(again.Attr(1, 1), Attr(10, 0));
  for (const auto& [row, text] : place.rows) EXPECT_EQ(again.Row(row), text) << row;
  EXPECT_EQ(again.Row(7), "?");
  // A single visit means the menu repeated its own question rather than sending the hero back to
  // the place's screen first.
  EXPECT_EQ(play.Visits(place.screen), 1u);
}

// Five rows, without the black mountain: its 'B' asks about jumping in place of kWhereTo, which
// the test above expects.
INSTANTIATE_TEST_SUITE_P(
    Places, MoveMenus,
    ::testing::Values(
        MoveMenu{"Meadow",
                 Meadow,
                 'A',
                 {{'W', Pub}, {'O', HutOutside}, {'T', Meadow}},
                 "N",
                 {{3, "W> nach Nordwesten"}, {5, "T> weiter sinnlos über die Wiese trampeln"}}},
        MoveMenu{"Pub",
                 Pub,
                 'A',
                 {{'N', Village}, {'S', Meadow}, {'B', Pub}},
                 "O",
                 {{3, "N> nach Norden"},
                  {4, "S> nach Südosten"},
                  {5, "B> es ist so schön hier: BLEIBEN!"}}},
        MoveMenu{"LyradsHut",
                 HutOutside,
                 'C',
                 {{'N', GorgeFirstVisitQuestion}, {'S', Meadow}},
                 "W",
                 {{3, "N> nach Norden"}, {4, "S> nach Südwesten"}, {5, "H> in die Hütte"}}},
        MoveMenu{"Village",
                 Village,
                 'D',
                 {{'N', MountainFoot}, {'S', Pub}, {'H', AdakanWelcome}},
                 "W",
                 {{5, "H> in die Hütte da vorne"}}},
        MoveMenu{"Gorge",
                 Gorge,
                 'E',
                 {{'N', MountainFoot}, {'S', HutOutside}, {'B', Gorge}},
                 "W",
                 {{3, "N> nach Nordwesten"},
                  {4, "S> nach Süden"},
                  {5, "B> ich bleibe noch ein wenig hier"}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
