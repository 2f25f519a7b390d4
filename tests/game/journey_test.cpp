// Whole games from the program start to the end, the short way and the long
// way, as a player who knows the names plays them.
#include <gtest/gtest.h>

#include <algorithm>

#include "explorer.hpp"
#include "game/scenes.hpp"
#include "tests/support/long_way_answers.hpp"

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
  const auto play = PlayPath(testing::ShortWay());
  EXPECT_TRUE(play.faults.empty()) << play.faults.front();
  EXPECT_TRUE(play.ended_in_game_end);
  EXPECT_TRUE(InOrder(play.scenes, {DragonAttack, Pub, Meadow, DracoSummons, Finale, GameEnd}));
}

TEST(Journey, TheLongWayOfATypicalGame) {
  const auto play = PlayPath(testing::LongWayAnswers());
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
