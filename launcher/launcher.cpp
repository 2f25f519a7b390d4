// The launcher's own scenes: the introduction that runs once, the title menu
// that everything returns to, the start of the game and the farewell.

#include "launcher/launcher.hpp"

#include <string>

namespace launcher {
namespace {

using console::AfterAnswer;

}  // namespace

void RunScenes(Launcher& launcher, Scene first) {
  console::RunScenes(launcher, first, [](Scene) {});
}

void RunLauncher(console::Console& console, GameStarter& game) {
  Launcher launcher{console, game};
  RunScenes(launcher, LauncherIntro);
}

// Runs once, in the colours the console starts with.
Scene LauncherIntro(Launcher& l) {
  auto& c = l.console;
  c.ClearScreen();
  c.ClearScreen();
  c.SetColour(15, 0);
  c.WriteLine("                         ICH PRÄSENTIERE VOLLER STOLZ:");
  c.WaitKeys(1);
  c.ClearScreen();
  c.WriteLine();
  c.WriteLine("                             EIN QUILLBECK-PRODUKT");
  c.WaitKeys(1);
  c.ClearScreen();
  c.WriteLine();
  c.WriteLine();
  c.WriteLine();
  c.WriteLine();
  c.WriteLine("Idee und Programmierung: Quillbeck");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Moralische Unterstützung: Henrike Dornbusch & Jannis Wölkerling");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Freiwillige produktive Testspieler: Torben Kallweit");
  c.WriteLine("                                    Fenja Ostermoor");
  c.WriteLine("                                    Lasse Hinnerkamp");
  c.WriteLine("                                    Wiebke Almsfeld");
  c.WriteLine();
  c.WaitKeys(1);
  c.WriteLine("Freiwillige passive Testspieler: Bodo Quernheim");
  c.WriteLine("                                 Gesche Brackwede");
  c.WaitKeys(1);
  return TitleMenu;
}

// The hub: every information screen and every answer it does not know come
// back here, to a cleared screen.
Scene TitleMenu(Launcher& l) {
  auto& c = l.console;
  c.ClearScreen();
  c.SetColour(2);
  // 80 characters: the tilde line starts on the row below.
  c.WriteLine("                               Der Schluchtretter                 [Version 1.A5]");
  c.WriteLine("                               ~~~~~~~~~~~~~~~~~~");
  c.WriteLine("                          -Das Fantasy-Textadventure-");
  c.WriteLine("                          ~~~~~~~~~~~~~~~~~~~~~~~~~~~");
  // Black on black: only a display with wrong colours shows this warning.
  c.SetColour(0, 0);
  c.WriteLine("(Wenn du diesen Text lesen kannst, dann stimmt deine Farbdarstellung nicht.)");
  c.SetColour(6);
  c.WriteLine("1> Werde ein Held! (oder auch nicht)");
  c.WriteLine();
  c.WriteLine("2> Spielsteuerung");
  c.WriteLine();
  c.WriteLine("3> Vorgeschichte der Welt (Brimholt)");
  c.WriteLine();
  c.WriteLine("4> Story unseres Helden");
  c.WriteLine();
  c.WriteLine("5> Rollenbesetzung");
  c.WriteLine();
  c.WriteLine("6> Raus hier!");
  c.WriteLine();
  const std::string answer = c.AskLine(AfterAnswer::kNewLine);
  return console::ChooseScene<Launcher>(answer,
                                        {
                                            {{"1"}, GameStart},       // Werde ein Held!
                                            {{"2"}, ControlsScreen},  // Spielsteuerung
                                            {{"3"}, WorldHistory},    // Vorgeschichte der Welt
                                            {{"4"}, HeroStory},       // Story unseres Helden
                                            {{"5"}, CastScreen},      // Rollenbesetzung
                                            {{"6"}, LauncherQuit},    // Raus hier!
                                        },
                                        /*otherwise=*/TitleMenu);
}

// Nothing is written before the hand-over: the menu and the typed answer
// stay on the screen until the game clears it.
Scene GameStart(Launcher& l) {
  l.game.StartGame(l.console);
  return {};
}

Scene LauncherQuit(Launcher& l) {
  auto& c = l.console;
  c.ClearScreen();
  c.SetColour(4, 0);
  c.WriteLine("Feigling! Komm gefälligst zurück und rette diese Hinterwäldler");
  c.WriteLine("vor dem sicheren Untergang!!");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("                           (`´) Aber ein bißchen plötzlich!");
  c.WaitKeys(1);
  c.SetColour(0, 0);
  c.EndProgram();
}

}  // namespace launcher
