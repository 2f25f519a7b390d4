#pragma once
// Plays the real game in-process on a scripted keyboard: the screens at every
// key wait and ask, and the scenes in the order they were entered.

#include <string>
#include <string_view>
#include <vector>

#include "console/testing/harness.hpp"
#include "game/engine.hpp"

namespace game::testing {

using console::testing::Attr;

struct SceneVisit {
  Scene scene;
  char LocationCode;         // as the scene was entered
  std::size_t reads_before;  // blocking reads before the scene was entered
};

struct GameRun : console::testing::ProgramRun {
  std::vector<SceneVisit> scenes;

  bool Visited(Scene scene) const;
  // How often a scene was entered.
  std::size_t Visits(Scene scene) const;
  // The code in force when the scene was entered the n-th time (from 0).
  char CodeAt(Scene scene, std::size_t n = 0) const;
  // The first key wait after the n-th entry of a scene: "the screen of that scene".
  const console::testing::Frame& FirstWaitIn(Scene scene, std::size_t n = 0) const;
  // The first ask after the n-th entry of a scene.
  const console::testing::Frame& FirstAskIn(Scene scene, std::size_t n = 0) const;
  // The screen at the first read after the n-th answer (from 0).
  const console::testing::Frame& ReadAfterAnswer(std::size_t n) const;
  // Key presses that the program waited for (WaitKeys) from the n-th entry of
  // a scene to the end of the run.
  std::size_t KeyWaitsFrom(Scene scene, std::size_t n = 0) const;
};

// Fails the test for every line that needed a second row; `context` names the
// run in the message.
void ExpectEveryLineOnOneRow(const GameRun& run, const std::string& context = {});

// `n` presses of a key at key waits; 'k' answers no menu of the game.
inline std::string Keys(std::size_t n) {
  return std::string(n, 'k');
}

// Plays the game from its start with the keys of `script` (see
// console/testing/script.hpp); the run ends when the game ends or the keys run out.
GameRun PlayGame(std::string_view script);

// Plays from a given scene with a given location code, as if the hero had
// just got there.
GameRun PlayFrom(Scene first, char LocationCode, std::string_view script);

}  // namespace game::testing
