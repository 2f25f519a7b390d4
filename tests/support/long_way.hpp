#pragma once
// The long way, played in-process as a player at a terminal
// plays it: every key is the bytes a terminal sends and goes through the key
// decoder; every frame goes to the display that the caller brings. Shared by
// the benchmarks and the tests that replay its frames.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/devices.hpp"
#include "console/terminal/key_decoder.hpp"
#include "tests/support/long_way_answers.hpp"

namespace game::testing {

// Types the next answer at every ask and a space at every key wait.
class LongWayPlayer final : public console::Keyboard {
 public:
  // With `cycle` the answers start again from the first when they run out.
  explicit LongWayPlayer(std::vector<std::string> answers = LongWayAnswers(), bool cycle = false);

  // Called with every key before it is handed over; a benchmark counts its
  // iterations there, the page's tests name the keys.
  void OnEachKey(std::function<void(const console::Key&)> hook) { on_each_key_ = std::move(hook); }

  void Expect(console::ReadKind kind) override { next_read_ = kind; }
  console::Key ReadKey() override;
  void DiscardTypeAhead() override;
  bool IsTerminal() const override { return true; }

  std::size_t key_presses() const { return key_presses_; }
  // From the first answer again, for the next game.
  void Restart();

 private:
  void Press(std::string_view bytes);

  std::vector<std::string> answers_;
  bool cycle_;
  std::size_t answered_ = 0;
  std::function<void(const console::Key&)> on_each_key_;
  console::ReadKind next_read_ = console::ReadKind::kKeyWait;
  console::terminal::KeyDecoder decoder_;
  std::vector<console::Key> keys_;  // decoded, not yet read
  std::size_t next_key_ = 0;
  std::size_t key_presses_ = 0;
};

// Plays the whole long way on `display`; returns the key presses it took.
// Throws std::runtime_error if the game does not end as it should.
std::size_t PlayLongWay(console::Display& display);

// A screen and the cursor as the display was asked to show them.
struct Frame {
  console::Screen screen;
  console::CursorShape cursor;
};

// Keeps every frame it is asked to show, in order.
class FrameRecordingDisplay final : public console::Display {
 public:
  void Show(const console::Screen& screen, console::CursorShape cursor) override {
    frames.push_back(Frame{screen, cursor});
  }
  void Beep() override {}
  bool IsTerminal() const override { return true; }

  std::vector<Frame> frames;
};

// Every frame of the long way, in order.
std::vector<Frame> RecordLongWay();

}  // namespace game::testing
