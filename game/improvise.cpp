// The improvise command: whatever the hero carries or knows, typed by name.
// Also the map, the power punch's target at each place, and the warp room.

#include "game/items.hpp"
#include "game/scenes.hpp"

namespace game {
namespace {

// On the black mountain the hero does not dare to rummage in his backpack.
bool OnTheMountain(const Game& g) {
  return g.LocationCode == 'F';
}

// An item that one look describes, in the colour of the place.
Scene Describe(Game& g, std::string_view description) {
  if (OnTheMountain(g)) return BackpackFear;
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine(description);
  c.WaitKeys(1);
  return ReturnToLocation;
}

Scene GraniteLook(Game& g) {
  return Describe(g, "Ein faustgroßes Stück Granit mit einer schönen Maserung.");
}

Scene OrcBeerLook(Game& g) {
  if (OnTheMountain(g)) return BackpackFear;
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Du nimmst einen kräftigen Schluck aus dem Fäßchen.");
  c.WaitKeys(1);
  c.WriteLine("              Beim Geschmack von Orkenbräu haut es dich fast aus den Latschen!");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("            (Das schmeckt ja fast so übel wie ORKURIN...)");
  c.WaitKeys(1);
  return ReturnToLocation;
}

Scene KeyLook(Game& g) {
  return Describe(g, "Der Schlüssel zu Lyrads Hütte.");
}

Scene StoneLook(Game& g) {
  return Describe(g, "Egal wie du ihn ins Licht hälst, er will einfach keinen Schatten werfen!");
}

// The six places, as the map and the warp room's legend name them.
void PlaceLegend(console::Console& c) {
  c.WriteLine();
  c.WriteLine("A> die grüne Wiese");
  c.WriteLine();
  c.WriteLine("B> die Kneipe");
  c.WriteLine();
  c.WriteLine("C> Lyrads Hütte");
  c.WriteLine();
  c.WriteLine("D> das kleine Dorf");
  c.WriteLine();
  c.WriteLine("E> die Schlucht");
  c.WriteLine();
  c.WriteLine("F> der schwarze Berg");
}

}  // namespace

// Shown in the colour of the place whose main screen called it.
Scene ImprovisePrompt(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Welche geheime Fähigkeit/welchen Gegenstand willst du einsetzen/ansehen?");
  c.WriteLine();
  return Choose(c.AskLine(),
                {
                    {items::kNix, ReturnToLocation},
                    {items::kKarte, MapDisplay},
                    {items::kGranit, GraniteLook},
                    {items::kOrkenbraeu, OrcBeerLook},
                    {items::kLSchluessel, KeyLook},
                    {items::kSStein, StoneLook},
                    {items::kKraftschlag, KraftschlagDispatch},
                    {items::kTeleport, WarpRoom},
                },
                ImprovisePrompt);
}

// The boy's hand-drawn map, yellow on light grey, with its legend below.
Scene MapDisplay(Game& g) {
  if (OnTheMountain(g)) return BackpackFear;
  auto& c = g.console;
  c.SetColour(14, 7);
  c.ClearScreen();
  c.SetColour(14, 7);
  c.WriteLine();
  c.WriteLine("                                     *F");
  c.WriteLine();
  c.WriteLine("                                 *D      *E");
  c.WriteLine("                                     ??");
  c.WriteLine("                                 *B      *C");
  c.WriteLine();
  c.WriteLine("                                     *A");
  c.WaitKeys(1);
  c.WriteLine("************");
  c.WriteLine("* Legende: *");
  c.WriteLine("************");
  PlaceLegend(c);
  c.WaitKeys(1);
  // The place's main screen clears before it sets its colours: back to black.
  c.SetColour(0, 0);
  return ReturnToLocation;
}

Scene KraftschlagDispatch(Game& g) {
  switch (g.LocationCode) {
    case 'A':
      return MeadowKraftschlag;
    case 'B':
      return BarkeeperDeath;
    case 'C':
      return HutDoorPunch;
    case 'D':
      return VillageKraftschlag;
    case 'E':
      return BerserkFallDeath;
    case 'F':
      return MountainKraftschlag;
  }
  // Only the six main screens lead here, each after setting its code.
  return ReturnToLocation;
}

// Light blue on magenta. The colours stay when the hero jumps on, so the
// first screen after a warp shows on a magenta field.
Scene WarpRoom(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.SetColour(9, 13);
  c.ClearScreen();
  c.SetColour(9, 13);
  c.WriteLine("Du befindest dich nun im Warpraum.");
  c.WaitKeys(1);
  c.ClearScreen();
  c.SetColour(9, 13);
  c.WriteLine("Wohin willst du teleportieren?");
  c.WriteLine();
  c.WriteLine("[tippe L für die Legende]");
  c.WriteLine();
  return Choose(c.AskLine(),
                {
                    {Letter('A'), Meadow},
                    {Letter('B'), Pub},
                    {Letter('C'), LyradRoom},  // inside the hut, not at its door
                    {Letter('D'), Village},
                    {Letter('E'), Gorge},  // straight to the gorge, no question, no orc
                    {Letter('F'), BlackMountain},
                    {Letter('L'), WarpLegend},
                },
                WarpRoom);
}

Scene WarpLegend(Game& g) {
  auto& c = g.console;
  c.ClearScreen();
  c.WriteLine("Legende:");
  c.WriteLine("========");
  PlaceLegend(c);
  c.WaitKeys(1);
  return WarpRoom;
}

}  // namespace game
