// Drives the game through every answer worth trying at every prompt it can
// reach, and checks what must hold on every path.
#include <gtest/gtest.h>

#include <string>

#include "explorer.hpp"
#include "game/scenes.hpp"

namespace game {
namespace {

struct NamedScene {
  const char* name;
  Scene scene;
};

const std::vector<NamedScene>& SceneIndex() {
  static const std::vector<NamedScene> index = {
      {"DragonAttack", DragonAttack},
      {"FireballDeath", FireballDeath},
      {"DeathSpeech", DeathSpeech},
      {"DeathOffer", DeathOffer},
      {"DeathPleading", DeathPleading},
      {"Resurrection", Resurrection},
      {"CowardExit", CowardExit},
      {"GameEnd", GameEnd},
      {"Meadow", Meadow},
      {"MeadowKraftschlag", MeadowKraftschlag},
      {"Pub", Pub},
      {"BarkeeperDeath", BarkeeperDeath},
      {"HutOutside", HutOutside},
      {"LyradRoom", LyradRoom},
      {"HutDoorPunch", HutDoorPunch},
      {"Village", Village},
      {"AdakanWelcome", AdakanWelcome},
      {"AdakanHut", AdakanHut},
      {"MountainFoot", MountainFoot},
      {"VillageKraftschlag", VillageKraftschlag},
      {"GorgeFirstVisitQuestion", GorgeFirstVisitQuestion},
      {"Gorge", Gorge},
      {"OrcAmbush", OrcAmbush},
      {"TeleportEscape", TeleportEscape},
      {"OrcDefeated", OrcDefeated},
      {"BerserkFallDeath", BerserkFallDeath},
      {"BlackMountain", BlackMountain},
      {"BackpackFear", BackpackFear},
      {"GlideLanding", GlideLanding},
      {"MountainKraftschlag", MountainKraftschlag},
      {"ImprovisePrompt", ImprovisePrompt},
      {"MapDisplay", MapDisplay},
      {"KraftschlagDispatch", KraftschlagDispatch},
      {"WarpRoom", WarpRoom},
      {"WarpLegend", WarpLegend},
      {"ReturnToLocation", ReturnToLocation},
      {"NotHelpful", NotHelpful},
      {"Finale", Finale},
  };
  return index;
}

class Exploring : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    exploration_ = new testing::Exploration(
        testing::Explore({.answers = testing::AnswersWorthTrying(), .max_prompts = 5000}));
  }
  static void TearDownTestSuite() { delete exploration_; }
  static testing::Exploration* exploration_;
};

testing::Exploration* Exploring::exploration_ = nullptr;

TEST_F(Exploring, ReachesEverySceneOfTheIndex) {
  RecordProperty("paths_played", static_cast<int>(exploration_->runs));
  RecordProperty("prompts_explored", static_cast<int>(exploration_->prompts));
  RecordProperty("scenes_entered", static_cast<int>(exploration_->scenes.size()));
  for (const auto& [name, scene] : SceneIndex()) {
    EXPECT_TRUE(exploration_->scenes.count(scene.run)) << name << " was never reached";
  }
}

TEST_F(Exploring, NeverWrapsALineStopsFatallyOrEndsOutsideGameEnd) {
  EXPECT_LT(exploration_->prompts, 5000u) << "the exploration did not finish";
  const std::size_t shown = std::min<std::size_t>(exploration_->faults.size(), 20);
  for (std::size_t i = 0; i < shown; ++i) ADD_FAILURE() << exploration_->faults[i];
  EXPECT_TRUE(exploration_->faults.empty()) << exploration_->faults.size() << " faults";
}

}  // namespace
}  // namespace game
