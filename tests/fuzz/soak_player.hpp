#pragma once
// A tireless player for long runs: seeded pseudo-random keys, mostly the
// answers the game takes (menu letters, digits, item names, yes and no) typed
// with slips and corrections, and any key at a key wait. It notes how deep the
// stack stands at every key it gives.

#include <cstdint>
#include <random>
#include <set>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "game/engine.hpp"
#include "tests/support/answering_player.hpp"

namespace fuzz {

class SoakPlayer : public support::AnsweringPlayer, public game::SceneObserver {
 public:
  // After `key_limit` keys the keyboard ends the program as at the end of input.
  SoakPlayer(std::uint32_t seed, std::uint64_t key_limit);

  console::Key ReadKey(const console::Read& read) override;

  void OnScene(const game::Game&, game::Scene scene) override {
    last_scene_ = scene;
    scenes_.insert(scene.run);
  }

  std::uint64_t keys() const { return keys_; }
  game::Scene last_scene() const { return last_scene_; }
  std::size_t scenes_entered() const { return scenes_.size(); }  // distinct scenes
  // The lowest stack address seen in ReadKey (the stack grows downwards).
  std::uintptr_t deepest_stack() const { return deepest_stack_; }
  void ForgetDeepestStack() { deepest_stack_ = UINTPTR_MAX; }

 private:
  bool OneIn(unsigned n) { return std::uniform_int_distribution<unsigned>(1, n)(random_) == 1; }
  template <typename T, std::size_t N>
  const T& Pick(const T (&choices)[N]) {
    return choices[std::uniform_int_distribution<std::size_t>(0, N - 1)(random_)];
  }
  void Answer(std::vector<console::Key>& keys) override;
  void PressAtWait(console::ReadKind kind, std::vector<console::Key>& keys) override;
  console::Key AnyKey();
  console::Key EditingKey();

  std::mt19937 random_;
  std::uint64_t key_limit_;
  std::uint64_t keys_ = 0;
  game::Scene last_scene_;
  std::set<game::Scene::Fn> scenes_;
  std::uintptr_t deepest_stack_ = UINTPTR_MAX;
};

}  // namespace fuzz
