#pragma once
// Walks the game through many answers at every prompt it reaches: each path
// is replayed from the program start, key waits get a key, asks get the next
// answer of the path, and new places in the game are explored further.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/engine.hpp"

namespace game::testing {

struct Exploration {
  std::set<Scene::Fn> scenes;       // every scene entered on any path
  std::vector<std::string> faults;  // what went wrong, with the path that shows it
  std::size_t runs = 0;
  std::size_t prompts = 0;  // distinct (scene, location code) prompts explored
};

struct ExploreOptions {
  std::vector<std::string> answers;  // tried at every prompt
  std::size_t max_prompts = 2000;
};

Exploration Explore(const ExploreOptions& options);

// One path of answers played from the program start, key waits fed with a key.
struct PathPlay {
  std::vector<Scene> scenes;  // in the order they were entered
  std::vector<std::string> faults;
  bool ended_in_game_end = false;
  bool stopped_at_prompt = false;  // the answers ran out at an ask
  std::size_t key_waits = 0;
};
PathPlay PlayPath(const std::vector<std::string>& answers);

// Every answer that some prompt of the game takes, and a few it refuses.
std::vector<std::string> AnswersWorthTrying();

}  // namespace game::testing
