// The four screens the title menu opens: the manual with its colour legend,
// the world's history, the hero's story and the cast. Each is a fixed run of
// lines and key waits and ends in the title menu.

#include "launcher/launcher.hpp"

namespace launcher {
namespace {

// ControlsLegend names ControlsNoInventory, and that names ControlsEnd, before either is defined,
// so these two at least must be declared here. A page is named and not called: the function's name
// turns into a Scene, and RunScenes calls it once the present page has returned. The manual runs
// ControlsScreen, ControlsLegend, ControlsNoInventory, ControlsEnd; the cast runs CastScreen,
// CastSupporting.
Scene ControlsLegend(Launcher& l);
Scene ControlsNoInventory(Launcher& l);
Scene ControlsEnd(Launcher& l);
Scene CastSupporting(Launcher& l);

// A name in the highlight of items and abilities, then the colours the page
// goes on with.
void Mark(Launcher& l, std::string_view name, int row, int column, int foreground, int background) {
  // The cursor moves first, so the name lands inside a line that is already on the screen.
  // WriteLine also ends the line, so the cursor comes out at the start of the row below `row`. The
  // caller has to give the colours to go on with, as nothing here reads the old ones; without the
  // last call the text that follows would stay in 11 on 5.
  auto& c = l.console;
  c.PlaceCursor(row, column);
  c.SetColour(11, 5);
  c.WriteLine(name);
  c.SetColour(foreground, background);
}

// Page 2: longer than the text area, so it scrolls from row 24 on; the
// highlight's row counts on that.
Scene ControlsLegend(Launcher& l) {
  auto& c = l.console;
  c.ClearScreen();
  // Each rule about a text colour is printed in the very colour it explains, so wording and number
  // change together: 9 for the surroundings, 11 for what the hero says or thinks.
  c.SetColour(9);
  c.WriteLine("Texte die in 'Umgebungsfarbe' geschrieben sind -so wie hier- stehen für:");
  c.WriteLine();
  c.WriteLine("-Beschreibungen der Umgebung und");
  c.WriteLine("-Beschreibungen des -physischen- Geschehens.");
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("Texte die in helltürkis geschrieben sind -so wie hier- stehen für:");
  c.WriteLine();
  c.WriteLine("-alles, was der Held sagt.");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Texte die in helltürkis geschrieben sind UND in Klammern stehen (so wie hier)");
  c.WriteLine("stehen für:");
  c.WriteLine();
  c.WriteLine("-alles, was dem Helden gerade durch den Kopf geht.");
  c.WaitKeys(1);
  c.SetColour(9);
  c.WriteLine();
  c.WriteLine("Texte die in 'Umgebungsfarbe' geschrieben sind UND in eckigen Klammern stehen");
  c.WriteLine("[so wie hier] stehen für:");
  c.WriteLine();
  c.WriteLine("-alles, was der Held NICHT wahrnimmt und");
  c.WriteLine("-Kommentare des Programmierers (Aber das kommt eigentlich auf das gleiche raus!)");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Texte die in 'Umgebungsfarbe' geschrieben sind UND in Hochkommas stehen");
  c.WriteLine("'so wie hier' stehen für:");
  c.WriteLine();
  c.WriteLine("-betonte Worte [Schade, daß es hier keine Kursivschrift gibt!]");
  c.WaitKeys(1);
  c.WriteLine();
  // Scrolled up to row 23 by its own line end; the example fills the gap.
  c.WriteLine("Wörter die    aussehen stehen für:");
  // The gap is four blanks wide, columns 11 to 14 counted from 1, so "SO" in 12 and 13 keeps a
  // blank on either side. A change to the words before the gap moves the column. The sentence is
  // the 26th line written on this page, so the page has scrolled by now and the row does not hang
  // on the exact count. 9 and 0 bring back the page's own colours.
  Mark(l, "SO", 23, 12, 9, 0);
  // Mark has left the cursor at the start of row 24, so this makes a blank row; without it the
  // list would follow straight under the sentence.
  c.WriteLine();
  c.WriteLine("-Gegenstände oder");
  c.WriteLine("-*geheime Fähigkeiten*");
  c.WriteLine("[Beide MÜSSEN aber Wortgetreu eingegeben werden,");
  c.WriteLine("wobei Groß- und Kleinschreibung egal sind]");
  c.WaitKeys(1);
  return ControlsNoInventory;
}

// Page 3: why the game needs no inventory.
Scene ControlsNoInventory(Launcher& l) {
  auto& c = l.console;
  c.ClearScreen();
  // The page stays blank until a key is pressed; the text starts after it.
  c.WaitKeys(1);
  c.SetColour(7);
  c.WriteLine("Da ist nochwas:");
  c.WriteLine("Es gibt kein Passwort!");
  c.WriteLine("Nachdem die Drachenszene vorbei ist kannst du alle geheimen Fähigkeiten");
  c.WriteLine("und alle Gegenstände die du im Spiel erhalten kannst beliebig oft einsetzen.");
  c.WriteLine("(Is´ doch praktisch oder? Nie wieder Passwörter merken!)");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Ich erkläre das so:");
  c.WriteLine("Du hast Amnesie, einen großen Rucksack und bist ein Held!");
  c.WriteLine("Also kann es gut sein, das du alle Gegenstände bereits hast.");
  c.WriteLine("Und da du ein Held bist -oder wirst-, hast du natürlich auch Kenntnisse");
  c.WriteLine("über geheime Fähigkeiten.");
  c.WaitKeys(1);
  c.WriteLine();
  // 23 is 7, the grey of this page, plus 16 for the blinking.
  c.SetColour(23);  // blinking light grey
  c.WriteLine("   Im Klartext: erinnerst DU dich an bestimmte Dinge, dann auch dein Held!");
  // Three waits in a row, so the blinking line stands until the third key.
  c.WaitKeys(1);
  c.WaitKeys(1);
  c.WaitKeys(1);
  // A foreground below 16 also ends the blinking, which would otherwise go on through the rest of
  // the page.
  c.SetColour(14, 0);
  c.WriteLine();
  c.WriteLine("                    Ach, da wäre noch eine Kleinigkeit!!!");
  // Underlines the sentence above by sharing its indent and length; a change to one needs the same
  // change in the other.
  c.WriteLine("                    =====================================");
  c.WriteLine();
  c.WaitKeys(1);
  c.WriteLine("                                 Viel Glück!");
  c.WaitKeys(1);
  c.WriteLine("                           -Du wirst es brauchen!-");
  c.WaitKeys(1);
  return ControlsEnd;
}

// The manual's last page. It can leave its colour as it is, since TitleMenu clears the screen and
// sets its own before it writes.
Scene ControlsEnd(Launcher& l) {
  auto& c = l.console;
  c.ClearScreen();
  c.SetColour(9);
  c.WriteLine("                                   Das war´s!");
  c.WaitKeys(1);
  return TitleMenu;
}

// The second page of the cast, reached from CastScreen. It has to set its heading's colour itself,
// because CastScreen ends in the green of its list.
Scene CastSupporting(Launcher& l) {
  auto& c = l.console;
  c.ClearScreen();
  c.SetColour(15);
  c.WriteLine("IN DEN NEBENROLLEN:");
  c.WriteLine();
  c.WaitKeys(1);
  c.SetColour(4);
  c.WriteLine("Gerold Pfannenstiel als");
  c.WriteLine("ein Drache");
  c.WaitKeys(1);
  c.SetColour(15);
  c.WriteLine("Der Tod als");
  c.WriteLine("Der Tod");
  c.WaitKeys(1);
  c.SetColour(5);
  c.WriteLine("Irmtraud Wackerbarth als");
  c.WriteLine("alle Übrigen");
  c.WaitKeys(1);
  return TitleMenu;
}

}  // namespace

// Page 1 of the manual: the five commands, each in two steps; every "1>" and
// "2>" stands in column 30.
Scene ControlsScreen(Launcher& l) {
  auto& c = l.console;
  c.ClearScreen();
  c.SetColour(9);
  c.WriteLine("In der Welt von Brimholt wirst du dich auf 5 Grundbefehle einstellen müssen:");
  c.WriteLine();
  // The blanks before "1>" make up for the length of the title: this one has 20 characters and
  // takes 9 blanks, the longest, under H, has 28 and takes 1, and both put "1>" in column 30. An
  // umlaut counts as one column here, whatever it takes in the source.
  c.WriteLine("B> [B]ewegen-Befehl:         1> gib B ein");
  c.WriteLine("                             2> wähle eine Bewegungsart/-richtung aus der Liste");
  c.WriteLine();
  c.WriteLine("S> Um[S]chauen-Befehl:       1> gib S ein");
  c.WriteLine("                             2> wähle ein Objekt oder eine Person aus der Liste");
  c.WriteLine("                             (Gegenstände, die sich in deinem Rucksack befinden");
  c.WriteLine("                             kannst du hiermit nicht betrachten.)");
  c.WriteLine();
  c.WriteLine("H> Gespräch [H]alten-Befehl: 1> gib H ein");
  c.WriteLine("                             2> wähle eine Person aus der Liste");
  c.WriteLine();
  c.WriteLine("G> [G]egenstand-Befehl:      1> gib G ein");
  c.WriteLine("                             2> gib den Namen eines Gegenstands ein");
  c.WriteLine();
  c.WriteLine("I> [I]mprovisieren-Befehl:   1> gib I ein");
  c.WriteLine("                             2> gib den Namen einer geheimen Fähigkeit ein");
  c.WriteLine("                             (Hiermit kannst du auch Gegenstände in deinem");
  c.WriteLine("                             Rucksack ansehen.)");
  c.WriteLine();
  c.WaitKeys(1);
  // 21 lines stand above, and these two make 23, which leaves the cursor on row 24. One more line
  // would scroll the page and lose its heading.
  c.WriteLine("Falls du unter 'I' keine Auswahl treffen kannst, tippe 'nix' ein.");
  c.WriteLine("(Wenn du dir einen kleinen Merkzettel machst, ist das alles sehr einfach.)");
  c.WaitKeys(1);
  return ControlsLegend;
}

// Told in red, green, blue and light green: from the dinosaurs to the orcs.
Scene WorldHistory(Launcher& l) {
  auto& c = l.console;
  c.ClearScreen();
  c.SetColour(4);
  c.WriteLine("Vor etwa einer Million Jahren wurde Brimholt von Dinosauriern beherrscht.");
  c.WriteLine("Ständig brach der Boden auf und spuckte Magma und Staub.");
  c.WriteLine("Es war eine sehr gefährliche Zeit für jede Art von Leben.");
  c.WriteLine("[Das war überhaupt nicht angenehm!]");
  c.WaitKeys(1);
  // From here on a paragraph opens with its colour and a blank line, both after the key. The
  // screen is not cleared in between, so the earlier paragraphs stay in view.
  c.SetColour(2);
  c.WriteLine();
  c.WriteLine("Dieses Abenteuer spielt jedoch in der Gegenwart von Brimholt.");
  c.WaitKeys(1);
  c.SetColour(1);
  c.WriteLine();
  c.WriteLine("Inzwischen hat sich der Planet abgekühlt, und alles ist grün und blüht.");
  c.WriteLine("Aber 'glücklicherweise' haben die Brimholter schon");
  c.WriteLine("große Wälder abgeholzt.");
  c.WriteLine("[Sonst sähe es hier ja genauso aus wie in all den anderen");
  c.WriteLine("klischeehaften Fantasywelten.]");
  c.WriteLine("Alle Dinosaurier -bis auf die Drachen- wurden von den alten Brimholtern");
  c.WriteLine("schon längst zu Wurst verarbeitet.");
  c.WaitKeys(1);
  c.SetColour(10);
  c.WriteLine();
  c.WriteLine("Dafür gibt es jetzt die Orks. Die sind tausendmal aggressiver -und dümmer-");
  c.WriteLine("als es die Dinosaurier jemals waren.");
  c.WaitKeys(1);
  return TitleMenu;
}

// Three beats, each brighter than the one before.
Scene HeroStory(Launcher& l) {
  auto& c = l.console;
  c.ClearScreen();
  c.SetColour(8);
  c.WriteLine("Du kannst dich an fast nichts mehr erinnern, so als hättest du Amnesie.");
  c.WaitKeys(1);
  c.SetColour(7);
  // The dots carry on from the line above, so this beat and the next follow without a blank line
  // or a cleared screen.
  c.WriteLine("...und genau über dir kreist ein Drache.");
  c.WaitKeys(1);
  c.SetColour(15);
  c.WriteLine("...die Schreie der Leute, die an dir vorbeirennen, erinnern dich daran,");
  c.WriteLine("daß Drachen gefährlich sind.");
  c.WaitKeys(1);
  return TitleMenu;
}

// Page 1: the main roles, one key after each.
Scene CastScreen(Launcher& l) {
  auto& c = l.console;
  c.ClearScreen();
  c.SetColour(15);
  c.WriteLine("IN DEN HAUPTROLLEN:");
  c.WriteLine();
  c.WaitKeys(1);
  c.SetColour(2);
  // An entry is a screen line, not a role: a sentence too long for one line is split over several
  // entries, and none of them may outgrow the 80 columns.
  for (const std::string_view role : {
           "Ein süßer Jüngling mit Gedächtnisverlust (Der Held)",
           "Die drei Weisen",
           "Ein richtig fieser Ork",
           "Eine noch viel fiesere Orkarmee",
           "Siebenhundert Kamele (alle als Terroristen verkleidet...",
           "...um nicht aufzufallen)",
           "Dreihundert schottische Lamas (im Auftrag der berühmten Komiker Knallkopp & Co,",
           "um die siebenhundert Kamele von Quillbeck wegzulocken, und auch verkleidet...",
           "...als Terroristen)",
           "Und noch viele andere...",
           "...ach nee, die mußten alle wegen einer kollektiven Lungenentzündung absagen.",
           "(Und wir hatten uns so auf sie gefreut.)",
       }) {
    // One key for each entry, even in mid-sentence, which delays the punch line: the camels take
    // two keys, the lamas three.
    c.WriteLine(role);
    c.WaitKeys(1);
  }
  return CastSupporting;
}

}  // namespace launcher
