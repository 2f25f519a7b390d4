#pragma once
// The long way, played in-process as a player at a terminal
// plays it: every key is the bytes a terminal sends and goes through the key
// decoder; every frame goes to the caller's hook. Shared by
// the benchmarks and the tests that replay its frames.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/host.hpp"
#include "console/terminal/key_decoder.hpp"
#include "tests/support/answering_player.hpp"
#include "tests/support/long_way_answers.hpp"

namespace game::testing {

// Types the next answer at every ask and a space at every key wait.
class LongWayPlayer final : public support::AnsweringPlayer {
 public:
  using FrameHook = std::function<void(const console::Screen&, console::CursorShape)>;

  // With `cycle` the answers start again from the first when they run out.
  explicit LongWayPlayer(std::vector<std::string> answers = LongWayAnswers(), bool cycle = false);

  // Called with every key before it is handed over; a benchmark counts its
  // iterations there, the page's tests name the keys.
  void OnEachKey(std::function<void(const console::Key&)> hook) { on_each_key_ = std::move(hook); }
  // Called with every frame that the player is shown, at the reads and at
  // the end, in order.
  void OnEachFrame(FrameHook hook) { on_each_frame_ = std::move(hook); }

  console::Key ReadKey(const console::Read& read) override;
  void ShowLast(const console::Screen& screen, console::CursorShape cursor) override;
  void Pause(const console::Screen& screen) override;
  bool IsTerminal() const override { return true; }

  std::size_t key_presses() const { return key_presses_; }
  // From the first answer again, for the next game.
  void Restart();

 private:
  void Answer(std::vector<console::Key>& keys) override;
  void PressAtWait(console::ReadKind kind, std::vector<console::Key>& keys) override;
  void Press(std::string_view bytes, std::vector<console::Key>& keys);

  std::vector<std::string> answers_;
  bool cycle_;
  std::size_t answered_ = 0;
  std::function<void(const console::Key&)> on_each_key_;
  FrameHook on_each_frame_;
  console::terminal::KeyDecoder decoder_;
  std::size_t key_presses_ = 0;
};

// Plays the whole long way, each frame to `on_each_frame`; returns the key
// presses it took. Throws std::runtime_error if the game does not end as it
// should.
std::size_t PlayLongWay(const LongWayPlayer::FrameHook& on_each_frame = {});

// A screen and the cursor as the player was shown them.
struct Frame {
  console::Screen screen;
  console::CursorShape cursor;
};

// Every frame of the long way, in order.
std::vector<Frame> RecordLongWay();

}  // namespace game::testing
