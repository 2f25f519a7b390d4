#pragma once
// The launcher: its introduction, the title menu and the screens the menu
// opens, as scenes over the console.

#include <string_view>

#include "console/console.hpp"
#include "console/scenes.hpp"
#include "launcher/game_starter.hpp"

namespace launcher {

// The launcher's name in a fatal-error report.
inline constexpr std::string_view kModule = "BRIMHOLT";

// Everything the scenes work with; the launcher remembers nothing else.
struct Launcher {
  console::Console& console;
  GameStarter& game;
};

// The launcher's scenes (console/scenes.hpp).
using Scene = console::SceneOf<Launcher>;

// Runs scenes one after the other: a trampoline, so the menu can be visited
// any number of times without the stack growing.
void RunScenes(Launcher& launcher, Scene first);

// The whole launcher, from its introduction to its end or the game's start.
void RunLauncher(console::Console& console, GameStarter& game);

// The title menu and the scenes it leads to.
Scene LauncherIntro(Launcher& l);
Scene TitleMenu(Launcher& l);
Scene GameStart(Launcher& l);
Scene LauncherQuit(Launcher& l);
Scene ControlsScreen(Launcher& l);
Scene WorldHistory(Launcher& l);
Scene HeroStory(Launcher& l);
Scene CastScreen(Launcher& l);

}  // namespace launcher
