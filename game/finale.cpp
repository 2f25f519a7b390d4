// The victorious end: Draco flies the hero to the gorge, refuses to fight, and
// the orcs flee at the mere sight of a dragon they believe can still breathe
// fire. The village celebrates, the hero remembers his mission and is crowned
// with the game's title; then the credits and a small closing animation, and
// the program ends. Nothing is asked on the way, only keys are waited for.

#include "game/scenes.hpp"

namespace game {
namespace {

// Each scene returns its successor by name, and most successors are defined further down, so they
// are declared here, in playing order. Returning a name doesn't call it: RunScenes starts the next
// scene once this one has returned. A new scene therefore needs a declaration here and the return
// of its predecessor changed.
Scene FinaleQuarrel(Game& g);
Scene FinaleOrcsFlee(Game& g);
Scene FinaleFeast(Game& g);
Scene FinaleMission(Game& g);
Scene FinaleBanner(Game& g);
Scene CreditsFirstThanks(Game& g);
Scene CreditsMoreThanks(Game& g);
Scene CreditsLastThanks(Game& g);
Scene CreditsNoThanks(Game& g);
Scene CreditsApologies(Game& g);
Scene FinaleClosingAnimation(Game& g);

// Draco's refusal ends in black, so the quarrel starts on a black screen.
Scene FinaleQuarrel(Game& g) {
  auto& c = g.console;
  // Finale leaves black on black in force, so this must come before the first line or the text
  // would be invisible. The later calls give only a foreground and keep this background of 0.
  c.SetColour(2, 0);
  c.WriteLine("[Dein Plan war wohl doch nicht ganz so ausgereift, wie du dachtest.]");
  c.WaitKeys(1);
  // From here the colour tells the player who is speaking: 2 for the bracketed narrator, 11 for
  // the hero, 4 for Draco. No line names its speaker, so a line moved without its colour would
  // seem to come from somebody else.
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("Ja, warum denn NICHT?!");
  c.WaitKeys(1);
  c.SetColour(4);
  c.WriteLine();
  c.WriteLine("Das kann ich dir sagen: Erstens wäre da...");
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("Doch nicht DU! Ich rede mit dem GROSSEN PROGRAMMIERER!");
  c.WaitKeys(1);
  c.SetColour(4);
  c.WriteLine();
  c.WriteLine("?!?!?!?!?!");
  c.WaitKeys(1);
  c.SetColour(2);
  c.WriteLine();
  c.WriteLine("[Aha, das hast du also von Lyrad gelernt!]");
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("Lenk´ nicht ab! WAS ist an meinem Plan denn falsch?");
  c.WaitKeys(1);
  // This is the last colour change before the scene ends. The orcs' flight, the feast and the
  // start of the mission set no colour before they write, so they appear in this 2 as well.
  c.SetColour(2);
  c.WriteLine();
  c.WriteLine("[Schau dich doch einfach mal uuuuuuuuu...");
  c.WaitKeys(1);
  // The narrator breaks off on the row above and takes it all back here. The key wait between the
  // two lines makes the pause, and the 37 leading spaces push the second half to the right.
  c.WriteLine("                                     ...hoppla, ich nehme alles zurück!]");
  c.WaitKeys(1);
  // Clearing comes after the wait, or the last line would vanish before it is read. It is also
  // needed for the next scene, which starts writing at once and doesn't clear the screen itself.
  // The scenes up to the closing animation hand over in the same way.
  c.ClearScreen();
  return FinaleOrcsFlee;
}

// Row 2 fills the screen row exactly; the next line follows on row 4.
Scene FinaleOrcsFlee(Game& g) {
  auto& c = g.console;
  c.WriteLine("IHR wißt vielleicht, daß Draco gar kein Feuer mehr speien kann, ...");
  c.WaitKeys(1);
  // 33 spaces and 47 characters make exactly 80 columns. One more character would spill onto
  // another row and push everything below it down by one.
  c.WriteLine("                                 ...aber die ORKS in der Ebene wissen es NICHT!!");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Die Orks fliehen, so schnell ihre krummen Beine sie tragen!");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Die nächste halbe Stunde sitzt du mit würdevoller Miene auf Draco, der ebenso");
  c.WriteLine("würdevoll am Rand der Schlucht steht, und ihr beide seht zu, wie die Orks in");
  c.WriteLine("heller Panik davonrennen...");
  c.WaitKeys(1);
  // The next two lines are set as steps, with 22 and then 39 leading spaces and a key wait after
  // each, so the sentence is revealed piece by piece. The second step reaches column 79, which
  // leaves one column to spare.
  c.WriteLine("                      ...dann ist die Ebene völlig leer...");
  c.WaitKeys(1);
  c.WriteLine("                                       ...und ihr könnt euch nicht mehr halten:");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Ihr brecht in brüllendes Gelächter aus und fangt an, euch vor Lachen auf dem");
  c.WriteLine("Boden zu wälzen!!");
  c.WaitKeys(1);
  c.ClearScreen();
  return FinaleFeast;
}

// Runs entirely in the colour 2 it inherits and shows two blocks with a key wait after each. The
// firework and the bracketed excuse for it belong to the same block, so the joke arrives without a
// pause.
Scene FinaleFeast(Game& g) {
  auto& c = g.console;
  c.WriteLine("Später fliegst du mit Draco ins Dorf, wo ihr -nachdem du die Dörfler von");
  c.WriteLine("Dracos Gutmütigkeit überzeugt hast- mit einem Festmahl, reichlich Met");
  c.WriteLine("(das ist Honigwein) und einem prächtigen Feuerwerk gefeiert werdet.");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Peng! Buff! Hui!");
  c.WriteLine();
  c.WriteLine("[Mehr Feuerwerk ist bei einem TEXT-Adventure nun mal nicht drin!]");
  c.WaitKeys(1);
  c.ClearScreen();
  return FinaleMission;
}

// The sentence of row 4 goes on on rows 10 and 11, after an interruption.
Scene FinaleMission(Game& g) {
  auto& c = g.console;
  c.WriteLine("Als du am nächsten Morgen -im Bett einer ehemaligen Jungfrau- aufwachst,");
  c.WriteLine("weißt du auch endlich wieder, wer du bist und weshalb du hergekommen bist:");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Du solltest den Angriff einer Orkarmee auf das 'zivilisierte Brimholt'");
  c.WaitKeys(1);
  c.WriteLine();
  // The same 2 is already in force from the scene before. The interruption then goes from the
  // narrator's 2 to the hero's 11, who repeats the remark word for word in round brackets.
  c.SetColour(2);
  c.WriteLine("[Ein Widerspruch in sich!]");
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("(Ein Widerspruch in sich!)");
  c.WaitKeys(1);
  c.WriteLine();
  // Back to the narrator before the broken sentence goes on. Without this, the rest of the
  // mission, the title box and the credits would all appear in the hero's 11, since none of them
  // sets a colour before its text.
  c.SetColour(2);
  c.WriteLine("im Keim ersticken und bei der Gelegenheit gleich noch einen 'Schattenlosen");
  c.WriteLine("Stein' für den Ältesten der Magier-Universität von Brimholt mitbringen.");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("                            Damit bist du hier also fertig!");
  c.WaitKeys(1);
  c.ClearScreen();
  return FinaleBanner;
}

// The title box: rows 8 to 12, columns 27 to 52.
Scene FinaleBanner(Game& g) {
  auto& c = g.console;
  c.WriteLine("Tja, du bist hier unnötig lange geblieben...");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("                              ...und hast dich völlig verausgabt, ...");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("                                               ...aber trotzdem bist du jetzt:");
  c.WaitKeys(1);
  // These two empty lines fill rows 6 and 7, so the box starts on row 8. It is placed by counting
  // lines, not with PlaceCursor: a line added or wrapped above moves it down.
  c.WriteLine();
  c.WriteLine();
  // 26 spaces put the left edge in column 27, and each of the five rows is 26 characters wide,
  // ending in column 52. A longer title needs the borders and the rows of # widened by the same
  // amount.
  c.WriteLine("                          *------------------------*");
  c.WriteLine("                          | ###################### |");
  c.WriteLine("                          | # Der Schluchtretter # |");
  c.WriteLine("                          | ###################### |");
  c.WriteLine("                          *------------------------*");
  c.WaitKeys(1);
  c.ClearScreen();
  return CreditsFirstThanks;
}

// The five credits scenes share one pattern: text in the inherited 2, at least one key wait, a
// clear, then the next page. This page is shown in one piece and waits just once, at its end.
Scene CreditsFirstThanks(Game& g) {
  auto& c = g.console;
  c.WriteLine("Quillbeck dankt:");
  c.WriteLine();
  c.WriteLine("seinem persönlichen Gott, dem Zeichner Tokiro Hanamaze, für 'Kristallmond',");
  c.WriteLine("'Blitzklinge Zero', 'Die Wolkenritter', 'Sternfalke Ayumi' und 'Mondpiraten'");
  c.WriteLine("und für alles, was da noch kommen mag,");
  c.WriteLine();
  c.WriteLine("der Firma Kagurabashi-Video dafür, daß sie ihre Animes mit Untertiteln bringt,");
  c.WriteLine();
  c.WriteLine("der Gründungsredaktion des 'Animexpreß' für ihre ersten beiden Sonderhefte,");
  c.WriteLine("ihren Sammelband und alles andere,");
  c.WriteLine();
  c.WriteLine("dem Sender Kanal Siebeneinhalb (dem alten, nicht dem 'neuen'!) für");
  c.WriteLine("die Ausstrahlung von 'Funkenflug Mirai' und 'Die Katzen von Shirohama',");
  c.WriteLine();
  c.WriteLine("dem Bergland-Fernsehen für die deutsche Erstausstrahlung von");
  c.WriteLine("'Drachenreiterin Yuzuha'.");
  c.WriteLine();
  c.WaitKeys(1);
  c.ClearScreen();
  return CreditsMoreThanks;
}

// The longest page, with 23 rows written before the last wait. The waits in between only pause the
// list and clear nothing, so the rows add up and the whole page has to fit on one screen.
Scene CreditsMoreThanks(Game& g) {
  auto& c = g.console;
  c.WriteLine("Quillbeck dankt außerdem:");
  c.WriteLine();
  c.WriteLine("dem Sender TeleMagnet -trotz allem- für die Ausstrahlung folgender Animeserien:");
  c.WriteLine("Hoshikaze Rangers Juuni");
  c.WriteLine("(aka 'Die Sternenwind-Ritter'),");
  c.WriteLine("Kaminari Purin,");
  c.WriteLine("Umihana Rhapsodie");
  c.WriteLine("(aka 'Das Lied der Meeresblume'),");
  c.WriteLine("Robo Taisho Gekkomaru,");
  c.WriteLine("Shippo Tantei Kuroneko");
  c.WriteLine("(aka 'Detektiv Fuchsschwanz'),");
  c.WriteLine("Mahou Gakuen Rinrinka,");
  c.WaitKeys(1);
  // The gasp for breath interrupts the list between two waits and takes row 13. The titles go on
  // directly below it.
  c.WriteLine("[Hechel... schnauf... Moment, ich muß erst mal Luft holen...]");
  c.WaitKeys(1);
  c.WriteLine("Tenkuu no Kishidan Hayate");
  c.WriteLine("(aka 'Die Ritter des Himmels'),");
  c.WriteLine("Nekomimi Bouenkyou,");
  c.WriteLine("Ginga Bouken Tamagoyaki,");
  c.WriteLine("Kaze no Shoujo Mimiko,");
  c.WriteLine("Super Onigiri Sentai &");
  c.WriteLine("Super Onigiri Sentai Turbo,");
  c.WriteLine();
  c.WaitKeys(1);
  c.WriteLine("nicht zu vergessen die TeleMagnet-Specials zu 'Funkenflug Mirai'.");
  c.WriteLine();
  c.WaitKeys(1);
  c.ClearScreen();
  return CreditsLastThanks;
}

// Row 14 quotes Death's first sentence.
Scene CreditsLastThanks(Game& g) {
  auto& c = g.console;
  c.WriteLine("Quillbeck dankt zuletzt noch:");
  c.WriteLine();
  c.WriteLine("seinem Wecker 'Klingelfritz' dafür, daß er ihn immer an diese Serien erinnert");
  c.WriteLine("hat [vorausgesetzt, er war gestellt],");
  c.WriteLine();
  c.WriteLine("Herrn Albrecht Wendelstein vom Gymnasium am Krähenberg dafür, daß er ihm die");
  c.WriteLine("Programmiersprache C++ beigebracht hat");
  c.WriteLine("[Das macht ihn für dieses Spiel doch ziemlich wichtig, oder?],");
  c.WriteLine();
  c.WriteLine("Henrike Plummsen für ihre unendliche Geduld,");
  c.WriteLine();
  c.WriteLine("Bodo Kranichfeld für 'Zettelwerk' und 'Pixelpinsel',");
  c.WriteLine();
  // The quoted sentence is a copy of kIntroduction in death.cpp, not a reference to it. If the
  // wording changes there, it has to be changed here too.
  c.WriteLine("Malte Sonnberg für den Satz 'Ich bin der Tod und komme, dich zu holen!',");
  c.WriteLine();
  c.WriteLine("allen, deren Rechte er verletzt hat, -schon im voraus- dafür, daß sie ihn");
  c.WriteLine("nicht verklagen oder ihm keine Meuchelmörder auf den Hals hetzen,");
  c.WriteLine();
  c.WriteLine("allen, die ihn bei seinem nächsten Spiel unterstützen werden, und seinen");
  c.WriteLine("mutigsten -wenn auch manchmal etwas faulen- Testern.");
  c.WriteLine();
  c.WaitKeys(1);
  // The player is thanked last, on row 22 below the full page, and only after a key. The wait
  // before this line keeps it back as an afterthought.
  c.WriteLine("Ach ja, und natürlich DIR, lieber Spieler!");
  c.WaitKeys(1);
  c.ClearScreen();
  return CreditsNoThanks;
}

// The camels and llamas are the ones who left the cast for the competition.
Scene CreditsNoThanks(Game& g) {
  auto& c = g.console;
  c.WriteLine("Quillbeck dankt NICHT:");
  c.WriteLine();
  c.WriteLine("Gerold Knöterich für 'Rechenknecht', 'Klickwerk Pro', 'Büromeister 7' und für");
  c.WriteLine("vieles mehr,");
  c.WriteLine();
  c.WriteLine("Glanzbild-Video und dem Sender TeleMagnet, weil sie unzählige Animes");
  c.WriteLine("SO SCHLECHT SYNCHRONISIERT HABEN, DASS ES WEHTUT");
  c.WriteLine("(Leute, es gibt Untertitel!),");
  c.WriteLine();
  c.WriteLine("den 700 treulosen Kamelen, die jetzt für die Konkurrenz arbeiten [Grrrrr!],");
  c.WriteLine();
  c.WriteLine("und den 300 skrupellosen Lamas [Ich hoffe, ihr seid stolz auf euch!].");
  // Four empty lines follow the text, so the cursor rests on row 17 instead of row 13 when the key
  // wait begins.
  c.WriteLine();
  c.WriteLine();
  c.WriteLine();
  c.WriteLine();
  c.WaitKeys(1);
  c.ClearScreen();
  return CreditsApologies;
}

// Last page of the credits. Its closing clear matters most, because the animation places its text
// by row and column and would otherwise draw over these lines.
Scene CreditsApologies(Game& g) {
  auto& c = g.console;
  c.WriteLine("Quillbeck entschuldigt sich bei:");
  c.WriteLine();
  c.WriteLine("allen, die gerne Käsetoast essen,");
  c.WriteLine();
  c.WriteLine("dem Eichhörnchen aus dem Wald vor Lyrads Hütte");
  c.WriteLine("[Es ist immer noch in psychologischer Behandlung.],");
  c.WriteLine();
  c.WriteLine("allen Orks und Orksympathisanten");
  c.WriteLine("(im nächsten Teil werden keine Orks gequält, verspottet, beleidigt oder");
  c.WriteLine("getötet [Großes Ehrenwort! {Höchstens ein bißchen...}]),");
  c.WriteLine();
  c.WriteLine("allen, die in diesem Spiel oder beim Spielen psychisch oder physisch gequält");
  c.WriteLine("wurden");
  c.WriteLine("[Tut mir wirklich leid, aber ihr seid selber schuld!].");
  c.WaitKeys(1);
  c.ClearScreen();
  return FinaleClosingAnimation;
}

// The sentence on row 6 stops before its last word, which appears seven rows
// lower and then turns into the word Ende with an underline.
Scene FinaleClosingAnimation(Game& g) {
  auto& c = g.console;
  // Row comes first, then column. The sentence is 64 characters long and so covers columns 8 to
  // 71. It still has the inherited colour 2, as the first colour change comes after it.
  c.PlaceCursor(6, 8);
  c.WriteLine("Ich hoffe, das Spiel hat euch gefallen, aber jetzt ist es leider");
  c.SetColour(10, 0);
  c.PlaceCursor(13, 35);
  c.WriteLine("zuende");
  c.WaitKeys(1);
  c.SetColour(2, 0);
  // Writes over the old word from its first column: two spaces erase "zu" in columns 35 and 36,
  // and E replaces the small e in column 37. The untouched "nde" in columns 38 to 40 completes
  // "Ende" and keeps its colour 10. Without the two leading spaces, the "zu" would stay.
  c.PlaceCursor(13, 35);
  c.WriteLine("  E");
  // Column 37 is where the E stands, so the four signs lie exactly under the four letters, in
  // columns 37 to 40.
  c.PlaceCursor(14, 37);
  c.WriteLine("====");
  c.WaitKeys(1);
  // The underline is drawn again in the same cells, first in colour 1 and then in 7, with a key
  // press between the steps. Only the colour changes; the word above is not touched.
  c.SetColour(1, 0);
  c.PlaceCursor(14, 37);
  c.WriteLine("====");
  c.WaitKeys(1);
  c.SetColour(7, 0);
  c.PlaceCursor(14, 37);
  c.WriteLine("====");
  c.WaitKeys(1);
  // A new colour affects only what is written afterwards, so the finished picture keeps its
  // colours. GameEnd sets the same black on black before it ends the program.
  c.SetColour(0, 0);
  // The last picture stays while the game waits for the last key.
  c.WaitKeys(1);
  return GameEnd;
}

}  // namespace

// The landing at the gorge, entered in Draco's red: he will not fight.
Scene Finale(Game& g) {
  auto& c = g.console;
  // Clears whatever screen led here, still in the colours in force on entry. The scene sets its
  // own colours only afterwards.
  c.ClearScreen();
  c.SetColour(2, 0);
  c.WriteLine("Mit Draco landest du am Rand der Schlucht. Von hier oben siehst du, daß die");
  c.WriteLine("Orks noch immer auf die Klippen zustürmen.");
  // Draco speaks from here on. The colour already changes before the key wait, whereas the quarrel
  // scene waits first and then switches.
  c.SetColour(4);
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Du glaubst doch wohl nicht im Ernst, daß ICH gegen diese Orks kämpfe?!");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Meine Drachenmami hat mich doch nicht großgezogen, damit mich ein paar");
  c.WriteLine("stinkende Orks in kleine Stücke hacken!");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Ja, wenn ich noch FEUER SPEIEN könnte...");
  c.WriteLine("Aber nein: Da mußte ja unbedingt so ein Möchtegern-Held sein magisches");
  c.WriteLine("Dingsbums an mir ausprobieren, und jetzt ist mein dritter Rachen zugeschwollen!");
  c.WaitKeys(1);
  c.WriteLine();
  // 20 is Draco's 4 plus 16, the same step that makes the blinking 27 of the mountain's sky out of
  // cyan 11. Only this one threat is written in it.
  c.SetColour(20);
  c.WriteLine("     -Wehe dir, wenn ich deswegen keine kleinen Dracos mehr zeugen kann!-");
  c.WaitKeys(1);
  // Must come before the clear, so that the screen is wiped in black. It also ends the 20 of the
  // last line, and the quarrel has to set a visible colour before it writes.
  c.SetColour(0, 0);
  c.ClearScreen();
  return FinaleQuarrel;
}

}  // namespace game
