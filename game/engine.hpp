#pragma once
// The game's engine: its one piece of state, the scene loop, answer tables and
// the screens that every place shares.

#include <initializer_list>
#include <string_view>

#include "console/console.hpp"
#include "console/scenes.hpp"

namespace game {

// The game's name in a fatal-error report.
inline constexpr std::string_view kModule = "BRIMHOL";

struct Game;

// The game's scenes (console/scenes.hpp).
using Scene = console::SceneOf<Game>;

// Watches the scene loop; only tests install one.
class SceneObserver {
 public:
  virtual void OnScene(const Game& game, Scene scene) = 0;
  virtual ~SceneObserver() = default;
};

struct Game {
  console::Console& console;
  // The place where the hero is: '0' during the first opening, then 'A' meadow,
  // 'B' pub, 'C' Lyrad's hut, 'D' village, 'E' gorge, 'F' black mountain.
  char LocationCode = '0';
  SceneObserver* observer = nullptr;
};

// Runs scenes one after the other: a trampoline, so the stack stays flat
// however long the game is played.
void RunScenes(Game& game, Scene first);

// The whole game program on a console, from its start to its end.
void RunGame(console::Console& console, SceneObserver* observer = nullptr);

using console::Spellings;

// A menu letter in capital and small form: Letter('B') accepts "B" and "b".
Spellings Letter(char capital);
// Several menu letters for one rule: Letters("SHGI").
Spellings Letters(std::string_view capitals);
// A digit choice, only as the digit.
Spellings Digit(char digit);

using Rule = console::Rule<Game>;

// The first rule that accepts the answer wins; otherwise `otherwise`.
Scene Choose(std::string_view answer, std::initializer_list<Rule> rules, Scene otherwise);

// The five commands of a place's main screen.
struct Commands {
  Scene move;       // B: bewegen
  Scene look;       // S: umschauen
  Scene talk;       // H: Gespräch halten
  Scene item;       // G: Gegenstand
  Scene improvise;  // I: improvisieren
};

// A place's main screen: clear, the code, the headline in the environment
// colour, and the five commands; any other answer shows the screen again.
Scene MainScreen(Game& g, char code, int colour, std::string_view headline, Commands commands);
// The same screen inside a hut, which has no code of its own.
Scene RoomScreen(Game& g, int colour, std::string_view headline, Commands commands);

// An item or ability name highlighted at a place: light cyan on magenta, then
// the colours that the script goes on with.
void Mark(Game& g, std::string_view name, int row, int column, int foreground, int background);

// A death banner: five rows indented by `indent` spaces, a frame of asterisks
// around "*  message  *", as wide as that row. Written in the colours in force.
void DeathBanner(Game& g, int indent, std::string_view message);

}  // namespace game
