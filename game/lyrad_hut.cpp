// Lyrad's hut: a wooden hut in the forest whose door bumps noses and breaks
// hands until Lyrad's key opens it. Inside, in a dark room without a door
// handle, the elf Lyrad meditates, reads the hero's thoughts and gives him back
// the Teleport, the only way out of the room.

#include "game/items.hpp"
#include "game/scenes.hpp"

namespace game {
namespace {

// Declared up front because the menus name scenes that are defined further down: HutMove already
// needs HutDoorBump, and LyradRoomAboutLyrad needs LyradRoomTeleportLesson. A scene never calls
// its successor; it returns it, by name or through Choose, so a prompt that is asked again and
// again does not nest calls.
Scene HutMove(Game& g);
Scene HutLook(Game& g);
Scene HutTalk(Game& g);
Scene HutItem(Game& g);
Scene HutDoorBump(Game& g);
Scene HutDoorOpens(Game& g);
Scene LyradRoomLeave(Game& g);
Scene LyradRoomLook(Game& g);
Scene LyradRoomLookRoom(Game& g);
Scene LyradRoomLookWalls(Game& g);
Scene LyradRoomLookLyrad(Game& g);
Scene LyradRoomAsk(Game& g);
Scene LyradRoomAboutLyrad(Game& g);
Scene LyradRoomAboutOrcs(Game& g);
Scene LyradRoomAboutWarpRoom(Game& g);
Scene LyradRoomTooDark(Game& g);
Scene LyradRoomAbility(Game& g);
Scene LyradRoomWarning(Game& g);
Scene LyradRoomTeleportLesson(Game& g);

// The walking menu of the hut's main screen. Its green is set after the clear and before the first
// line, so the whole menu and the typed answer share it.
Scene HutMove(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(10);
  c.WriteLine("Wohin willst du gehen?");
  c.WriteLine();
  c.WriteLine("N> nach Norden");
  c.WriteLine("S> nach Südwesten");
  c.WriteLine("H> in die Hütte");
  c.WriteLine();
  // The last argument is where an answer outside the table leads, here back to this menu. North
  // goes through the question about the first visit, whose answer decides between the quiet gorge
  // and the orc; a warp to the gorge skips that question.
  return Choose(c.AskLine(),
                {
                    {Letter('N'), GorgeFirstVisitQuestion},
                    {Letter('S'), Meadow},
                    {Letter('H'), HutDoorBump},
                },
                HutMove);
}

// Looking needs no menu: there is only the quiet forest and the hut.
Scene HutLook(Game& g) {
  // No colour is set here, nor in HutTalk or HutItem: all three print in the one left by the hut's
  // main screen. A scene that comes to them by another way would have to set it first.
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Im Wald ist es still, und die Hütte sieht ganz harmlos aus. Genügt dir das?");
  c.WaitKeys(1);
  return HutOutside;
}

// Nobody to talk to but a squirrel.
Scene HutTalk(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Du fängst ein unschuldiges Eichhörnchen und schüttest ihm dein Herz aus.");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Als du es wieder losläßt, hüpft es ziemlich verstört davon.");
  c.WaitKeys(1);
  return HutOutside;
}

// Only Lyrad's key helps at the door.
Scene HutItem(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Gib den Namen des Gegenstands ein, den du benutzen willst.");
  c.WriteLine();
  // Nothing checks that the hero owns the key; typing its name is enough. Only the listed
  // spellings count: "L-schlüssel" opens the door, while "l-Schlüssel", small before the hyphen
  // and capital after it, goes to NotHelpful. Unlike the menus, this prompt does not fall back on
  // itself.
  return Choose(c.AskLine(), {{items::kLSchluessel, HutDoorOpens}}, NotHelpful);
}

// Goes on below the key's name; the room inside keeps the hut's code.
Scene HutDoorOpens(Game& g) {
  auto& c = g.console;
  // The screen is not cleared, so the cursor still stands behind the typed name: the first call
  // ends that row, the second leaves an empty one. With a single call the click would stick
  // directly to the answer.
  c.WriteLine();
  c.WriteLine();
  c.WriteLine("-Klick, Klack-");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Die Tür ist offen! Du trittst in Lyrads Hütte ein.");
  c.WaitKeys(1);
  c.ClearScreen();
  c.SetColour(11);
  c.WriteLine("(Seltsam... draußen ist heller Tag, und trotzdem habe ich kein bißchen Licht");
  c.WriteLine("in den Raum fallen sehen.)");
  c.WaitKeys(1);
  // Already the blue of the room, which LyradRoom passes to its screen as colour 9.
  c.SetColour(9);
  c.WriteLine();
  c.WriteLine("Hinter dir fällt die Tür leise ins Schloß.");
  c.WaitKeys(1);
  // A second key with nothing new to read: a pause before the punch line. It looks like a
  // duplicate, but removing it changes the timing of the joke.
  c.WaitKeys(1);
  c.SetColour(25);
  c.WriteLine();
  c.WriteLine("                                   Von selbst!");
  c.WaitKeys(1);
  // Both colours go to black before the room's screen takes over, as MapDisplay does before it
  // hands back to a place.
  c.SetColour(0, 0);
  return LyradRoom;
}

// Walking in: the door is always shut.
Scene HutDoorBump(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(22);
  c.WriteLine("                                     -BONG-");
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("(Ich dachte, die Tür wäre offen, und wollte einfach hineinspazieren...");
  c.WaitKeys(1);
  c.WriteLine("                ...und habe dabei nur die Tür etwas näher kennengelernt.)");
  c.WaitKeys(1);
  // Walking in leads back outside however often it is tried. The room is reached by naming the key
  // in HutItem or by choosing C in the warp room.
  return HutOutside;
}

// The room's answer to wanting to walk out: it ends in the room again and only hints at the way
// out, which is the Teleport in LyradRoomAbility.
Scene LyradRoomLeave(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Als du die Hütte verlassen willst, merkst du, daß die Tür keine Klinke hat.");
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("(Die Wand fühlt sich an, als bestünde sie aus einem einzigen Felsblock!)");
  c.WaitKeys(1);
  c.SetColour(9);
  c.WriteLine();
  c.WriteLine("Als du dich zu Lyrad umdrehst, spricht er, noch bevor du fragen kannst:");
  c.WaitKeys(1);
  // The colours tell the voices apart inside the room: 15 for Lyrad, 11 for what the hero thinks
  // or says, 9 for the narrator. New lines should set the colour whenever the speaker changes,
  // since it stays in force until the next change.
  c.SetColour(15);
  c.WriteLine();
  c.WriteLine("Wenn du aus diesem Raum willst, dann wirst du dich auf deine geistigen Kräfte");
  c.WriteLine("besinnen müssen!");
  c.WaitKeys(1);
  return LyradRoom;
}

// Only digits choose here.
Scene LyradRoomLook(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Wen oder was willst du anschauen?");
  c.WriteLine();
  c.WriteLine("1> den Raum");
  c.WriteLine("2> die Wände");
  c.WriteLine("3> Lyrad");
  c.WriteLine();
  // These scenes and the menu itself rely on the room's blue still being in force, as none of them
  // sets a colour before its first line.
  return Choose(c.AskLine(),
                {
                    {Digit('1'), LyradRoomLookRoom},
                    {Digit('2'), LyradRoomLookWalls},
                    {Digit('3'), LyradRoomLookLyrad},
                },
                LyradRoomLook);
}

Scene LyradRoomLookRoom(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Der Raum wird nur von Tausenden von Räucherstäbchen erhellt, die in einem");
  c.WriteLine("weißen Licht vor sich hin glühen.");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Einige davon stecken sogar in den Wänden und in der Decke.");
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("(Die muß Lyrad wohl in die Holzwurmlöcher gesteckt haben.)");
  c.WaitKeys(1);
  return LyradRoom;
}

Scene LyradRoomLookWalls(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Trotz der Dunkelheit erkennst du an den Wänden magische Siegel, von denen");
  c.WriteLine("einige ganz schwach leuchten.");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("[Diese Siegel sind bestimmt auch der Grund dafür, daß Lyrads Hütte noch nicht");
  c.WriteLine("zu Sägemehl zerfallen ist.]");
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("Donnerwetter! Dieses Siegel hier ist ja mindestens 500 Jahre alt!");
  c.WaitKeys(1);
  c.SetColour(15);
  c.WriteLine();
  c.WriteLine("Sei bitte etwas leiser, ich bin gerade eins mit dem Kosmos.");
  c.WaitKeys(1);
  // Back to the narrator; without this the hero's silence would appear in Lyrad's white, as if he
  // were still speaking.
  c.SetColour(9);
  c.WriteLine();
  c.WriteLine("Du respektierst Lyrads Kosmos-Dingsbums und hältst lieber den Mund.");
  c.WaitKeys(1);
  return LyradRoom;
}

Scene LyradRoomLookLyrad(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Obwohl die Dunkelheit fast alles verschluckt, erkennst du Lyrads spitze");
  c.WriteLine("Ohren, das sichere Zeichen eines Elfen.");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Seinen Umrissen nach zu urteilen, wäre er als Mensch");
  c.WriteLine("ungefähr 25 Jahre alt.");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Aber da er ein Elf ist, könnte er genausogut 50 bis 70 Jahre alt sein.");
  c.WaitKeys(1);
  // One more silent key press, so that the hero's "..." comes late.
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("...");
  c.WaitKeys(1);
  c.SetColour(9);
  c.WriteLine();
  c.WriteLine("Als du dich bewegst, spürst du, wie Lyrad dir mit seinen Augen folgt.");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Das an sich wäre ja nichts Ungewöhnliches, aber...");
  c.WaitKeys(1);
  c.WriteLine("       ...der Raum ist so dunkel, daß du IHN kaum sehen kannst...");
  c.WaitKeys(1);
  c.WriteLine("                     ...und im Gegensatz zu Lyrads Augen sind deine OFFEN!");
  c.WaitKeys(1);
  return LyradRoom;
}

Scene LyradRoomAsk(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Worüber willst du Lyrad befragen?");
  c.WriteLine();
  c.WriteLine("L> über Lyrad");
  c.WriteLine("O> über die Orks");
  c.WriteLine("?> über ??");
  c.WriteLine();
  return Choose(c.AskLine(),
                {
                    {Letter('L'), LyradRoomAboutLyrad},
                    {Letter('O'), LyradRoomAboutOrcs},
                    {Spellings{"?", "??"}, LyradRoomAboutWarpRoom},
                },
                LyradRoomAsk);
}

// The first line keeps the colour in force: the room's blue, or the light cyan
// of the thought menu when the screen is shown again.
Scene LyradRoomAboutLyrad(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Noch bevor du deine Frage stellen kannst, antwortet Lyrad:");
  c.WaitKeys(1);
  c.SetColour(15);
  c.WriteLine();
  c.WriteLine("Ich bin 627 Jahre alt und wache mit meinen geistigen Kräften über ganz Brimholt.");
  c.WriteLine("Deine Gedanken lese ich wie ein offenes Buch.");
  c.WriteLine();
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine("(So ein Angeber!)");
  c.WriteLine("(Hm, an was soll ich denken, um Lyrad auf die Probe zu stellen?)");
  c.WriteLine();
  c.WriteLine("1> 'Bitte helft mir Opiwahn Kenn-Obi!'");
  c.WriteLine("2> Mein Kopf ist leer, mir fällt nichts ein.");
  c.WriteLine();
  // A wrong answer replays the whole scene, both key waits included, and not just the two
  // thoughts. The choice of 2 leaves without the lesson.
  return Choose(c.AskLine(),
                {
                    {Digit('1'), LyradRoomTeleportLesson},
                    {Digit('2'), LyradRoom},
                },
                LyradRoomAboutLyrad);
}

// Lyrad speaks first here, so his colour is set before any text, unlike in the scenes that open
// with the narrator.
Scene LyradRoomAboutOrcs(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(15);
  c.WriteLine("Ach ja, die Orks...");
  c.WriteLine();
  c.WaitKeys(1);
  c.WriteLine("Sie sind seltsame Geschöpfe. Selbst ich kann nicht mit Sicherheit sagen, was");
  c.WriteLine("sie einst dazu gebracht hat, gegen alle anderen Völker Krieg zu führen.");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Alles was ich weiß ist: Die Orks sind körperlich so stark, wie geistig schwach.");
  c.WaitKeys(1);
  c.SetColour(9);
  c.WriteLine();
  c.WriteLine("[Die Orks sind also genauso dumm wie stark - und das will was heißen!]");
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("...!!");
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("(Er hat meine Frage beantwortet, bevor ich sie überhaupt GEDACHT habe!)");
  c.WaitKeys(1);
  return LyradRoom;
}

// The "??" in the middle of the hero's map.
Scene LyradRoomAboutWarpRoom(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(15);
  c.WriteLine("Diese Stelle auf deiner Karte bezeichnet den Warpraum.");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Eigentlich liegt der Warpraum im Mittelpunkt des Planeten, aber deine Karte");
  c.WriteLine("ist trotzdem ganz gut...");
  c.WaitKeys(1);
  c.WriteLine("                            ...für eine mit gelber Wachsmalkreide gemalte.");
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("(Weiser hin oder her, Lyrad wird mir immer unheimlicher! Er hat meine Karte");
  c.WriteLine("beschrieben, ohne sie auch nur ein einziges Mal gesehen zu haben.)");
  c.WaitKeys(1);
  c.SetColour(15);
  c.WriteLine();
  c.WriteLine("Verzeih, ich wollte dich nicht erschrecken.");
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("...!!");
  c.WaitKeys(1);
  return LyradRoom;
}

// Fills the room's item slot without asking for a name, so neither the map nor the key can be used
// in here.
Scene LyradRoomTooDark(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Es ist viel zu dunkel, um in deinem Rucksack nach Gegenständen zu suchen.");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("[Geschweige denn, um sie zu finden.]");
  c.WaitKeys(1);
  return LyradRoom;
}

// The room's own improvise prompt knows only the two abilities, and it lets
// the hero go only with one of them.
Scene LyradRoomAbility(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Welche geheime Fähigkeit willst du einsetzen?");
  c.WriteLine("-Um Gegenstände anzusehen ist es leider zu dunkel!-");
  c.WriteLine();
  // Any other name asks again, even "Nix", which would lead out of ImprovisePrompt. The Teleport
  // is accepted whether or not the hero has had Lyrad's lesson, since no record is kept of it.
  return Choose(c.AskLine(),
                {
                    {items::kKraftschlag, LyradRoomWarning},
                    {items::kTeleport, WarpRoom},
                },
                LyradRoomAbility);
}

// The room answers the power punch itself and must not go through KraftschlagDispatch, which
// decides by the location code. After a warp from the gorge that code is still 'E', so the
// dispatch would send the hero over the cliff from inside the hut.
Scene LyradRoomWarning(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(15);
  c.WriteLine("Tu das lieber nicht, sonst muß ich dich mit einem Energiestrahl bändigen!");
  c.WaitKeys(1);
  c.SetColour(9);
  c.WriteLine();
  c.WriteLine("Da sich das ziemlich schmerzhaft anhört, läßt du Lyrad lieber in Ruhe.");
  c.WaitKeys(1);
  c.SetColour(15);
  c.WriteLine();
  c.WriteLine("Weise Entscheidung.");
  c.WaitKeys(1);
  return LyradRoom;
}

// Every line up to the thought takes one row, so that the name lands in the
// gap of row 8.
Scene LyradRoomTeleportLesson(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(15);
  c.WriteLine("Ich werde dir helfen, aber hör bitte auf, so verwirrende Sachen zu denken!");
  c.WaitKeys(1);
  c.SetColour(9);
  c.WriteLine();
  c.WriteLine("10 Minuten lang stehst du nun schon im Raum, ohne daß Lyrad auch nur seinen");
  c.WriteLine("kleinen Finger bewegt...");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("      ...und plötzlich schießt dir ohne sichtbaren Grund etwas durch den Kopf:");
  c.WaitKeys(1);
  c.SetColour(11, 0);
  c.WriteLine();
  c.WriteLine("(Der *        *! Wie konntest du so eine wichtige Fähigkeit nur vergessen?)");
  // Rows after the clear: speech 1, blank 2, narration 3 and 4, blank 5, narration 6, blank 7,
  // thought 8. In that row "(Der *" fills columns 1 to 6, so the eight letters go into columns 7
  // to 14, just before the closing asterisk. Adding a row above or changing the start of the
  // sentence means changing these numbers too.
  Mark(g, "Teleport", 8, 7, 11, 0);
  c.WaitKeys(1);
  c.SetColour(15);
  c.WriteLine();
  c.WriteLine("Das frage ich mich allerdings auch.");
  c.WaitKeys(1);
  // Nothing is stored: what the hero takes along is the player's knowledge of the word, to be
  // typed in LyradRoomAbility.
  return LyradRoom;
}

}  // namespace

// This scene, LyradRoom and HutDoorPunch stand outside the unnamed namespace because their
// ordinary definitions replace the weak ones of the same name in interim.cpp. If one were renamed,
// the other scenes would link to the weak one without any error. The code 'C' must agree with the
// case in KraftschlagDispatch that leads to HutDoorPunch.
Scene HutOutside(Game& g) {
  return MainScreen(
      g, 'C', 6, "Mitten im Wald findest du eine Holzhütte. Der Name 'Lyrad' steht über der Tür.",
      {HutMove, HutLook, HutTalk, HutItem, ImprovisePrompt});
}

// The room sets no code: it keeps the one of wherever the hero came from.
Scene LyradRoom(Game& g) {
  // Because the code may belong to another place, the scenes in here return to LyradRoom by name
  // and not through ReturnToLocation. For the same reason the last slot holds the room's own
  // ability prompt in place of ImprovisePrompt.
  return RoomScreen(
      g, 9, "Lyrad sitzt in der Mitte des Raumes und meditiert.",
      {LyradRoomLeave, LyradRoomLook, LyradRoomAsk, LyradRoomTooDark, LyradRoomAbility});
}

// Reached through KraftschlagDispatch when the code is 'C', so the first lines still show in the
// colour of the hut's main screen.
Scene HutDoorPunch(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Du versuchst, die Tür mit deinem *Kraftschlag* einfach einzuschlagen.");
  c.WriteLine();
  c.WriteLine("                                    *BOOM!*");
  c.WaitKeys(1);
  c.WriteLine();
  // This key press follows an empty row, so the player waits in silence between the blow and the
  // dots.
  c.WaitKeys(1);
  c.WriteLine("...");
  c.WaitKeys(1);
  c.SetColour(27);
  c.WriteLine();
  c.WriteLine("                                AUUUUUUUAAAAAAAAAAA!!!");
  c.WaitKeys(1);
  // The same 6 that HutOutside uses: the narrator goes on in the colour he had before the scream.
  c.SetColour(6);
  c.WriteLine();
  c.WriteLine("Du hast zwar mit voller Wucht gegen die Tür geschlagen, aber alles, was du");
  c.WriteLine("damit erreicht hast...");
  c.WaitKeys(1);
  c.WriteLine("                        ...ist, daß du dir fast die Hand gebrochen hast.");
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("(Die Tür muß wohl irgendwie gesichert worden sein! - Oh, tut das weh...)");
  c.WaitKeys(1);
  // The punch costs only the pain; the door stays shut and the key is still needed.
  return HutOutside;
}

}  // namespace game
