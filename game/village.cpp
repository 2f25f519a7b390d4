// The little village in the north-west: panicking villagers, cheese-toast
// vendors everywhere and a boy with a map. The foot of the black mountain,
// which the hero reaches from here and from the gorge, is told here as well.
// Adakan's hut stands in the village (adakan_hut.cpp).
//
// The village is light red. The hero speaks in light cyan, and thinks in it
// within round brackets.

#include "game/items.hpp"
#include "game/scenes.hpp"

namespace game {
namespace {

// Declared ahead because the menus name scenes that are defined further down, such as VillageLook
// with VillageLookHouse. Inside the unnamed namespace they stay private to the village; other
// places enter through Village, MountainFoot and VillageKraftschlag, which stand outside it.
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

Scene VillageMove(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  // Unlike the look, talk and item menus, this one sets its own colour instead of keeping the
  // light red that the main screen left.
  c.SetColour(10);
  c.WriteLine("Wohin willst du gehen?");
  c.WriteLine();
  c.WriteLine("N> nach Nordosten");
  c.WriteLine("S> nach Süden");
  c.WriteLine("H> in die Hütte da vorne");
  c.WriteLine();
  // The last argument is the scene for an answer that fits none of the choices. Here it is the
  // menu itself, so a mistyped letter asks again. "H" leads to AdakanWelcome rather than straight
  // to AdakanHut, and "N" to a scene that only turns the hero back.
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

// No colour is set on the way here from the main screen through VillageLook, so the text is still
// light red. The scene only describes the hut; the way into it is "H" in VillageMove.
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

// The first sentence keeps the inherited light red; only the hero's thought needs a colour of its
// own.
Scene VillageLookAround(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("An jeder Ecke stehen Straßenhändler und verkaufen Käsetoast.");
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  // One thought spread over three lines: the round bracket opens here and closes on the last line.
  // The indentation moves each part further right, and a key is awaited between them, so the parts
  // have to stay in this order.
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
  // Back to light red, because the passage in square brackets is no longer the hero's thought. Its
  // four lines belong together and share one key at the end.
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
  // A colour holds until the next SetColour, so every change of speaker below has to set one
  // before its text. A voice inserted without it would speak in the colour of the one before.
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
  // The hero again, in the same 11 as his question above, so that the dots read as his own
  // speechlessness. The 12 after them gives the closing remark back to the narrator.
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
  // "meine" ends in column 27, six spaces fill columns 28 to 33 and the "!" stands in column 34.
  // The five letters of the name, put in from column 29, therefore leave one space before them and
  // none after. Another wording here, or another row above, needs new numbers in the Mark call.
  c.WriteLine("dafür schenke ich dir meine      !");
  // The highlight hands back light cyan on black for the hero's thought.
  Mark(g, "Karte", 4, 29, 11, 0);
  c.WaitKeys(1);
  // No SetColour is needed before the thought and the thanks: both use the 11 that Mark was given
  // as its fifth argument. Changing that argument would recolour these two lines as well.
  c.WriteLine();
  c.WriteLine("(Die Karte ist mit gelber Wachsmalkreide gemalt, aber sehr nützlich!)");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Vielen Dank, Kleiner!");
  c.WaitKeys(1);
  // The boy's colour again, the same as for his first words; it also covers his next two speeches,
  // up to the mother's shouting.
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
  // Here the answer is compared with whole item names, not with single letters. A name that is not
  // listed goes on to NotHelpful instead of asking again, so an item that should do something in
  // the village needs its own entry in this list.
  return Choose(c.AskLine(),
                {
                    {items::kOrkenbraeu, VillageBeer},
                    {items::kSStein, VillageStone},
                },
                NotHelpful);
}

// The narrator's first sentence relies on the light red kept since the main screen; the shout then
// takes the hero's colour, and 12 has to be set again for the outcome. Only the console is
// touched, so the beer is not used up here.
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

}  // namespace

// The entrance of the village, full of panicking people.
Scene Village(Game& g) {
  // The 12 is the light red that VillageLook, VillageTalk and VillageItem go on writing in without
  // setting it. Another value here would recolour those menus too, along with the opening lines of
  // the scenes behind them. Of the five scenes handed over, only the last, ImprovisePrompt, is not
  // private to the village.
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
  // Returning Village here would carry a hero who came from the gorge into the village. The scenes
  // that end inside the village can name it directly.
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
  // Both colours become 0, black on black, so this has to stay behind the last text and its key.
  // The main screen that follows brings its own 12.
  c.SetColour(0, 0);
  return Village;
}

}  // namespace game
