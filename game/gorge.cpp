// The gorge: the edge of a great gorge, a cliff the orcs will have to climb
// and a plain on which their army creeps closer. The granite for Adakan lies
// here, and on a later visit an orc with a beer barrel lies in wait. Nothing
// is recorded, so the player's own answer decides whether the orc is there.

#include "game/items.hpp"
#include "game/scenes.hpp"

namespace game {
namespace {

Scene GorgeMove(Game& g);
Scene GorgeLook(Game& g);
Scene GorgeLookPlain(Game& g);
Scene GorgeLookCliff(Game& g);
Scene GorgeGranite(Game& g);
Scene GorgeEcho(Game& g);
Scene GorgeItem(Game& g);
Scene OrcAttack(Game& g);
Scene OrcAmbushDeath(Game& g);
Scene OrcAbilityPrompt(Game& g);

Scene GorgeMove(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(10);
  c.WriteLine("Wohin willst du gehen?");
  c.WriteLine();
  c.WriteLine("N> nach Nordwesten");
  c.WriteLine("S> nach Süden");
  c.WriteLine("B> ich bleibe noch ein wenig hier");
  c.WriteLine();
  return Choose(c.AskLine(),
                {
                    {Letter('N'), MountainFoot},  // turned back there, to the gorge again
                    {Letter('S'), HutOutside},
                    {Letter('B'), Gorge},
                },
                GorgeMove);
}

// Still in the gorge's green.
Scene GorgeLook(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Was willst du anschauen?");
  c.WriteLine();
  c.WriteLine("1> die Ebene");
  c.WriteLine("2> die Klippe");
  c.WriteLine("3> den schönen Stein dort");
  c.WriteLine();
  return Choose(c.AskLine(),
                {
                    {Digit('1'), GorgeLookPlain},
                    {Digit('2'), GorgeLookCliff},
                    {Digit('3'), GorgeGranite},
                },
                GorgeLook);
}

Scene GorgeLookPlain(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Du siehst, wie eine mächtig fiese Ork-Armee langsam näher rückt...");
  c.WaitKeys(1);
  return Gorge;
}

Scene GorgeLookCliff(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Die Klippe ist ganz schön steil. Da werden die Orks lange klettern müssen!");
  c.WaitKeys(1);
  return Gorge;
}

// The hero takes the granite whatever he answers: the answer is never read.
Scene GorgeGranite(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(2, 0);
  c.WriteLine("Hey, ist das nicht Granit? Davon MUßT du einfach was haben!");
  c.WaitKeys(1);
  c.ClearScreen();
  c.WriteLine("Granit mitnehmen?");
  c.WriteLine();
  c.AskLine();
  c.WriteLine();  // ends the answer row
  c.WriteLine();
  c.WriteLine("Du konntest nicht widerstehen und hast etwas        mitgenommen!");
  Mark(g, "Granit", 5, 46, 11, 0);  // in the gap, wherever the answer left the cursor
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("(Hier komme ich später bestimmt noch mal her und hole mir mehr davon!)");
  c.WaitKeys(1);
  return Gorge;
}

// Talking at the gorge: only the echo answers.
Scene GorgeEcho(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(11, 0);
  c.WriteLine("Echo!");
  c.WaitKeys(1);
  c.SetColour(0, 11);  // black on cyan
  c.WriteLine();
  c.WriteLine("Echo!");
  c.SetColour(2, 0);
  c.WaitKeys(1);
  return Gorge;
}

// No prompt: no item is any use against an army.
Scene GorgeItem(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Was erwartest du dir denn bitte von einem gewöhnlichen Gegenstand gegen");
  c.WriteLine("ungefähr zweitausend Orks?!?!?");
  c.WaitKeys(1);
  c.SetColour(18);
  c.WriteLine();
  c.WriteLine("             -außer, daß sie sich vielleicht über dich totlachen-");
  c.WaitKeys(1);
  return Gorge;
}

// Asked again from here, without the line that announced the orc.
Scene OrcAttack(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(2, 0);
  c.WriteLine("Plötzlich springt ein Ork mit einem Bierfaß aus dem Dickicht und greift dich an!");
  c.WriteLine();
  return Choose(c.AskLine(),
                {
                    {Letter('I'), OrcAbilityPrompt},
                    {Letters("BSHG"), OrcAmbushDeath},
                },
                OrcAttack);
}

// Goes on below the answer, on the same screen.
Scene OrcAmbushDeath(Game& g) {
  auto& c = g.console;
  c.SetColour(2);
  c.WriteLine();  // ends the answer row
  c.WriteLine();
  c.WriteLine("Du warst leider nicht schnell genug:");
  c.WaitKeys(1);
  c.SetColour(4);
  c.WriteLine();
  c.WriteLine("Der Ork hat dich erwischt, und du verblutest jämmerlich:");
  c.WaitKeys(1);
  c.SetColour(20);
  c.WriteLine();
  DeathBanner(g, 23, "-HACK- Du bist Schaschlik!");
  c.WaitKeys(1);
  return DeathSpeech;
}

// No way back: only the two abilities get the hero out of here alive.
Scene OrcAbilityPrompt(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Welche geheime Fähigkeit willst du einsetzen?");
  c.WriteLine();
  return Choose(c.AskLine(),
                {
                    {items::kKraftschlag, OrcDefeated},
                    {items::kTeleport, TeleportEscape},
                },
                OrcAbilityPrompt);
}

}  // namespace

// Asked on the way from Lyrad's hut: the player's memory says whether the orc
// is already waiting.
Scene GorgeFirstVisitQuestion(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(4, 0);
  c.WriteLine("Bist du zum ersten Mal hier an der Schlucht?");
  c.WriteLine();
  c.WriteLine("J> Ja");
  c.WriteLine("N> Nein");
  c.WriteLine();
  return Choose(c.AskLine(),
                {
                    {Letter('J').With("JA").With("Ja").With("ja"), Gorge},
                    {Letter('N').With("NEIN").With("Nein").With("nein"), OrcAmbush},
                },
                GorgeFirstVisitQuestion);
}

Scene Gorge(Game& g) {
  return MainScreen(g, 'E', 2, "Du stehst am Rande einer großen Schlucht.",
                    {GorgeMove, GorgeLook, GorgeEcho, GorgeItem, ImprovisePrompt});
}

Scene OrcAmbush(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(4);
  c.WriteLine();
  c.WriteLine("[OK, die Schonzeit ist vorbei!]");
  c.WaitKeys(1);
  return OrcAttack;
}

Scene TeleportEscape(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(18, 0);
  c.WriteLine("Du hast dich mutig in Sicherheit teleportiert!");
  c.WaitKeys(1);
  c.SetColour(2);
  c.WriteLine();
  c.WriteLine("[Ein schöner Held bist du...]");
  c.WaitKeys(1);
  return WarpRoom;
}

// Three screens: the punch, the hero's glory with nobody to see it, the beer.
Scene OrcDefeated(Game& g) {
  auto& c = g.console;
  // The punch; the banner at the end scrolls the screen up.
  c.ClearScreen();
  c.WriteLine("Du holst aus und verpaßt dem Ork einen *Kraftschlag*!");
  c.WaitKeys(1);
  c.SetColour(18);
  c.WriteLine();
  c.WriteLine("                                   *KRACH!*");
  c.WaitKeys(1);
  c.SetColour(11, 0);
  c.WriteLine();
  c.WriteLine("(Da sind wohl gerade ein paar Orkrippen zu Bruch gegangen...)");
  c.WaitKeys(1);
  c.SetColour(2);
  c.WriteLine();
  c.WriteLine("Weil es so schön war, legst du gleich noch einen nach:");
  c.WaitKeys(1);
  c.SetColour(18);
  c.WriteLine();
  c.WriteLine("                                   *BUMM!*");
  c.WaitKeys(1);
  c.SetColour(11, 0);
  c.WriteLine();
  c.WriteLine("Wow!");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("(Ich hätte nie gedacht, daß SO viel Kraft in mir steckt!)");
  c.WaitKeys(1);
  c.SetColour(2);
  c.WriteLine();
  c.WriteLine("Dein Kinnhaken hat den Ork in die Luft gehoben und ihn über den Rand der");
  c.WriteLine("Schlucht befördert!");
  c.WaitKeys(1);
  c.SetColour(2);
  c.WriteLine();
  c.WriteLine("Unter wüsten orkischen Flüchen...");
  c.WaitKeys(1);
  c.WriteLine("                                              ...schlägt der Ork unten auf:");
  c.WriteLine();
  c.WaitKeys(1);
  c.SetColour(18);
  c.WriteLine();
  DeathBanner(g, 23, "-PLATSCH- der Ork ist Matsch!");
  c.WriteLine();
  c.WaitKeys(1);

  // Glory, and nobody there to see it.
  c.SetColour(0, 0);
  c.ClearScreen();
  c.SetColour(11);
  c.WriteLine("(Ich fühle mich UNBESIEGBAR!)");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("(Ich will GEFEIERT werden!)");
  c.WaitKeys(1);
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("...!!");
  c.WaitKeys(1);
  c.SetColour(2);
  c.WriteLine();
  c.WriteLine("Dummerweise war niemand in der Nähe, der deine Heldentat bezeugen könnte...");
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("...");
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("(...außer dem Ork natürlich...)");
  c.WaitKeys(1);

  // The beer: the highlight lands in the gap of row 4.
  c.ClearScreen();
  c.SetColour(11);
  c.WriteLine("(So eine Enttäuschung! Da kann ich mich ja gleich betrinken...)");
  c.WaitKeys(1);
  c.SetColour(2, 0);
  c.WriteLine();
  c.WriteLine("Also gehst du zu dem Fäßchen, das der Ork im Flug verloren hat,");
  c.WriteLine("nimmst dir einen Humpen und zapfst dir ein schön großes          .");
  Mark(g, "Orkenbräu", 4, 57, 2, 0);
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Aber weil du WIRKLICH deprimiert bist...");
  c.WaitKeys(1);
  c.SetColour(2);
  c.WriteLine("                                     ...nimmst du einfach das ganze Fäßchen mit!");
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("(Von weitem sah das Fäßchen irgendwie größer aus, als es wirklich ist...");
  c.WaitKeys(2);
  c.WriteLine();
  c.WriteLine("                                                  ...und der Ork übrigens auch.)");
  c.WaitKeys(1);
  return Gorge;
}

// The power punch at the gorge with nobody to hit but a whole army below.
Scene BerserkFallDeath(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(11);
  c.WriteLine("KOMMT NUR HER, IHR ORKS! ICH MACH´ EUCH ALLE MIT MEINEN BLOßEN FÄUSTEN FERTIG!");
  c.WaitKeys(1);
  c.SetColour(18);
  c.WriteLine();
  c.WriteLine("Dummerweise stürzt du in deiner Berserkerwut über den Rand der Schlucht...");
  c.WaitKeys(1);
  c.SetColour(4, 0);
  c.WriteLine();
  c.WriteLine("Oje, das war wohl ein kleiiines bißchen zuviel des Guten:");
  c.WaitKeys(1);
  c.SetColour(20);
  c.WriteLine();
  DeathBanner(g, 23, "-PLATSCH- Du bist Matsch!");
  c.WaitKeys(1);
  return DeathSpeech;
}

}  // namespace game
