// The meadow, where the game began: empty and dull after the attack, except
// that the shadowless stone calls the dragon back here. The dragon, Draco,
// owes the hero a flight for the scorching.

#include <string>
#include <string_view>

#include "game/items.hpp"
#include "game/scenes.hpp"

namespace game {
namespace {

// Scenes draw their text through g.console, wait for a key or a typed line and return the scene
// that follows, so play moves on by return values. Meadow is the hub for the small commands, and
// the stone starts a longer chain: summons, face to face, introduction, offer, destination. That
// chain ends in DeathSpeech, in Finale, back on the meadow or at another place. Nothing about the
// meeting is stored in g, which is why it can be repeated. The scenes name each other in circles,
// so they are declared before the first body.
Scene MeadowMove(Game& g);
Scene MeadowLook(Game& g);
Scene MeadowLookGrass(Game& g);
Scene MeadowLookSky(Game& g);
Scene MeadowLookDragon(Game& g);
Scene MeadowTalk(Game& g);
Scene MeadowItem(Game& g);
Scene DracoFaceToFace(Game& g);
Scene DracoBite(Game& g);
Scene DracoIntroduction(Game& g);
Scene DracoOffer(Game& g);
Scene DracoDestinations(Game& g);
Scene DracoWhereTo(Game& g);
Scene DracoDeclined(Game& g);
Scene DracoLandingPub(Game& g);
Scene DracoLandingHut(Game& g);
Scene DracoLandingVillage(Game& g);
Scene DracoLoopings(Game& g);

// An answer that matches no option returns this same scene, which clears the screen and asks
// again. T goes through Meadow instead and so brings back the main screen.
Scene MeadowMove(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(10);
  c.WriteLine("Wohin willst du gehen?");
  c.WriteLine();
  c.WriteLine("W> nach Nordwesten");
  c.WriteLine("O> nach Nordosten");
  c.WriteLine("T> weiter sinnlos über die Wiese trampeln");
  c.WriteLine();
  return Choose(c.AskLine(),
                {
                    {Letter('W'), Pub},
                    {Letter('O'), HutOutside},
                    {Letter('T'), Meadow},
                },
                MeadowMove);
}

// Sets no colour, so the menu appears in the one left by the scene before. The dragon is offered
// although it is gone; MeadowLookDragon answers that choice with a joke.
Scene MeadowLook(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Wen oder was willst du anschauen?");
  c.WriteLine();
  c.WriteLine("W> die Wiese");
  c.WriteLine("H> den Himmel");
  c.WriteLine("D> den Drachen");
  c.WriteLine();
  return Choose(c.AskLine(),
                {
                    {Letter('W'), MeadowLookGrass},
                    {Letter('H'), MeadowLookSky},
                    {Letter('D'), MeadowLookDragon},
                },
                MeadowLook);
}

// The first line relies on the colour that is already set. The yawn switches to 11, so the
// narrator's 2 must be set again before the last line.
Scene MeadowLookGrass(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Die Wiese ist grün.");
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("Uaaah... oh, Verzeihung!");
  c.WaitKeys(1);
  c.SetColour(2);
  c.WriteLine();
  c.WriteLine("Na schön: Sie ist grün und LANGWEILIG! Uaaaaah...");
  c.WaitKeys(1);
  return Meadow;
}

// The first line keeps the colour it finds; 11 then sets the bracketed aside apart from it. Meadow
// follows after the second key.
Scene MeadowLookSky(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Das einzige, was am Himmel noch fliegt, sind ein paar stille Schäfchenwolken.");
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("(Jetzt, wo der Drache weg ist, ist es hier fast ein bißchen ZU still...)");
  c.WaitKeys(1);
  return Meadow;
}

Scene MeadowLookDragon(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(11);
  c.WriteLine("Welcher Drache? Ich sehe hier weit und breit keinen Drachen!");
  c.WaitKeys(1);
  c.SetColour(2);
  c.WriteLine();
  c.WriteLine("[Hat dir die Sonne zu lange auf den Kopf geschienen? Ach, lassen wir das...]");
  c.WaitKeys(1);
  return Meadow;
}

// The talk command has nobody to talk to, so it needs no menu.
Scene MeadowTalk(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(11);
  c.WriteLine("Blubber... schnurpsel... wabbel-di-wupp... hmpf!");
  c.WaitKeys(1);
  c.SetColour(2);
  c.WriteLine();
  c.WriteLine("[Soviel zum Thema Selbstgespräche.]");
  c.WaitKeys(1);
  return Meadow;
}

// The typed name alone decides here: no check is made that the hero carries the stone. A name that
// does not match goes to NotHelpful, unlike the menus, which ask again.
Scene MeadowItem(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Gib den Namen des Gegenstands ein, den du benutzen willst.");
  c.WriteLine();
  return Choose(c.AskLine(), {{items::kSStein, DracoSummons}}, NotHelpful);
}

Scene DracoFaceToFace(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(2, 0);
  c.WriteLine("Auf diese Distanz ist sogar ein Drache, der kein Feuer mehr");
  c.WriteLine("spucken kann gefährlich! Was kannst du nur tun?");
  c.WriteLine();
  // Improvising here asks for no name: the hero simply stands still.
  return Choose(c.AskLine(),
                {
                    {Letters("BSHG"), DracoBite},
                    {Letter('I'), DracoIntroduction},
                },
                DracoFaceToFace);
}

// Colour tells who speaks: 11 for the hero's thoughts, 4 for the dragon's burp after the banner.
// The scene ends in DeathSpeech, as the deaths in the opening and the pub do.
Scene DracoBite(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(11);
  c.WriteLine("(Verflixt und zugenäht!)");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("(Wieso ist es denn auf einmal so dunkel? Ich sehe ja gar nichts mehr!)");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("(Oder liegt das etwa daran, daß...)");
  c.WaitKeys(1);
  c.SetColour(20);
  c.WriteLine();
  c.WriteLine();
  DeathBanner(g, 13, "-HAPS- Der Drache hat dir den Kopf abgebissen!");
  c.WaitKeys(1);
  c.SetColour(4);
  c.WriteLine();
  c.WriteLine("*Rülps* Oh, Verzeihung!");
  c.WaitKeys(1);
  return DeathSpeech;
}

// Rows 1 to 21; Draco's excuse goes on from "Ich weiß..." on row 17.
Scene DracoIntroduction(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Deine Gedanken rasen...");
  c.WaitKeys(1);
  c.WriteLine("                    ...doch auch nach fünf Minuten fällt dir nichts ein.");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Da spricht dich der Drache plötzlich an:");
  c.WaitKeys(1);
  c.SetColour(4);
  c.WriteLine();
  c.WriteLine("Du bist aber mutig! Noch nie hat jemand so lange vor mir gestanden, ohne");
  c.WriteLine("auch nur mit einem einzigen Muskel zu zucken!");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Ich bin Draco!");
  c.WaitKeys(1);
  c.SetColour(2);
  c.WriteLine();
  c.WriteLine("Du schüttelst dem Drachen die PFOTE und sagst:");
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("Ich bin...");
  c.WaitKeys(1);
  c.WriteLine("           ...");
  c.WaitKeys(1);
  c.WriteLine("                ...ich hab´s vergessen!");
  c.WaitKeys(1);
  c.SetColour(4);
  c.WriteLine();
  c.WriteLine("Ich weiß...");
  c.WaitKeys(1);
  // Goes back up to the row of "Ich weiß...", since WriteLine has already moved below it. Those
  // words take columns 1 to 11, so starting at 13 leaves one blank between. Adding or removing a
  // row above means changing the 17 as well.
  c.PlaceCursor(17, 13);
  c.WriteLine("das ist meine Schuld. Ich habe dich vorhin hier auf der grünen");
  c.WriteLine("Wiese ein wenig flambiert, um es mal vorsichtig auszudrücken.");
  c.WriteLine("Ich konnte ja nicht ahnen, daß du ein Held bist und wiederkommst!");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Aber laß´ uns das Kriegsbeil begraben, das führt doch eh zu nichts.");
  c.WaitKeys(1);
  return DracoOffer;
}

// J skips the list of places and goes straight to the question, while W shows the list first; both
// end in DracoWhereTo. The options are written in the hero's 11, so a repeat has to set Draco's 4
// again before his question.
Scene DracoOffer(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(4, 0);
  c.WriteLine("Kann ich dich vielleicht als Wiedergutmachung irgendwohin bringen?");
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("J> Ja, klar doch!");
  c.WriteLine("W> Wohin denn zum Beispiel?");
  c.WriteLine("N> Ach ne, laß´ mal gut sein!");
  c.WriteLine();
  return Choose(c.AskLine(),
                {
                    {Letter('J'), DracoWhereTo},
                    {Letter('W'), DracoDestinations},
                    {Letter('N'), DracoDeclined},
                },
                DracoOffer);
}

// The destination box is 80 columns wide; each of its rows fills one screen row.
std::string BoxRule(std::string_view left, std::string_view right) {
  std::string row(left);
  // The line character is a string of several bytes in UTF-8, so it is appended piece by piece;
  // the fill constructor of std::string repeats a single char only. 78 of them and the two corners
  // make 80 columns.
  for (int i = 0; i < 78; ++i) row += "═";
  return row.append(right);
}

// The frame takes 3 columns, so the text and spaces_after must add up to 77: option A has 47
// characters and gets 30 blanks. The caller counts by hand because text.size() gives bytes, and an
// umlaut is two of them in UTF-8. A negative count would turn into a huge size and make the string
// constructor throw.
std::string BoxOption(std::string_view text, int spaces_after) {
  return "║ " + std::string(text) + std::string(static_cast<std::size_t>(spaces_after), ' ') + "║";
}

// Six options, five separators and two borders give 13 rows. Below the heading and its blank row
// in DracoDestinations they stand on rows 3 to 15. A changed text needs its blanks counted anew,
// or the right border moves out of line.
void DestinationBox(console::Console& c) {
  const std::string separator = BoxRule("╠", "╣");
  c.WriteLine(BoxRule("╔", "╗"));
  c.WriteLine(BoxOption("A> Die grüne Wiese - Du stehst gerade darauf...", 30));
  c.WriteLine(separator);
  c.WriteLine(BoxOption("B> Die Kneipe - Da hängen immer viele Dörfler rum.", 27));
  c.WriteLine(separator);
  c.WriteLine(
      BoxOption("C> Lyrads Hütte - Im Wald steht eine Hütte, die Helden magisch anzuzieht!", 4));
  c.WriteLine(separator);
  c.WriteLine(BoxOption("D> Das kleine Dorf - Man kann die Leute da prima erschrecken!", 16));
  c.WriteLine(separator);
  c.WriteLine(BoxOption("E> Die Schlucht - Da gibt es bloß eine schöne Aussicht.", 22));
  c.WriteLine(separator);
  c.WriteLine(
      BoxOption("F> Der schwarze Berg - Oh nein, da gibt´s mir viel zu viele Aufwinde!", 8));
  c.WriteLine(BoxRule("╚", "╝"));
}

// Shows the places and goes straight on to the question, without an answer here.
Scene DracoDestinations(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(4, 0);
  c.WriteLine("Och, so groß ist der Landstrich nicht! Da gäbe es nur:");
  c.WriteLine();
  DestinationBox(c);
  c.WaitKeys(1);
  return DracoWhereTo;
}

// The black mountain is in the box but not here: too many up-winds for Draco.
Scene DracoWhereTo(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(4, 0);
  c.WriteLine("Wohin soll´s denn gehen?");
  c.WriteLine();
  // The letters must stay in step with those in DestinationBox. F is left out, so it is treated
  // like any unknown answer and the question comes again, without the box. E goes straight to
  // Finale, with no landing scene between.
  return Choose(c.AskLine(),
                {
                    {Letter('A'), DracoLoopings},
                    {Letter('B'), DracoLandingPub},
                    {Letter('C'), DracoLandingHut},
                    {Letter('D'), DracoLandingVillage},
                    {Letter('E'), Finale},
                },
                DracoWhereTo);
}

// Refusing costs nothing lasting: no state is changed, and the stone can call Draco again from the
// meadow.
Scene DracoDeclined(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(4, 0);
  c.WriteLine("Na gut, wie du meinst. Dann eben ein andermal.");
  c.WaitKeys(1);
  c.SetColour(2);
  c.WriteLine();
  c.WriteLine("Draco breitet seine Schwingen aus und fliegt beleidigt davon.");
  c.WaitKeys(1);
  return Meadow;
}

// The landing scenes only tell of the arrival and then return the place's ordinary scene, so a
// flight ends just as a walk there would.
Scene DracoLandingPub(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(10);
  c.WriteLine("Draco setzt dich vor der Kneipe ab. Du verabschiedest dich von ihm und gehst");
  c.WriteLine("hinein.");
  c.WaitKeys(1);
  return Pub;
}

Scene DracoLandingHut(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(6);
  c.WriteLine("Du landest vor Lyrads Hütte und verabschiedest dich von Draco.");
  c.WaitKeys(1);
  return HutOutside;
}

// Three keys are needed, one after each sentence, before Village takes over.
Scene DracoLandingVillage(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(12);
  c.WriteLine("Als Draco mitten im kleinen Dorf landet, bricht im ganzen Dorf Panik aus!");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Allerdings nicht wegen Draco, sondern immer noch wegen der Orkarmee.");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Draco genießt den Anblick trotzdem und dreht noch eine Ehrenrunde.");
  c.WaitKeys(1);
  return Village;
}

Scene DracoLoopings(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(2, 0);
  c.WriteLine("Draco fliegt mit dir ein paar wilde Loopings über der Wiese und setzt dich");
  c.WriteLine("danach wieder sicher ab.");
  c.WaitKeys(1);
  // The flight has a page to itself; this second clear starts the talk at the top. From here 11 is
  // the hero, 4 is Draco and 2 is the narrator, so each change of speaker needs its own colour
  // call.
  c.ClearScreen();
  c.SetColour(11);
  c.WriteLine("Wow!!");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Damit solltest du Geld verdienen, Draco!");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Die Kinder wären bestimmt ganz begeistert!");
  c.WaitKeys(1);
  c.SetColour(4);
  c.WriteLine();
  c.WriteLine("Hmm, gar keine schlechte Idee. Darüber sollten wir uns irgendwann einmal");
  c.WriteLine("ausführlich unterhalten.");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Aber jetzt muß ich los, ein paar Schafe reißen.");
  c.WriteLine();
  c.WriteLine("-Den ganzen Tag herumzufliegen und Bauern zu ärgern ist nämlich ganz schön");
  c.WriteLine("anstrengend!-");
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("Klar, versteh´ ich. Vielleicht komme ich später nochmal vorbei!");
  c.WaitKeys(1);
  c.SetColour(2);
  c.WriteLine();
  c.WriteLine("Doch Draco ist schon wieder in der Luft und hört dich nicht mehr.");
  c.WaitKeys(1);
  return Meadow;
}

}  // namespace

// The meadow after the attack: empty, green and dull.
Scene Meadow(Game& g) {
  // The 2 is the meadow's colour, which its scenes set again after an aside in 11. The handlers
  // stand in the order move, look, talk, item, improvise, the same as in Pub, so keep that order
  // when replacing one.
  return MainScreen(g, 'A', 2,
                    "Du bist wieder auf der grünen Wiese. -Und weit und breit kein Drache!-",
                    {MeadowMove, MeadowLook, MeadowTalk, MeadowItem, ImprovisePrompt});
}

// Stands outside the unnamed namespace so that other files can use it; no scene in this file leads
// here. The punch is harmless on the meadow, while in the pub BarkeeperDeath makes it fatal.
Scene MeadowKraftschlag(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Leider ist niemand in Sicht, an dem du deinen Kampfgeist auslassen könntest.");
  c.WaitKeys(1);
  return Meadow;
}

// Every use of the stone plays the whole meeting again: Draco remembers nothing.
Scene DracoSummons(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  // Sets the background as well as the text colour, so the summons does not depend on what the
  // scene before left behind.
  c.SetColour(2, 0);
  c.WriteLine("Du hälst den 'Schattenlosen Stein' hoch in die Luft.");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Plötzlich spürst du eine gewaltige Kraft, die von dem Stein ausgeht!");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Deine Augen schließen sich fast wie von selbst, und du beginnst, deine");
  c.WriteLine("magische Energie ganz auf den Stein zu konzentrieren.");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Als du deine Augen wieder öffnest...");
  c.WaitKeys(1);
  // The 18 blanks and 62 characters fill the 80 columns exactly, so a longer text would no longer
  // fit on one row.
  c.WriteLine("                  ...sitzt der Drache direkt vor dir und schaut dich hungrig an!");
  c.WaitKeys(1);
  return DracoFaceToFace;
}

}  // namespace game
