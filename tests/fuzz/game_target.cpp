// The whole game on whatever a terminal might send: it may end only through
// its own end scene, never with a fatal stop, or else wait for keys that no
// longer come.

#include <vector>

#include "console/console.hpp"
#include "console/terminal/key_decoder.hpp"
#include "game/engine.hpp"
#include "game/scenes.hpp"
#include "require.hpp"
#include "targets.hpp"

namespace fuzz {
namespace {

using console::Key;
using console::terminal::KeyDecoder;

// Decodes the bytes only as the game asks for keys, the way the terminal
// keyboard reads them; the Escape timeout passes when the bytes run out.
class FuzzedPlayer : public console::Host, public game::SceneObserver {
 public:
  explicit FuzzedPlayer(Input bytes) : bytes_(bytes) {}

  Key ReadKey(const console::Read& read) override {
    RequireCursorOnScreen(read.screen);
    while (taken_ == keys_.size()) {
      keys_.clear();
      taken_ = 0;
      if (next_ < bytes_.size()) {
        decoder_.Add(bytes_[next_++], keys_);
      } else if (decoder_.Pending()) {
        decoder_.Timeout(keys_);
      } else {
        out_of_keys_ = true;
        throw console::EndOfInput();
      }
    }
    const Key key = keys_[taken_++];
    pressed_break_ |= key == Key::Ctrl('C') || key == Key::Named(console::KeyKind::kBreak);
    return key;
  }
  // Like the terminal: the keys read so far and a half-read sequence go.
  void DiscardTypeAhead() override {
    keys_.clear();
    taken_ = 0;
    decoder_ = KeyDecoder();
  }
  bool IsTerminal() const override { return false; }

  void ShowLast(const console::Screen& screen, console::CursorShape) override {
    RequireCursorOnScreen(screen);
  }
  void Beep() override {}

  void OnScene(const game::Game&, game::Scene scene) override { last_scene_ = scene; }
  game::Scene last_scene() const { return last_scene_; }
  bool out_of_keys() const { return out_of_keys_; }
  bool pressed_break() const { return pressed_break_; }

 private:
  Input bytes_;
  std::size_t next_ = 0;
  KeyDecoder decoder_;
  std::vector<Key> keys_;
  std::size_t taken_ = 0;
  game::Scene last_scene_;
  bool out_of_keys_ = false;
  bool pressed_break_ = false;
};

}  // namespace

void GameTarget(Input input) {
  FuzzedPlayer player(input);
  console::Console console(player, std::string(game::kModule));
  try {
    game::RunGame(console, &player);
    Fail("the game loop returned instead of ending the program");
  } catch (const console::ProgramExit& exit) {
    switch (exit.reason) {
      case console::ExitReason::kNormal:
        Require(player.last_scene() == game::GameEnd, "the program ended outside GameEnd");
        break;
      case console::ExitReason::kFatal:
        Fail("a fatal stop");
      case console::ExitReason::kSignal:
        Fail("an end from outside with nobody outside");
      case console::ExitReason::kWriteFailed:
        Fail("a failed write with nothing written to");
      case console::ExitReason::kBreak:
        Require(player.pressed_break(), "a break that nobody pressed");
        break;
      case console::ExitReason::kEndOfInput:
        Require(player.out_of_keys(), "the end of input with keys left");
        break;
    }
  }
}

}  // namespace fuzz
