// The pub: a smoky tavern full of villagers and the first place the hero
// reaches after the dragon. The drunk at the counter is the third sage and
// Lyrad's friend; a decent beer from the orcs buys his key to Lyrad's hut. The
// barkeeper keeps an axe under the counter for guests who start a fight.

#include <string>

#include "game/items.hpp"
#include "game/scenes.hpp"

namespace game {
namespace {

Scene PubMove(Game& g);
Scene PubLook(Game& g);
Scene PubLookBarkeeper(Game& g);
Scene PubLookNeighbour(Game& g);
Scene PubLookBeer(Game& g);
Scene PubTalk(Game& g);
Scene PubTalkBarkeeper(Game& g);
Scene PubTalkEveryone(Game& g);
Scene PubSage(Game& g);
Scene PubSageListen(Game& g);
Scene PubSageMore(Game& g);
Scene PubSageRamble(Game& g);
Scene PubItem(Game& g);

Scene PubMove(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(10);
  c.WriteLine("Wohin willst du gehen?");
  c.WriteLine();
  c.WriteLine("N> nach Norden");
  c.WriteLine("S> nach Südosten");
  c.WriteLine("B> es ist so schön hier: BLEIBEN!");
  c.WriteLine();
  return Choose(c.AskLine(),
                {
                    {Letter('N'), Village},
                    {Letter('S'), Meadow},
                    {Letter('B'), Pub},
                },
                PubMove);
}

// Written in the pub's grey; only digits choose here.
Scene PubLook(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Wen oder was willst du anschauen?");
  c.WriteLine();
  c.WriteLine("1> den Barkeeper");
  c.WriteLine("2> den Mann neben dir");
  c.WriteLine("3> dein Bier");
  c.WriteLine();
  return Choose(c.AskLine(),
                {
                    {Digit('1'), PubLookBarkeeper},
                    {Digit('2'), PubLookNeighbour},
                    {Digit('3'), PubLookBeer},
                },
                PubLook);
}

Scene PubLookBarkeeper(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Ein korpulenter Mann mit weißer Schürze und einer Streitaxt unter der Theke!");
  c.WaitKeys(1);
  return Pub;
}

// The drunk falls over and the dwarf at the next stool explains why nobody
// minds: Death does his rounds here and is a decent sort.
Scene PubLookNeighbour(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Der Mann sieht ganz so aus, als ob er schon ziemlich betrunken wäre.");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("*Padautz!* Er ist hintenüber gekippt und rührt sich nicht mehr.");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Da flüstert dir ein Zwerg vom Nachbarhocker zu:");
  c.WaitKeys(1);
  c.SetColour(6);
  c.WriteLine();
  c.WriteLine("Nur keine Panik, Kumpel! Der steht gleich wieder auf seinen Beinen.");
  c.WriteLine("Hier in der Gegend stirbt nämlich keiner eines unnatürlichen Todes. Der Tod,");
  c.WriteLine("der hier seine Runden dreht, ist ein ganz netter Kerl. Hab´ ihn selbst schon");
  c.WriteLine("ein paarmal getroffen. Laß´ den Mann einfach liegen und wart´s ab.");
  c.WaitKeys(1);
  c.SetColour(8);
  c.WriteLine();
  c.WriteLine("Mit diesen Worten wendet sich der Zwerg wieder seinem Bier zu, und tatsächlich:");
  c.WriteLine();
  c.WriteLine("Nach nicht einmal einer Minute steht der Mann wieder auf, setzt sich auf");
  c.WriteLine("seinen Hocker und trinkt fröhlich weiter.");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("[KINDER, MACHT DAS BLOSS NICHT ZU HAUSE NACH! IM WIRKLICHEN LEBEN KANN MAN");
  c.WriteLine("AN EINER ALKOHOLVERGIFTUNG STERBEN, UND ZWAR FÜR IMMER!]");
  c.WaitKeys(1);
  return Pub;
}

Scene PubLookBeer(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Du nimmst einen kräftigen Schluck und stellst das Bier wieder auf die Theke.");
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("(So ein SCHLECHTES Bier habe ich ja noch nie getrunken!)");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("(Glaube ich jedenfalls...)");
  c.WaitKeys(1);
  return Pub;
}

// Written in the pub's grey.
Scene PubTalk(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Mit wem willst du dich in ein Gespräch drücken?");
  c.WriteLine();
  c.WriteLine("B> mit dem Barkeeper");
  c.WriteLine("A> mit allen die dir zuhören wollen -und das SIND alle!-");
  c.WriteLine("M> mit dem Mann neben dir -der recht 'beschwingt' erscheint-");
  c.WriteLine();
  return Choose(c.AskLine(),
                {
                    {Letter('B'), PubTalkBarkeeper},
                    {Letter('A'), PubTalkEveryone},
                    {Letter('M'), PubSage},
                },
                PubTalk);
}

Scene PubTalkBarkeeper(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(11);
  c.WriteLine("Hallo, Meister-");
  c.WaitKeys(1);
  c.SetColour(3);
  c.WriteLine();
  c.WriteLine("Noch´n Bier? Kein Problem, kommt sofort!");
  c.WaitKeys(1);
  return Pub;
}

// Leaves black on black behind, which the pub's own clear and colours replace.
Scene PubTalkEveryone(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Du plauderst ein wenig mit den Leuten und entwickelst dabei ganz nebenbei");
  c.WriteLine("die absolute Theorie des Seins.");
  c.WaitKeys(1);
  c.SetColour(27);
  c.WriteLine();
  c.WriteLine("(Hoppla, ein Bier zuviel: Jetzt hab´ ich sie schon wieder vergessen!)");
  c.WaitKeys(1);
  c.SetColour(0, 0);
  return Pub;
}

// The sage's answer stands on row 8.
Scene PubSage(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(5);
  c.WriteLine("Mansch ainer würd´sch nisch glaubn, abba isch bin dea dridde Weische *Hick*");
  c.WaitKeys(1);
  c.WriteLine();
  c.SetColour(8);
  c.WriteLine("Willst du:");
  c.WriteLine();
  c.WriteLine("A> dich angewiedert abwenden");
  c.WriteLine("B> begeistert weiterlauschen");
  c.WriteLine();
  return Choose(c.AskLine(),
                {
                    {Letter('A'), Pub},
                    {Letter('B'), PubSageListen},
                },
                PubSage);
}

// Below the answer: the key lines land on rows 10 and 11.
Scene PubSageListen(Game& g) {
  auto& c = g.console;
  c.SetColour(5);
  c.WriteLine();
  c.WriteLine();
  c.WriteLine("Isch bin ain gudda Freuind von Lyrad, had mia soga den Schlüssel zu saina");
  c.WriteLine("Hüdde gegebn´ *Hick*!");
  c.WaitKeys(1);
  return PubSageMore;
}

// Asked again below the last answer, never cleared: refusals scroll the
// screen. Besides H, the option's own "Nua" and "*Hick*" also ask for more.
Scene PubSageMore(Game& g) {
  auto& c = g.console;
  c.SetColour(8);
  c.WriteLine();
  c.WriteLine("Weiter zuhören?");
  c.WriteLine();
  c.SetColour(11);
  c.WriteLine("G> Gnade!");
  c.WriteLine("H> Nua noch ain bisschen *Hick*!");
  c.WriteLine();
  const std::string answer = c.AskLine();
  c.WriteLine();
  return Choose(answer,
                {
                    {Letter('G'), Pub},
                    {Letter('H').With("*").With("N").With("n"), PubSageRamble},
                },
                PubSageMore);
}

Scene PubSageRamble(Game& g) {
  auto& c = g.console;
  c.SetColour(5);
  c.WriteLine();
  c.WriteLine("Im Oakland... da hann´isch ma´ ain Bia gedruncken, frisch ge... ge... ge*Hick*");
  c.WriteLine("-na ejahl- un´ dasch had´ auch suuuper ge... ge... ge*Hick*, aber hia");
  c.WriteLine("gib´dsch blosch dieschesch ek... eje... egel *Hick*");
  c.WaitKeys(1);
  c.SetColour(8);
  c.WriteLine();
  c.WriteLine("*Padautz!*");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Der Mann ist rückwärts von seinem Barhocker gefallen und schläft nun den");
  c.WriteLine("Schlaf der Gerechten.");
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("(Der wird morgen bestimmt einen entsprechenden Kater haben...");
  c.WaitKeys(1);
  c.WriteLine("                                                          ...oder auch nicht)");
  c.WaitKeys(1);
  c.SetColour(8);
  c.WriteLine();
  c.WriteLine("Doch da sitzt der Mann schon wieder auf seinem Hocker und kippt ein Bier nach");
  c.WriteLine("dem anderen hinunter, als wäre nichts gewesen.");
  c.WaitKeys(1);
  return Pub;
}

// Written in the pub's grey; the answer stands on row 3.
Scene PubItem(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Gib den Namen des Gegenstands ein, den du benutzen willst.");
  c.WriteLine();
  return Choose(c.AskLine(), {{items::kOrkenbraeu, PubKeyGift}}, NotHelpful);
}

}  // namespace

// The smoky tavern, full of honest villagers.
Scene Pub(Game& g) {
  return MainScreen(g, 'B', 8, "Die Kneipe ist verraucht, aber voll mit braven Bürgern.",
                    {PubMove, PubLook, PubTalk, PubItem, ImprovisePrompt});
}

// Below the item prompt's answer on row 3. Every line before the key's name
// takes one row, so that the name completes row 16 after a free column 34.
Scene PubKeyGift(Game& g) {
  auto& c = g.console;
  c.WriteLine();
  c.WriteLine();
  c.WriteLine("Der Mann bedankt sich freundlich und genießt sein Orkenbräu fünf Minuten lang");
  c.WriteLine("OHNE ES ABZUSETZEN. Dann spricht er mit glasklarer Stimme:");
  c.WaitKeys(1);
  c.SetColour(5);
  c.WriteLine();
  c.WriteLine("Danke, mein Junge, das war genau das, was ich gebraucht habe.");
  c.WriteLine("Leider habe ich nichts außer diesem Schlüssel hier...");
  c.WaitKeys(1);
  c.SetColour(8);
  c.WriteLine();
  c.WriteLine("Dann lacht er und sagt:");
  c.SetColour(5);
  c.WriteLine();
  c.WriteLine("Aber nimm ihn ruhig, denn MICH können Türen und andere Hindernisse ohnehin");
  c.WriteLine("nicht mehr aufhalten!");
  c.WaitKeys(1);
  c.SetColour(8, 0);
  c.WriteLine();
  c.WriteLine("Mit diesen Worten gibt er dir den");
  c.WriteLine("und widmet sich wieder ganz seinem Bier.");
  c.SetColour(8, 0);
  Mark(g, "L-Schlüssel", 16, 35, 8, 0);
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine();
  c.WriteLine("(Ich hätte nicht gedacht, daß Alkohol SO schädlich sein kann...)");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("(...aber in DIESEN Mengen!)");
  c.WaitKeys(1);
  return Pub;
}

// A power punch after a few beers goes wrong, and the barkeeper reaches for
// his axe.
Scene BarkeeperDeath(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Du holst weit aus und verpaßt dem Barkeeper einen gewaltigen *Kraftschlag*!");
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("...");
  c.WaitKeys(1);
  c.SetColour(8);
  c.WriteLine();
  c.WriteLine("Zumindest sollte es einer werden, aber du hättest vorher wirklich nicht so");
  c.WriteLine("viel trinken sollen:");
  c.WaitKeys(1);
  c.SetColour(4);
  c.WriteLine();
  c.WriteLine("Leider hat der Barkeeper für diese Art von Humor überhaupt kein Verständnis:");
  c.WaitKeys(1);
  c.SetColour(20);
  c.WriteLine();
  DeathBanner(g, 5, "-CRASH- Der Hieb mit der Streitaxt spaltet dich in zwei Teile!");
  c.WaitKeys(1);
  return DeathSpeech;
}

}  // namespace game
