// Whole games from the program start to the end, the short way and the long
// way, as a player who knows the names plays them.
#include <gtest/gtest.h>

#include <algorithm>

#include "explorer.hpp"
#include "game/scenes.hpp"

namespace game {
namespace {

using testing::PlayPath;

// The scenes of `milestones` are entered in this order (others may come between).
bool InOrder(const std::vector<Scene>& scenes, const std::vector<Scene>& milestones) {
  auto at = scenes.begin();
  for (const Scene m : milestones) {
    at = std::find(at, scenes.end(), m);
    if (at == scenes.end()) return false;
  }
  return true;
}

TEST(Journey, TheShortWayFromThePubToTheGorge) {
  const auto play = PlayPath({
      "b", "2", "g",   // run with the crowd, the repellent: into the pub
      "B", "S",        // out to the meadow
      "G", "S-Stein",  // the stone calls Draco
      "I", "J", "E",   // stand still, accept his offer, fly to the gorge
  });
  EXPECT_TRUE(play.faults.empty()) << play.faults.front();
  EXPECT_TRUE(play.ended_in_game_end);
  EXPECT_TRUE(InOrder(play.scenes, {DragonAttack, Pub, Meadow, DracoSummons, Finale, GameEnd}));
}

TEST(Journey, TheLongWayOfATypicalGame) {
  const auto play = PlayPath({
      "b", "2",           "g",                                // the opening, into the pub
      "B", "N",                                               // north to the village
      "H", "J",                                               // the boy gives the map
      "B", "H",           "H",           "H",      "B",       // Adakan wants a hard stone
      "B", "S",           "B",           "S",      "B", "O",  // by the pub and the meadow to
                                                              // Lyrad's hut
      "B", "N",           "J",                                // the gorge, for the first time
      "S", "3",           "Ja",                               // the granite
      "B", "S",           "B",           "S",      "B", "W", "B", "N",  // back to the village
      "B", "H",           "G",           "Granit", "B",  // Adakan teaches the power punch
      "B", "S",           "B",           "S",      "B", "O", "B", "N",  // to the gorge again
      "N", "I",           "Kraftschlag",                      // not the first visit: the orc
      "B", "S",           "B",           "S",      "B", "W",  // back to the pub
      "G", "Orkenbräu",                                       // the sage's key for the beer
      "B", "S",           "B",           "O",                 // to Lyrad's hut
      "G", "L-Schlüssel",                                     // the door opens
      "H", "L",           "1",                                // Lyrad brings back the teleport
      "I", "Teleport",    "F",                                // warp to the black mountain
      "S", "1",                                               // the shadowless stone
      "I", "Teleport",    "A",                                // warp to the meadow
      "G", "S-Stein",     "I",           "J",      "E",       // Draco and the flight to the gorge
  });
  EXPECT_TRUE(play.faults.empty()) << play.faults.front();
  EXPECT_TRUE(play.ended_in_game_end);
  EXPECT_TRUE(InOrder(
      play.scenes,
      {DragonAttack, Pub,       Village,       AdakanHut,   HutOutside, GorgeFirstVisitQuestion,
       Gorge,        AdakanHut, OrcAmbush,     OrcDefeated, Pub,        PubKeyGift,
       LyradRoom,    WarpRoom,  BlackMountain, WarpRoom,    Meadow,     DracoSummons,
       Finale,       GameEnd}));
}

}  // namespace
}  // namespace game
