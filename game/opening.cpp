// The opening under the dragon attack: the start of every run and of
// every return from death. Running with the crowd and turning the dragon away
// with the thing in the hero's hand leads into the pub; everything else ends
// in the fireball.
//
// The opening neither reads nor writes the location code.

#include "game/scenes.hpp"

namespace game {
namespace {

Scene OpeningRunChoice(Game& g);
Scene OpeningCrowd(Game& g);
Scene OpeningCrowdPrompt(Game& g);
Scene OpeningAlreadyRunning(Game& g);
Scene OpeningRepellentLook(Game& g);
Scene OpeningRepellentUse(Game& g);
Scene OpeningLook(Game& g);
Scene OpeningLookPeople(Game& g);
Scene OpeningLookSelf(Game& g);
Scene OpeningLookDragon(Game& g);

// In 10 on 0 from DragonAttack.
Scene OpeningRunChoice(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Klasse Idee! Aber was genau willst du tun?");
  c.WriteLine();
  c.WriteLine("1> auf die Knie fallen und ein Stoßgebet sprechen");
  c.WriteLine("2> auch Wegrennen");
  c.WriteLine("3> tanzen");
  c.WriteLine();
  return Choose(c.AskLine(),
                {
                    {Digit('1'), FireballDeath},
                    {Digit('3'), FireballDeath},
                    {Digit('2'), OpeningCrowd},
                },
                /*otherwise=*/OpeningRunChoice);
}

Scene OpeningCrowd(Game& g) {
  auto& c = g.console;
  c.SetColour(0, 0);
  c.ClearScreen();
  c.SetColour(10);
  c.WriteLine("Du rennst jetzt mit der Menge mit und gibst so ein schlechteres Ziel ab.");
  c.WriteLine("-Außerdem bemerkst du, daß du etwas in der Hand hälst!-");
  return OpeningCrowdPrompt;
}

// No clear: the prompt goes on below whatever the crowd screens wrote.
Scene OpeningCrowdPrompt(Game& g) {
  auto& c = g.console;
  c.SetColour(10);
  c.WriteLine();
  return Choose(c.AskLine(),
                {
                    {Letter('I'), OpeningRepellentLook},
                    {Letter('G'), OpeningRepellentUse},
                    {Letter('B'), OpeningAlreadyRunning},
                    {Letter('H'), FireballDeath},
                    {Letter('S'), OpeningLook},
                },
                /*otherwise=*/OpeningCrowd);
}

// In 10 on 0, below the answer row.
Scene OpeningAlreadyRunning(Game& g) {
  auto& c = g.console;
  c.WriteLine();
  c.WriteLine();
  c.WriteLine("Du rennst doch schon!");
  c.WriteLine();
  return OpeningCrowdPrompt;
}

// Below the answer row. The object has no name that the player could type.
Scene OpeningRepellentLook(Game& g) {
  auto& c = g.console;
  c.SetColour(10);
  c.WriteLine();
  c.WriteLine();
  c.WriteLine("Wow, du hälst eines von diesen Dingern zur Drachenabwehr in der Hand!!");
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("(Wenn du dich doch nur an seinen Namen erinnern könntest...)");
  c.WriteLine();
  return OpeningCrowdPrompt;
}

// In 10 on 0: the item command works here without a name. The dragon loses its
// fire for good, which Draco and the finale remember.
Scene OpeningRepellentUse(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Du richtest den Gegenstand gegen den Drachen...");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("                     ...und mit einem Mal kann er keine Feuerbälle mehr spucken!");
  c.WaitKeys(1);
  c.SetColour(26);
  c.WriteLine();
  c.WriteLine("                Der Drache scheint gekränkt und fliegt davon!");
  c.WaitKeys(1);
  c.SetColour(0, 0);
  c.ClearScreen();
  c.SetColour(15);
  c.WriteLine("Die Leute sind aber immer noch so in Panik, daß sie zuerst gar nicht");
  c.WriteLine("merken, daß der Drache längst verschwunden ist...");
  c.WaitKeys(1);
  c.SetColour(7);
  c.WriteLine();
  c.WriteLine("...als sie es endlich merken, ziehen sie alle in dieselbe Richtung davon...");
  c.WaitKeys(1);
  c.SetColour(8);
  c.WriteLine();
  c.WriteLine("...und weil dir nichts Besseres einfällt, trottest du einfach hinterher.");
  c.WaitKeys(1);
  c.ClearScreen();
  c.WriteLine();
  c.WriteLine("...du findest dich so in einer verrauchten Kneipe wieder.");
  c.WaitKeys(1);
  return Pub;
}

// In 10 on 0 from the crowd prompt.
Scene OpeningLook(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Wen oder was willst du anschauen?");
  c.WriteLine();
  c.WriteLine("L> die Leute");
  c.WriteLine("S> dich selbst");
  c.WriteLine("D> den Drachen");
  c.WriteLine();
  return Choose(c.AskLine(),
                {
                    {Letter('L'), OpeningLookPeople},
                    {Letter('S'), OpeningLookSelf},
                    {Letter('D'), OpeningLookDragon},
                },
                /*otherwise=*/OpeningLook);
}

// In 10 on 0.
Scene OpeningLookPeople(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Die Leute sind in totaler Panik.");
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("(Wer wäre das in so einer Situation auch nicht?)");
  c.WaitKeys(1);
  return OpeningCrowd;
}

Scene OpeningLookSelf(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(27, 0);
  c.WriteLine("                        DEINE SORGEN MÖCHTE ICH HABEN!!!");
  c.WaitKeys(1);
  return OpeningCrowd;
}

// Looking at the dragon always ends in the fireball, three keys later.
Scene OpeningLookDragon(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(11);
  c.WriteLine("Was für ein wahrhaft imposantes Geschöpf! So groß, so stolz, so maje-CRASH-");
  c.WriteLine();
  c.WaitKeys(1);
  c.SetColour(10);
  c.WriteLine("Du bist gestolpert und der Länge nach auf die Nase gefallen.");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("[Und nun geschieht, was geschehen muß:]");
  c.WaitKeys(1);
  return FireballDeath;
}

}  // namespace

Scene DragonAttack(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(10, 0);
  c.WriteLine("Na dann mal los du Held!");
  c.WriteLine();
  return Choose(c.AskLine(),
                {
                    {Letter('B'), OpeningRunChoice},
                    {Letters("SHGI"), FireballDeath},
                },
                /*otherwise=*/DragonAttack);
}

// No clear: after a death at a prompt the first blank ends the answer row.
Scene FireballDeath(Game& g) {
  auto& c = g.console;
  c.SetColour(4);
  c.WriteLine();
  c.WriteLine();
  c.WriteLine("Bevor du auch nur einen Finger rühren kannst, röstet dich ein Feuerball...");
  c.WaitKeys(1);
  c.SetColour(20, 0);
  c.WriteLine();
  DeathBanner(g, 26, "-BUFF- Du bist Toast!");
  c.WaitKeys(1);
  return DeathSpeech;
}

}  // namespace game
