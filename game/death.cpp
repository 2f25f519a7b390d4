// Death and return: every death ends at Death's offer. Yes sends the
// hero back into the dragon attack with the location code unchanged, no ends
// the program, maybe makes Death plead as often as the player likes. GameEnd is
// the program's only end.

#include "game/scenes.hpp"

namespace game {
namespace {

Scene DeathPleadingAgain(Game& g);
Scene DeathPleadingBelow(Game& g);
Scene DeathPleadingQuestion(Game& g);

constexpr std::string_view kIntroduction = "Ich bin der Tod und komme, dich zu holen!";
constexpr std::string_view kNotHard = "Aber ich will mal nicht so sein:";
constexpr std::string_view kBargain = "Ich bekomme -sagen wir mal:- dein Gedächtnis und...";
constexpr std::string_view kMeadow =
    "                            ...dafür bringe ich dich wieder auf die grüne Wiese!";
constexpr std::string_view kUnimpressed = "(Wow, die grüne Wiese...)";
constexpr std::string_view kYawn = "                            (Gäääähn!)";
constexpr std::string_view kPleading = "Och komm schon! Ich sag auch ganz lieb bitte, bitte!";

// The answers to "Einverstanden?". Yes has no capitalised form: "Ja" and "Ja!"
// are refused.
constexpr Spellings kYes{"J", "j", "ja", "JA", "ja!", "JA!"};
constexpr Spellings kNo{"N", "n", "nein", "Nein", "NEIN", "nein!", "Nein!", "NEIN!"};
constexpr Spellings kMaybe{"V",
                           "v",
                           "vielleicht",
                           "Vielleicht",
                           "VIELLEICHT",
                           "vielleicht...",
                           "Vielleicht...",
                           "VIELLEICHT..."};

// The question and its three choices, from colour 15 on.
void AskAgreed(Game& g) {
  auto& c = g.console;
  c.WriteLine("Einverstanden?");
  c.WriteLine();
  c.SetColour(11);
  c.WriteLine("J> Ja!");
  c.WriteLine("N> Nein!");
  c.WriteLine("V> Vielleicht...");
  c.WriteLine();
}

// After an unaccepted answer during the pleading: afresh on a cleared screen.
Scene DeathPleadingAgain(Game& g) {
  g.console.ClearScreen();
  return DeathPleadingBelow;
}

// After a maybe it continues below the answer, without a key.
Scene DeathPleadingBelow(Game& g) {
  auto& c = g.console;
  c.SetColour(15);
  c.WriteLine(kPleading);
  c.WriteLine();
  return DeathPleadingQuestion;
}

// In 15 on 0.
Scene DeathPleadingQuestion(Game& g) {
  auto& c = g.console;
  AskAgreed(g);
  const std::string answer = c.AskLine();
  c.WriteLine();
  c.WriteLine();
  return Choose(answer,
                {
                    {kYes, Resurrection},
                    {kNo, CowardExit},
                    {kMaybe, DeathPleadingBelow},
                },
                /*otherwise=*/DeathPleadingAgain);
}

}  // namespace

Scene DeathSpeech(Game& g) {
  auto& c = g.console;
  c.SetColour(0, 0);
  c.ClearScreen();
  c.SetColour(15, 0);
  c.WriteLine(kIntroduction);
  c.WaitKeys(1);
  c.WriteLine(kNotHard);
  c.WriteLine();
  c.WriteLine(kBargain);
  c.WriteLine();
  c.WriteLine(kMeadow);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine(kUnimpressed);
  c.WaitKeys(1);
  c.WriteLine(kYawn);
  c.WaitKeys(1);
  return DeathOffer;
}

// The whole speech again at once, with the question; the answer row is row 16.
Scene DeathOffer(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(15);
  c.WriteLine(kIntroduction);
  c.WriteLine(kNotHard);
  c.WriteLine();
  c.WriteLine(kBargain);
  c.WriteLine();
  c.WriteLine(kMeadow);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine(kUnimpressed);
  c.WriteLine(kYawn);
  c.SetColour(15);
  AskAgreed(g);
  return Choose(c.AskLine(),
                {
                    {kYes, Resurrection},
                    {kNo, CowardExit},
                    {kMaybe, DeathPleading},
                },
                /*otherwise=*/DeathOffer);
}

// The first maybe: a cleared screen and a key after the pleading line.
Scene DeathPleading(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(15);
  c.WriteLine(kPleading);
  c.WaitKeys(1);
  c.WriteLine();
  return DeathPleadingQuestion;
}

// Back on the meadow, with the code of the place of death unchanged.
Scene Resurrection(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(10, 0);
  c.WriteLine("Du stehst wieder auf der grünen Wiese, zwischen vielen Leuten,");
  c.WriteLine("die Zeter und Mordio schreien!");
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("(Der Tod hat anscheinend auch noch Macht über die Zeit...)");
  c.WaitKeys(1);
  c.SetColour(15);
  c.WriteLine();
  c.WriteLine("Na klar! Wie hätte ich dich denn sonst wieder zum Leben erwecken sollen?");
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("Äh... du bist ja immer noch da?");
  c.WaitKeys(1);
  c.SetColour(15);
  c.WriteLine();
  c.WriteLine("Ja. Ich hab nämlich noch was    +*#VERGESSEN#*+ !");
  c.WaitKeys(1);
  c.SetColour(11);
  c.WriteLine();
  c.WriteLine("Guck mal, da ist ja schon wieder dieser Dra...");
  c.WaitKeys(1);
  c.SetColour(15);
  c.WriteLine();
  c.WriteLine("                                    *ZOSCH*");
  c.WaitKeys(1);
  c.ClearScreen();
  c.SetColour(11);
  c.WriteLine("(Schon wieder? Wieso schon wieder? Und was mache ich hier überhaupt?)");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Huch, ein Drache! Nichts wie weg hier!");
  c.WaitKeys(1);
  return DragonAttack;
}

// In 11 on 0: the hero refused, so Death scolds him and the game ends.
Scene CowardExit(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(4, 0);
  c.WriteLine("Du elender Feigling! Du gehst jetzt sofort zurück und rettest diese");
  c.WriteLine("Bauerntölpel vor ihrem sicheren Untergang!");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("                           (`´) Und zwar ein bißchen plötzlich!");
  c.WaitKeys(1);
  return GameEnd;
}

// The program's only end: the last screen stays, exit status 0.
Scene GameEnd(Game& g) {
  auto& c = g.console;
  c.SetColour(0, 0);
  c.EndProgram();
}

}  // namespace game
