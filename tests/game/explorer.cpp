#include "explorer.hpp"

#include <deque>
#include <utility>

#include "console/console.hpp"
#include "console/utf8.hpp"
#include "game/items.hpp"
#include "game/scenes.hpp"
#include "tests/support/answering_player.hpp"

namespace game::testing {
namespace {

using console::Key;
using console::ReadKind;

// Feeds key waits with a key and each ask with the next answer of a path;
// when the path runs out at an ask, the run stops there.
class PathPlayer : public support::AnsweringPlayer,
                   public console::ConsoleListener,
                   public SceneObserver {
 public:
  // The path is kept by reference and must outlive the player.
  explicit PathPlayer(const std::vector<std::string>& path) : path_(path) {}

  Key ReadKey(const console::Read& read) override {
    if (++reads_ > kMaxReads) throw console::EndOfInput();
    return AnsweringPlayer::ReadKey(read);
  }

  // ConsoleListener
  void OnLine(const console::LineReport& line) override {
    if (line.needed_new_row) {
      faults_.push_back("the line \"" + std::string(line.text) + "\" needs a second row");
    }
  }

  // SceneObserver
  void OnScene(const Game& game, Scene scene) override {
    // The set serves the search over many runs, while order_ keeps repeats and sequence. The
    // location code is noted at this call, so a later change within the scene does not alter
    // prompt().
    scenes_.insert(scene.run);
    order_.push_back(scene);
    last_scene_ = scene;
    last_code_ = game.LocationCode;
  }

  bool stopped_at_prompt() const { return stopped_at_prompt_; }
  // Identifies where the run stopped. Two asks within one visit to a scene give the same pair.
  std::pair<Scene::Fn, char> prompt() const { return {last_scene_.run, last_code_}; }
  Scene last_scene() const { return last_scene_; }
  const std::set<Scene::Fn>& scenes() const { return scenes_; }
  const std::vector<Scene>& order() const { return order_; }
  std::size_t key_waits() const { return key_waits_; }
  std::vector<std::string>& faults() { return faults_; }

 private:
  static constexpr std::size_t kMaxReads = 100000;

  void Answer(std::vector<Key>& keys) override {
    if (answered_ == path_.size()) {
      stopped_at_prompt_ = true;
      throw console::EndOfInput();
    }
    Type(path_[answered_++], keys);
    keys.push_back(Key::Named(console::KeyKind::kEnter));
  }
  void PressAtWait(ReadKind /*kind*/, std::vector<Key>& keys) override {
    ++key_waits_;
    keys.push_back(Key::Char('k'));
  }

  const std::vector<std::string>& path_;
  std::size_t answered_ = 0;
  std::size_t reads_ = 0;
  bool stopped_at_prompt_ = false;
  std::set<Scene::Fn> scenes_;
  std::vector<Scene> order_;
  std::size_t key_waits_ = 0;
  Scene last_scene_;
  char last_code_ = '0';
  std::vector<std::string> faults_;
};

// The path {"B", "1"} gives: after the answers "B" "1". That is enough to replay a fault with
// PlayPath.
std::string Describe(const std::vector<std::string>& path) {
  std::string out = "after the answers";
  for (const auto& a : path) out += " \"" + a + "\"";
  return out;
}

// Plays the player's path from the program start and notes what went wrong.
void Run(PathPlayer& player) {
  console::Console console(player, std::string(game::kModule));
  console.Subscribe(player);
  try {
    RunGame(console, &player);
    player.faults().push_back("the game loop returned");
  } catch (const console::ProgramExit& exit) {
    if (exit.reason == console::ExitReason::kNormal && !(player.last_scene() == GameEnd)) {
      player.faults().push_back("the program ended outside GameEnd");
    } else if (exit.reason == console::ExitReason::kFatal) {
      player.faults().push_back("a fatal stop");
    } else if (exit.reason == console::ExitReason::kEndOfInput && !player.stopped_at_prompt()) {
      player.faults().push_back("a path that never came back to a prompt");
    }
  }
}

}  // namespace

PathPlay PlayPath(const std::vector<std::string>& answers) {
  PathPlayer player(answers);
  Run(player);
  PathPlay play;
  play.scenes = player.order();
  play.faults = player.faults();
  play.stopped_at_prompt = player.stopped_at_prompt();
  // All four conditions are needed: a run that entered GameEnd but also had, say, a line that
  // wrapped does not count as a good end.
  play.ended_in_game_end = !play.stopped_at_prompt && !play.scenes.empty() &&
                           play.scenes.back() == GameEnd && play.faults.empty();
  play.key_waits = player.key_waits();
  return play;
}

Exploration Explore(const ExploreOptions& options) {
  Exploration result;
  std::set<std::pair<Scene::Fn, char>> seen;
  // The search starts with one empty path, which plays up to the first prompt.
  std::deque<std::vector<std::string>> paths{{}};
  // The limit counts new prompts, not runs. If it is reached, queued paths stay unplayed, which a
  // caller can tell from the prompts count.
  while (!paths.empty() && result.prompts < options.max_prompts) {
    const std::vector<std::string> path = std::move(paths.front());
    paths.pop_front();

    PathPlayer player(path);
    ++result.runs;
    Run(player);
    result.scenes.insert(player.scenes().begin(), player.scenes().end());
    for (const auto& fault : player.faults())
      result.faults.push_back(fault + ", " + Describe(path));

    // The order matters: a run that ended without a prompt must not enter its last scene in
    // `seen`, or a real prompt there would be skipped later.
    if (!player.stopped_at_prompt() || !seen.insert(player.prompt()).second) continue;
    ++result.prompts;
    // Paths are taken from the front and added at the back, so shorter ones are played first. A
    // finished search has made 1 + prompts × answers runs: 3 prompts with 80 answers make 241.
    for (const auto& answer : options.answers) {
      std::vector<std::string> longer = path;
      longer.push_back(answer);
      paths.push_back(std::move(longer));
    }
  }
  return result;
}

std::vector<std::string> AnswersWorthTrying() {
  std::vector<std::string> answers = {"", "?", "??", "*", "0"};
  for (char c = 'A'; c <= 'Z'; ++c) {
    answers.push_back(std::string(1, c));
    // The sum is an int and is cast back to char: 'C' is 2 after 'A' and gives 'c'.
    answers.push_back(std::string(1, static_cast<char>(c - 'A' + 'a')));
  }
  for (char d = '1'; d <= '9'; ++d) answers.push_back(std::string(1, d));
  // Taken from the item lists themselves, so a spelling added there is tried without a change
  // here.
  for (const Spellings& item :
       {items::kKarte, items::kGranit, items::kOrkenbraeu, items::kLSchluessel, items::kSStein,
        items::kKraftschlag, items::kTeleport, items::kNix}) {
    for (const auto spelling : item) answers.emplace_back(spelling);
  }
  // Refused forms such as "Ja", "kARTE" and "01" are mixed in on purpose, so that the branches for
  // unaccepted answers are played too.
  for (const char* word : {"ja",
                           "JA",
                           "Ja",
                           "ja!",
                           "JA!",
                           "Ja!",
                           "nein",
                           "Nein",
                           "NEIN",
                           "nein!",
                           "Nein!",
                           "NEIN!",
                           "vielleicht",
                           "Vielleicht",
                           "VIELLEICHT",
                           "vielleicht...",
                           "Vielleicht...",
                           "VIELLEICHT...",
                           "kARTE",
                           "l-Schlüssel",
                           "Orkenbraeu",
                           "01",
                           "BB"}) {
    answers.emplace_back(word);
  }
  return answers;
}

}  // namespace game::testing
