#include "game_run.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace game::testing {
namespace {

// The reads are counted live: the program run fills them in only at its end.
class SceneRecorder : public SceneObserver, public console::ConsoleListener {
 public:
  explicit SceneRecorder(GameRun& run) : run_(run) {}
  void OnScene(const Game& game, Scene scene) override {
    run_.scenes.push_back({scene, game.LocationCode, reads_});
  }
  void OnRead(const console::Read&) override { ++reads_; }

 private:
  GameRun& run_;
  std::size_t reads_ = 0;
};

GameRun Run(const std::function<void(console::Console&, SceneRecorder&)>& program,
            std::string_view script) {
  GameRun run;
  SceneRecorder recorder(run);
  static_cast<console::testing::ProgramRun&>(run) = console::testing::RunScripted(
      [&](console::Console& c) { program(c, recorder); }, script,
      {.terminal = false, .module = std::string(game::kModule), .extra_listener = &recorder});
  return run;
}

}  // namespace

GameRun PlayGame(std::string_view script) {
  return Run([](console::Console& c, SceneRecorder& r) { RunGame(c, &r); }, script);
}

GameRun PlayFrom(Scene first, char LocationCode, std::string_view script) {
  return Run(
      [&](console::Console& c, SceneRecorder& r) {
        Game g{c, LocationCode, &r};
        game::RunScenes(g, first);
      },
      script);
}

void ExpectEveryLineOnOneRow(const GameRun& run, const std::string& context) {
  for (const auto& line : run.lines) {
    EXPECT_FALSE(line.needed_new_row) << context << (context.empty() ? "" : ": ") << line.text;
  }
}

bool GameRun::Visited(Scene scene) const {
  return Visits(scene) > 0;
}

std::size_t GameRun::Visits(Scene scene) const {
  std::size_t n = 0;
  for (const auto& v : scenes) n += v.scene == scene ? 1 : 0;
  return n;
}

namespace {
const SceneVisit& NthVisit(const std::vector<SceneVisit>& scenes, Scene scene, std::size_t n) {
  for (const auto& v : scenes) {
    if (v.scene == scene && n-- == 0) return v;
  }
  throw std::out_of_range("the scene was not entered that often");
}

const console::testing::Frame& FirstReadFrom(const GameRun& run, std::size_t from,
                                             console::ReadKind kind) {
  for (std::size_t i = from; i < run.reads.size(); ++i) {
    if (run.reads[i].kind == kind) return run.reads[i];
  }
  throw std::out_of_range("no such read after the scene");
}
}  // namespace

char GameRun::CodeAt(Scene scene, std::size_t n) const {
  return NthVisit(scenes, scene, n).LocationCode;
}

const console::testing::Frame& GameRun::FirstWaitIn(Scene scene, std::size_t n) const {
  return FirstReadFrom(*this, NthVisit(scenes, scene, n).reads_before, console::ReadKind::kKeyWait);
}

const console::testing::Frame& GameRun::FirstAskIn(Scene scene, std::size_t n) const {
  return FirstReadFrom(*this, NthVisit(scenes, scene, n).reads_before,
                       console::ReadKind::kAskStart);
}

const console::testing::Frame& GameRun::ReadAfterAnswer(std::size_t n) const {
  std::size_t asks = 0;
  for (std::size_t i = 0; i < reads.size(); ++i) {
    if (reads[i].kind != console::ReadKind::kAskStart || asks++ != n) continue;
    for (std::size_t j = i + 1; j < reads.size(); ++j) {
      if (reads[j].kind != console::ReadKind::kAnswerKey) return reads[j];
    }
  }
  throw std::out_of_range("no read after that answer");
}

std::size_t GameRun::KeyWaitsFrom(Scene scene, std::size_t n) const {
  std::size_t count = 0;
  for (std::size_t i = NthVisit(scenes, scene, n).reads_before; i < reads.size(); ++i) {
    count += reads[i].kind == console::ReadKind::kKeyWait ? 1 : 0;
  }
  return count;
}

}  // namespace game::testing
