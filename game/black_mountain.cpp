// The black mountain: windy, bare and gloomy under violet clouds, with a cave
// that nobody should look into. Up here lies the shadowless stone. The hero
// gets up only by teleport and down by teleport or by a jump into the
// updrafts; he is far too nervous to rummage in his backpack here.

#include "game/scenes.hpp"

namespace game {
namespace {

Scene MountainJumpQuestion(Game& g);
Scene MountainJumpDirection(Game& g);
Scene MountainJumpSouthWest(Game& g);
Scene MountainJumpSouthEast(Game& g);
Scene MountainLook(Game& g);
Scene MountainLookAround(Game& g);
Scene MountainLookCave(Game& g);
Scene MountainLookSky(Game& g);
Scene MountainWhistle(Game& g);

// The move command: on foot the only way down is a jump.
Scene MountainJumpQuestion(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(5, 0);
  c.WriteLine("Du wirst doch wohl nicht etwa springen wollen oder?");
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("1> Für wie blöd -oder lebensmüde- hälst du mich eigentlich?");
  c.WriteLine("2> Doch, doch!");
  c.WriteLine();
  return Choose(c.AskLine(),
                {
                    {Digit('1'), BlackMountain},
                    {Digit('2'), MountainJumpDirection},
                },
                MountainJumpQuestion);
}

Scene MountainJumpDirection(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(10);
  c.WriteLine("In welche Richtung willst du springen?");
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("(Übrigens: Was man von hier oben für eine tolle Aussicht hat!)");
  c.SetColour(10);
  c.WriteLine();
  c.WriteLine("W> nach Südwesten");
  c.WriteLine("O> nach Südosten");
  c.WriteLine();
  return Choose(c.AskLine(),
                {
                    {Letter('W'), MountainJumpSouthWest},
                    {Letter('O'), MountainJumpSouthEast},
                },
                MountainJumpDirection);
}

// The jump decides where the hero lands before he has even left the ground:
// the village lies south-west of the mountain, the gorge south-east.
Scene MountainJumpSouthWest(Game& g) {
  g.LocationCode = 'D';
  return GlideLanding;
}

// Straight onto the gorge's main screen: nobody asks a gliding hero whether
// he has been there before.
Scene MountainJumpSouthEast(Game& g) {
  g.LocationCode = 'E';
  return GlideLanding;
}

// In magenta, as the main screen left it.
Scene MountainLook(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Was willst du anschauen?");
  c.WriteLine();
  c.WriteLine("1> deine Umgebung");
  c.WriteLine("2> die Höhle da vorne");
  c.WriteLine("3> den Himmel");
  c.WriteLine();
  return Choose(c.AskLine(),
                {
                    {Digit('1'), MountainLookAround},
                    {Digit('2'), MountainLookCave},
                    {Digit('3'), MountainLookSky},
                },
                MountainLook);
}

// The stone's name is placed by position, so every line of the second screen
// keeps to one row: the highlight must land in the gap on row 10.
Scene MountainLookAround(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Es ist windig, kahl und düster hier oben.");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Mit anderen Worten: Du fühlst dich hier nicht besonders wohl,");
  c.WriteLine("-wie jede andere Lebensform, die noch halbwegs bei Verstand ist-");
  c.WaitKeys(1);

  c.ClearScreen();
  c.WriteLine("Plötzlich fällt dein Blick auf einen STEIN!!!!!");  // row 1
  // Two waits of their own: the player is meant to stare at it for a while.
  c.WaitKeys(1);
  c.WaitKeys(1);
  c.WriteLine();  // row 2
  c.SetColour(11);
  c.WriteLine("(Irgendwas stimmt hier doch nicht...)");  // row 3
  c.WaitKeys(1);
  c.SetColour(5);
  c.WriteLine();                                                         // row 4
  c.WriteLine("Du hebst den Stein auf, um ihn dir genauer anzusehen.");  // row 5
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();                                                             // row 6
  c.WriteLine("Ha! Ich wußte doch gleich, daß hier irgendwas faul ist...");  // row 7
  c.WaitKeys(1);
  // Exactly 80 columns: row 8 is full and the next line starts on row 9.
  c.WriteLine("                                             ...der Stein hat keinen Schatten!!!");
  c.WaitKeys(1);
  c.SetColour(5);
  c.WriteLine();                                                        // row 9
  c.WriteLine("Du beschließt, den         als Talisman mitzumehmen.");  // row 10
  Mark(g, "S-Stein", 10, 20, 5, 0);
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("[Und die Wolkendecke über dir zieht sich noch dichter zusammen.]");
  c.WaitKeys(1);
  return BlackMountain;
}

// Looking into the cave always ends the same way.
Scene MountainLookCave(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Als du dich der Höhle näherst...");
  c.WaitKeys(1);
  c.WriteLine("       ...hörst du auf einmal einen unmenschlichen, markerschütternden Schrei!!!");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Du mußt dir die Ohren zuhalten, um nicht taub zu werden.");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("[Aber DAS war offensichtlich die falsche Bewegung.]");
  c.WaitKeys(1);
  c.SetColour(4);
  c.WriteLine();
  c.WriteLine();
  c.WriteLine("Eine riesige Klaue schießt aus der Höhle und zerfetzt dich in Stücke:");
  c.WaitKeys(1);
  c.SetColour(20);
  c.WriteLine();
  DeathBanner(g, 8, "-WUSCH- [Oh, ich glaub´ heute ist einfach nicht dein Tag!]");
  c.WaitKeys(1);
  return DeathSpeech;
}

Scene MountainLookSky(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Der Himmel ist hinter einer dicken, violetten Wolkendecke verborgen...");
  c.WaitKeys(1);
  c.WriteLine("                                                 ...und überall zucken Blitze...");
  c.WaitKeys(1);
  c.SetColour(27);
  c.WriteLine();
  c.WriteLine("                                    ICH WILL ZU MEINER MAMI!!!");
  c.WaitKeys(1);
  // The mountain's screen clears in these colours: black, not blinking cyan.
  c.SetColour(0, 0);
  return BlackMountain;
}

// The talk command: there is nobody to talk to, so the hero tries a tune.
Scene MountainWhistle(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Du willst ein kleines Liedchen pfeifen, um dir Mut zu machen...");
  c.WaitKeys(1);
  c.WriteLine("                                            ...bringst aber keinen Ton heraus.");
  c.WaitKeys(1);
  return BlackMountain;
}

}  // namespace

Scene BlackMountain(Game& g) {
  return MainScreen(g, 'F', 5, "Du befindest dich nun auf dem schwarzen Berg.",
                    {
                        .move = MountainJumpQuestion,
                        .look = MountainLook,
                        .talk = MountainWhistle,
                        .item = BackpackFear,  // no item prompt up here
                        .improvise = ImprovisePrompt,
                    });
}

// Every way here leaves magenta on black in force.
Scene BackpackFear(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Du hast Angst, daß dir jemand -oder etwas- in den Rücken fallen könnte,");
  c.WriteLine("während du in deinem Rucksack kramst und lässt es lieber!");
  c.WaitKeys(1);
  return BlackMountain;
}

// Still in the light green of the direction screen. The jump has already set
// the place below, so the return shows the village or the gorge.
Scene GlideLanding(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Du nimmst Anlauf und stürzt dich todesmutig in die Tiefe!!");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Dank der starken Aufwinde gleitest du sanft zu Boden!");
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("(Nochmal! Nochmal!)");
  c.WaitKeys(1);
  return ReturnToLocation;
}

// Up here there is nothing to punch, and the hero would rather not find out
// what lives in the cave.
Scene MountainKraftschlag(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Du weißt nicht, gegen wen -oder was- du deinen *Kraftschlag* einsetzen sollst.");
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("(Und so genau will ich DAS eigentlich auch gar nicht wissen...)");
  c.WaitKeys(1);
  return BlackMountain;
}

}  // namespace game
