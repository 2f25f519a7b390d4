// The hut of the sage Adakan in the village, who teaches the power punch for
// a hard stone.
//
// The hut is blue, and Adakan speaks in light red. The hero speaks in light
// cyan.

#include "game/items.hpp"
#include "game/scenes.hpp"

namespace game {
namespace {

// Declared ahead because the menus name scenes that are defined further down. A scene does not
// call the next one but returns it, so going round between the hut and its menus does not nest
// calls.
Scene AdakanFarewell(Game& g);
Scene AdakanLook(Game& g);
Scene AdakanLookAdakan(Game& g);
Scene AdakanLookHut(Game& g);
Scene AdakanLookWindow(Game& g);
Scene AdakanTalk(Game& g);
Scene AdakanTalkVillagers(Game& g);
Scene AdakanTalkHimself(Game& g);
Scene AdakanTalkHelp(Game& g);
Scene AdakanGive(Game& g);
Scene AdakanPoliteRefusal(Game& g);
Scene AdakanLesson(Game& g);
Scene AdakanNervous(Game& g);

// The way out to the village, reached from the room screen and also from the look menu, which uses
// it for any unlisted answer.
Scene AdakanFarewell(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Nach diesem kurzen Aufenthalt sagst du Adakan Lebewohl und du verläßt die Hütte.");
  c.WaitKeys(1);
  return Village;
}

// Written in the hut's blue. Any answer but the three numbers leaves the hut.
Scene AdakanLook(Game& g) {
  // No colour is set here, so the menu appears in whatever colour is in force when the scene
  // starts.
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Wen oder was willst du anschauen?");
  c.WriteLine();
  c.WriteLine("1> Adakan");
  c.WriteLine("2> Adakans Hütte");
  c.WriteLine("3> das Fenster");
  c.WriteLine();
  return Choose(c.AskLine(),
                {
                    {Digit('1'), AdakanLookAdakan},
                    {Digit('2'), AdakanLookHut},
                    {Digit('3'), AdakanLookWindow},
                },
                AdakanFarewell);
}

// Like the other looks and talks, it leads back to the hut's room screen and not to the menu it
// was chosen from.
Scene AdakanLookAdakan(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Adakan ist ein wahrer Muskelberg, sieht aber sehr freundlich aus.");
  c.WaitKeys(1);
  return AdakanHut;
}

Scene AdakanLookHut(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("An den Wänden stehen Regale, die bis oben hin voller Waffen sind.");
  c.WaitKeys(1);
  return AdakanHut;
}

// The joke stands alone first: the screen is cleared before the real view, so the bracketed line
// must have had its key wait by then.
Scene AdakanLookWindow(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Das ist wirklich ein schönes Fenster.");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("[War nur ein kleiner Scherz.]");
  c.WaitKeys(1);
  c.ClearScreen();
  c.WriteLine("Du gehst zum Fenster und schaust hinaus.");
  c.WaitKeys(1);
  // Adakan says nothing in this scene; his colour serves here for the red sun, and the hero's
  // colour follows for his thought.
  c.SetColour(12);
  c.WriteLine();
  c.WriteLine("Die Strahlen der wunderschönen roten Sonne wärmen dich.");
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("(Mir geht´s richtig gut. Ich bin stolz darauf, ein Held zu sein!)");
  c.WaitKeys(1);
  return AdakanHut;
}

// Written in the hut's blue.
Scene AdakanTalk(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Worüber willst du dich mit Adakan in ein Gespräch drücken?");
  c.WriteLine();
  c.WriteLine("D> über die panischen Dorfbewohner");
  c.WriteLine("A> über Adakan");
  c.WriteLine("H> über seine Hilfe beim Kampf gegen die Orks!");
  c.WriteLine();
  // An unlisted answer brings the same menu up again on a cleared screen, unlike the look menu,
  // where it leaves the hut. The only way on is to pick one of the three topics.
  return Choose(c.AskLine(),
                {
                    {Letter('D'), AdakanTalkVillagers},
                    {Letter('A'), AdakanTalkHimself},
                    {Letter('H'), AdakanTalkHelp},
                },
                AdakanTalk);
}

Scene AdakanTalkVillagers(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(12);
  c.WriteLine("Sag bloß, du weißt überhaupt nichts?");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Die Orks werden uns von der Schlucht aus angreifen!");
  c.WaitKeys(1);
  return AdakanHut;
}

// The last sentence is put together from fragments placed on rows 16 to 18,
// so every line before it must keep to its one row.
Scene AdakanTalkHimself(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(12);
  c.WriteLine("Aber das habe ich dir doch letztes Mal schon alles erzählt...");
  c.WaitKeys(1);
  c.SetColour(1);
  c.WriteLine();
  c.WriteLine("Adakan mustert dich eindringlich und sagt nach einer Weile:");
  c.WaitKeys(1);
  c.SetColour(12);
  c.WriteLine();
  c.WriteLine("Du bist umgebracht worden, stimmt´s? Dabei hab´ ich dir noch extra gesagt:");
  c.WriteLine("'Geh nicht auf die grüne Wiese!' Aber nein, du mußtest ja Held spielen und...");
  c.WaitKeys(1);
  c.SetColour(1);
  c.WriteLine();
  c.WriteLine("Nach einer halben Stunde voller Vorträge und Erklärungen hast du folgendes");
  c.WriteLine("erfahren:");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("-du bist tatsächlich ein Held");
  c.WaitKeys(1);
  c.WriteLine("-jeder -aktive- Held in dieser Gegend wird vom Tod zurückgeschickt und");
  c.WriteLine(" verliert dafür sein Gedächtnis");
  c.WaitKeys(1);
  c.WriteLine("-nicht einmal Adakan kennt deinen Namen (er hat dich immer nur");
  c.WriteLine(" 'den Schweigsamen' genannt)");
  c.WaitKeys(1);
  c.WriteLine("-du bist auf der Wiese gewesen, weil du den");
  c.WaitKeys(1);
  // WriteLine has already moved on to row 17, so the cursor goes back up. The text on row 16 ends
  // at column 43; column 45 leaves one blank between the words.
  c.PlaceCursor(16, 45);
  c.WriteLine("EINZIGEN noch");
  c.WaitKeys(1);
  // The fragment before covers columns 45 to 57, so this one starts at 59; its 22 characters reach
  // exactly to column 80. A longer text would run past the row.
  c.PlaceCursor(16, 59);
  c.WriteLine("FEUERSPEIENDEN Drachen");
  c.WriteLine("der");
  c.WaitKeys(1);
  // Continues behind the three letters on row 17, with column 4 left blank.
  c.PlaceCursor(17, 5);
  c.WriteLine("GANZEN Region fangen wolltest um mit ihm die Orks zu bekämpfen,");
  c.WriteLine("die hier alles");
  c.WaitKeys(1);
  // The 14 characters on row 18 end at column 14, so the sentence goes on at 16.
  c.PlaceCursor(18, 16);
  c.WriteLine("PLATTMACHEN werden!!");
  c.WaitKeys(1);
  c.SetColour(27);
  c.WriteLine();
  c.WriteLine("                             Na super, und was jetzt?!?");
  c.WaitKeys(1);
  c.SetColour(0, 0);
  return AdakanHut;
}

// Tells the player what to bring: the hard stone is the granite that the give scene accepts.
Scene AdakanTalkHelp(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(12);
  c.WriteLine("Natürlich will ich dir helfen, aber wir Weisen dürfen nicht in den Kampf ziehen.");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Aber wenn du mir einen harten Stein bringst, um meine Bola zu reparieren,");
  c.WriteLine("dann bringe ich dir einen *Spezialangriff* bei!");
  c.WaitKeys(1);
  return AdakanHut;
}

// Written in the hut's blue. Only the granite is what Adakan needs.
Scene AdakanGive(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Gib den Namen des Gegenstands ein, den du Adakan geben willst.");
  c.WriteLine();
  // The typed name alone decides; whether the hero carries the thing is not asked here. Any other
  // name, even an empty answer, gets the polite refusal.
  return Choose(c.AskLine(), {{items::kGranit, AdakanLesson}}, AdakanPoliteRefusal);
}

// Goes on below the answer on the give screen.
Scene AdakanPoliteRefusal(Game& g) {
  auto& c = g.console;
  c.WriteLine();
  c.WriteLine();
  c.WriteLine("Adakan betrachtet das Ding eine Weile und sagt dann:");
  c.WaitKeys(1);
  c.SetColour(12);
  c.WriteLine();
  c.WriteLine("Das ist sehr nett von dir...");
  c.WaitKeys(1);
  // The indent sets the second half of the sentence below and to the right of where the first half
  // ended.
  c.WriteLine("                             ...aber es ist nicht ganz das, was ich brauche.");
  c.WaitKeys(1);
  return AdakanHut;
}

// Rows 1 to 16; the name of the punch fills the gap between the asterisks on row 10.
Scene AdakanLesson(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(12);
  c.WriteLine("Der Stein ist ja wie geschaffen für meine Bola!");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Er hat eine schöne Maserung und genau die richtige Größe.");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Du hast mir geholfen, also helfe ich jetzt dir.");
  c.WaitKeys(1);
  c.WriteLine();
  // Exactly 80 characters, a full row. If it spilled over, every later line would move down and
  // the name would miss its gap on row 10.
  c.WriteLine("Dieser *Spezialangriff* ist genau richtig für dich, er nennt sich *Kraftschlag*!");
  c.WaitKeys(1);
  c.WriteLine("Du mußt nur dein linkes Bein so hinstellen, deinen Oberkörper so drehen...");
  c.WaitKeys(1);
  c.SetColour(1);
  c.WriteLine();
  c.WriteLine("Nach nur 3 Minuten hast du den mächtigen *           * von Adakan gelernt!");
  // The opening asterisk is at column 42, so the 11 letters fill columns 43 to 53, just before the
  // closing one. The remaining lines count on the cursor being below row 10 again afterwards.
  Mark(g, "Kraftschlag", 10, 43, 12, 0);
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("So einen guten Schüler hatte ich noch nie!");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Sogar ich habe 3 TAGE gebraucht, um den *Kraftschlag* zu lernen!");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("-Aber das bleibt unter uns beiden, verstanden?-");
  c.WaitKeys(1);
  return AdakanHut;
}

// The improvise command inside the hut: whatever the hero names, Adakan only
// asks him not to do it here.
Scene AdakanNervous(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Welche geheime Fähigkeit/welchen Gegenstand willst du einsetzen/ansehen?");
  c.WriteLine();
  // The answer is thrown away: the question is asked only so that the command behaves as the
  // player expects before Adakan objects.
  c.AskLine();
  c.SetColour(12);
  c.WriteLine();
  c.WriteLine();
  c.WriteLine("Bitte mach das woanders, das macht mich ganz nervös!");
  c.WaitKeys(1);
  return AdakanHut;
}

}  // namespace

// The entrance from outside, and so not in the unnamed namespace. The scenes inside return to
// AdakanHut instead, which keeps the greeting from being repeated after each command.
Scene AdakanWelcome(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(1, 0);
  c.WriteLine("Adakan heißt dich willkommen!");
  c.WaitKeys(1);
  return AdakanHut;
}

// Inside the hut the village's code stays in force.
Scene AdakanHut(Game& g) {
  // The scenes are passed by position: leave, look, talk, give and improvise. Swapping two of them
  // would compile but attach them to the wrong commands.
  return RoomScreen(g, 1, "Du stehst in Adakans Hütte.",
                    {AdakanFarewell, AdakanLook, AdakanTalk, AdakanGive, AdakanNervous});
}

}  // namespace game
