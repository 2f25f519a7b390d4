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

// Every scene that game/scenes.hpp declares, from its one list: a scene added
// there must be reached, with no word needed here.
constexpr NamedScene kSceneIndex[] = {
#define GAME_NAMED_SCENE(name) {#name, name},
    GAME_SHARED_SCENES(GAME_NAMED_SCENE)
#undef GAME_NAMED_SCENE
};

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
  for (const auto& [name, scene] : kSceneIndex) {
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
