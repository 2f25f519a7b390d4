// The little village in the north-west: panicking villagers, cheese-toast
// vendors everywhere, a boy with a map, and the hut of the sage Adakan, who
// teaches the power punch for a hard stone. The foot of the black mountain,
// which the hero reaches from here and from the gorge, is told here as well.
//
// The village is light red; Adakan's hut is blue, and Adakan speaks in light
// red. The hero speaks in light cyan, and thinks in it within round brackets.

#include "game/items.hpp"
#include "game/scenes.hpp"

namespace game {
namespace {

Scene VillageMove(Game& g);
Scene VillageLook(Game& g);
Scene VillageLookHouse(Game& g);
Scene VillageLookPeople(Game& g);
Scene VillageLookAround(Game& g);
Scene VillageTalk(Game& g);
Scene VillageTalkVendor(Game& g);
Scene VillageTalkPeople(Game& g);
Scene VillageTalkBoy(Game& g);
Scene VillageItem(Game& g);
Scene VillageBeer(Game& g);
Scene VillageStone(Game& g);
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

Scene VillageMove(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(10);
  c.WriteLine("Wohin willst du gehen?");
  c.WriteLine();
  c.WriteLine("N> nach Nordosten");
  c.WriteLine("S> nach Süden");
  c.WriteLine("H> in die Hütte da vorne");
  c.WriteLine();
  return Choose(c.AskLine(),
                {
                    {Letter('N'), MountainFoot},
                    {Letter('S'), Pub},
                    {Letter('H'), AdakanWelcome},
                },
                VillageMove);
}

// Written in the village's light red, which the main screen left.
Scene VillageLook(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Wen oder was willst du anschauen?");
  c.WriteLine();
  c.WriteLine("1> das spartanische Haus da vorne -eigentlich ist es eher eine Hütte!-");
  c.WriteLine("2> die Leute");
  c.WriteLine("3> deine Umgebung");
  c.WriteLine();
  return Choose(c.AskLine(),
                {
                    {Digit('1'), VillageLookHouse},
                    {Digit('2'), VillageLookPeople},
                    {Digit('3'), VillageLookAround},
                },
                VillageLook);
}

Scene VillageLookHouse(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Ein sehr 'schlichtes' Haus. Über der Tür steht der Name 'Adakan' geschrieben.");
  c.WaitKeys(1);
  return Village;
}

Scene VillageLookPeople(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Alle Dorfbewohner sind völlig außer sich und wuseln kopflos durcheinander.");
  c.WaitKeys(1);
  return Village;
}

Scene VillageLookAround(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("An jeder Ecke stehen Straßenhändler und verkaufen Käsetoast.");
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("(Ich kann mich zwar an nicht besonders viel erinnern...");
  c.WaitKeys(1);
  c.WriteLine("          ...aber den Geschmack von Käsetoast werde ich nie vergessen...");
  c.WaitKeys(1);
  c.WriteLine("                                                     ...bäh! würg! igitt!)");
  c.WaitKeys(1);
  return Village;
}

// Written in the village's light red, which the main screen left.
Scene VillageTalk(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Mit wem willst du dich in ein Gespräch drücken?");
  c.WriteLine();
  c.WriteLine("K> mit einem Käsetoast-Verkäufer!!");
  c.WriteLine("L> mit den Leuten");
  c.WriteLine("J> mit dem kleinen Jungen, der an deinem Leder-Wams [deine Rüstung] zupft");
  c.WriteLine();
  return Choose(c.AskLine(),
                {
                    {Letter('K'), VillageTalkVendor},
                    {Letter('L'), VillageTalkPeople},
                    {Letter('J'), VillageTalkBoy},
                },
                VillageTalk);
}

Scene VillageTalkVendor(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Du gehst auf einen der Käsetoast-Verkäufer zu...");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("         ...plötzlich überkommt dich ein unwiderstehlicher Drang und...");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("                                ...du haust ihm kräftig eine runter!");
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("(Ahhh, das hat GUTGETAN! Vielen Dank!)");
  c.WaitKeys(1);
  c.SetColour(12);
  c.WriteLine();
  c.WriteLine("[DER MACHER DIESES SPIELS KANN NERVIGE KÄSETOAST-VERKÄUFER ZWAR NICHT LEIDEN,");
  c.WriteLine("HEISST ABER GEWALT GEGEN MENSCHEN, DIE MIT DEM VERKAUF VON KÄSETOAST IHR GELD");
  c.WriteLine("VERDIENEN, KEINESWEGS GUT! GENAUSOWENIG WIE GEWALT GEGEN MENSCHEN ODER TIERE");
  c.WriteLine("IN DER WIRKLICHEN WELT. ALSO: SEID NETT ZUEINANDER!]");
  c.WaitKeys(1);
  return Village;
}

// Six voices, each in its own colour, each after an empty row and before a key.
Scene VillageTalkPeople(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Du versuchst, mit den Leuten ins Gespräch zu kommen.");
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("Entschuldigung, könnten Sie mir vielleicht sagen, wo ich hier...");
  c.WaitKeys(1);
  c.SetColour(13);
  c.WriteLine();
  c.WriteLine("Rennt um euer Leben! Die Orks kommen!!");
  c.WaitKeys(1);
  c.SetColour(15);
  c.WriteLine();
  c.WriteLine("Versteckt die Jungfrauen!");
  c.WaitKeys(1);
  c.SetColour(2);
  c.WriteLine();
  c.WriteLine("Versteckt MICH!");
  c.WaitKeys(1);
  c.SetColour(14);
  c.WriteLine();
  c.WriteLine("Eßt Käsetoast, und der Erlöser wird euch retten!");
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("...");
  c.WaitKeys(1);
  c.SetColour(12);
  c.WriteLine();
  c.WriteLine("Soviel also zum Thema Gespräch.");
  c.WaitKeys(1);
  return Village;
}

// Rows 1 to 21. The map's name sits in the gap of row 4, right before the "!".
Scene VillageTalkBoy(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(11);
  c.WriteLine("Na, kleiner Mann, was willst du denn von mir?");
  c.WaitKeys(1);
  c.SetColour(10);
  c.WriteLine();
  c.WriteLine("Du hast uns vorhin auf dem Feld vor dem Drachen beschützt,");
  c.WriteLine("dafür schenke ich dir meine      !");
  // The highlight hands back light cyan on black for the hero's thought.
  Mark(g, "Karte", 4, 29, 11, 0);
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("(Die Karte ist mit gelber Wachsmalkreide gemalt, aber sehr nützlich!)");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Vielen Dank, Kleiner!");
  c.WaitKeys(1);
  c.SetColour(10);
  c.WriteLine();
  c.WriteLine("Ich bin nicht klein! Ich bin schon 7!");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Und dann ist da noch was...");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Willst du nicht meine Mami heiraten? Sie kann ganz wunderbar backen,");
  c.WriteLine("und ihr Streuselkuchen ist der beste im ganzen Dorf, und...");
  c.WaitKeys(1);
  c.SetColour(4);
  c.WriteLine();
  c.WriteLine("WO HAST DU DICH DENN SCHON WIEDER VERSTECKT, DU FRECHDACHS?!");
  c.WriteLine("ICH HAB´ DIR DOCH VERBOTEN, MIT FREMDEN ZU REDEN!");
  c.WriteLine("DAS GIBT ZU HAUSE ABER WAS ZU HÖREN, DAS SAG´ ICH DIR!");
  c.WaitKeys(1);
  c.SetColour(12);
  c.WriteLine();
  c.WriteLine("'Mami' schleift ihren Kleinen hinter sich her nach Hause.");
  c.WaitKeys(1);
  return Village;
}

// Written in the village's light red, which the main screen left.
Scene VillageItem(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Gib den Namen des Gegenstands ein, den du benutzen willst.");
  c.WriteLine();
  return Choose(c.AskLine(),
                {
                    {items::kOrkenbraeu, VillageBeer},
                    {items::kSStein, VillageStone},
                },
                NotHelpful);
}

Scene VillageBeer(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Du rufst laut und deutlich:");
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("                                 FREIBIER FÜR ALLE!!");
  c.WaitKeys(1);
  c.SetColour(12);
  c.WriteLine();
  c.WriteLine("                                ...doch es geht in der allgemeinen Panik unter.");
  c.WaitKeys(1);
  return Village;
}

Scene VillageStone(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Du versuchst, den Leuten deinen merkwürdigen Stein zu zeigen...");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("                                             ...doch keiner beachtet dich.");
  c.WaitKeys(1);
  c.SetColour(27);
  c.WriteLine();
  c.WriteLine("(Ich verspüre einen großen Drang, KEINEN von denen zu retten!)");
  c.WaitKeys(1);
  return Village;
}

Scene AdakanFarewell(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Nach diesem kurzen Aufenthalt sagst du Adakan Lebewohl und du verläßt die Hütte.");
  c.WaitKeys(1);
  return Village;
}

// Written in the hut's blue. Any answer but the three numbers leaves the hut.
Scene AdakanLook(Game& g) {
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
  c.PlaceCursor(16, 45);
  c.WriteLine("EINZIGEN noch");
  c.WaitKeys(1);
  c.PlaceCursor(16, 59);
  c.WriteLine("FEUERSPEIENDEN Drachen");
  c.WriteLine("der");
  c.WaitKeys(1);
  c.PlaceCursor(17, 5);
  c.WriteLine("GANZEN Region fangen wolltest um mit ihm die Orks zu bekämpfen,");
  c.WriteLine("die hier alles");
  c.WaitKeys(1);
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
  c.WriteLine("Dieser *Spezialangriff* ist genau richtig für dich, er nennt sich *Kraftschlag*!");
  c.WaitKeys(1);
  c.WriteLine("Du mußt nur dein linkes Bein so hinstellen, deinen Oberkörper so drehen...");
  c.WaitKeys(1);
  c.SetColour(1);
  c.WriteLine();
  c.WriteLine("Nach nur 3 Minuten hast du den mächtigen *           * von Adakan gelernt!");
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
  c.AskLine();
  c.SetColour(12);
  c.WriteLine();
  c.WriteLine();
  c.WriteLine("Bitte mach das woanders, das macht mich ganz nervös!");
  c.WaitKeys(1);
  return AdakanHut;
}

}  // namespace

// The entrance of the village, full of panicking people.
Scene Village(Game& g) {
  return MainScreen(g, 'D', 12,
                    "Du stehst am Eingang eines kleinen Dorfes voller panischer Menschen!",
                    {VillageMove, VillageLook, VillageTalk, VillageItem, ImprovisePrompt});
}

// Reached from the village and from the gorge; the hero goes back the way he came.
Scene MountainFoot(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(5);
  c.WriteLine("Hier beginnt der schwarze Berg. Du wirst dort bestimmt nicht zu Fuß raufkommen!");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Da du das eingesehen hast, machst du kehrt und gehst wieder zurück.");
  c.WaitKeys(1);
  return ReturnToLocation;
}

Scene VillageKraftschlag(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(11);
  c.WriteLine("Ich sehe hier niemanden, der eine -ernsthafte- Bedrohung darstellen könnte.");
  c.SetColour(27);
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("(Außer den Käsetoast-Verkäufern natürlich...)");
  c.WaitKeys(1);
  c.SetColour(0, 0);
  return Village;
}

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
  return RoomScreen(g, 1, "Du stehst in Adakans Hütte.",
                    {AdakanFarewell, AdakanLook, AdakanTalk, AdakanGive, AdakanNervous});
}

}  // namespace game
