/*
 * Plays a whole game in-process from a list of answers, turning their bytes into keys through the
 * decoder. Each read comes to ReadKey, where the base class hands out queued keys and calls Answer
 * or PressAtWait once the queue is empty.
 */
#include "long_way.hpp"

#include <stdexcept>
#include <utility>

#include "game/engine.hpp"

namespace game::testing {

using console::Key;
using console::ReadKind;

LongWayPlayer::LongWayPlayer(std::vector<std::string> answers, bool cycle)
    : answers_(std::move(answers)), cycle_(cycle) {}

Key LongWayPlayer::ReadKey(const console::Read& read) {
  // Comes before the key is chosen, so the hook also gets the frame of a read where Answer throws.
  if (on_each_frame_) on_each_frame_(read.screen, read.cursor);
  const Key key = AnsweringPlayer::ReadKey(read);
  ++key_presses_;
  if (on_each_key_) on_each_key_(key);
  return key;
}

void LongWayPlayer::ShowLast(const console::Screen& screen, console::CursorShape cursor) {
  if (on_each_frame_) on_each_frame_(screen, cursor);
}

void LongWayPlayer::Pause(const console::Screen& screen) {
  ShowLast(screen, console::CursorShape::kHidden);
}

void LongWayPlayer::Restart() {
  answered_ = 0;
  // Keys left from an unfinished answer would otherwise go into the next game; key_presses_ counts
  // on.
  DiscardTypeAhead();
}

void LongWayPlayer::Answer(std::vector<Key>& keys) {
  if (answered_ == answers_.size()) {
    // An empty list cannot cycle: answers_[0] would not exist.
    if (!cycle_ || answers_.empty()) {
      throw std::runtime_error("the game asked for more answers than the player has");
    }
    answered_ = 0;
  }
  Press(answers_[answered_++], keys);
  Press("\r", keys);
}

void LongWayPlayer::PressAtWait(ReadKind /*kind*/, std::vector<Key>& keys) {
  Press(" ", keys);
}

void LongWayPlayer::Press(std::string_view bytes, std::vector<Key>& keys) {
  for (const char byte : bytes) decoder_.Add(static_cast<std::uint8_t>(byte), keys);
}

std::size_t PlayLongWay(const LongWayPlayer::FrameHook& on_each_frame) {
  LongWayPlayer player;
  player.OnEachFrame(on_each_frame);
  console::Console console(player, std::string(game::kModule));
  try {
    game::RunGame(console);
  } catch (const console::ProgramExit& end) {
    if (end.reason == console::ExitReason::kNormal) return player.key_presses();
  }
  // Also reached when RunGame returns without a ProgramExit; other exceptions pass through to the
  // caller.
  throw std::runtime_error("the long way did not end as a finished game");
}

std::vector<Frame> RecordLongWay() {
  std::vector<Frame> frames;
  PlayLongWay([&](const console::Screen& screen, console::CursorShape cursor) {
    frames.push_back(Frame{screen, cursor});
  });
  return frames;
}

}  // namespace game::testing
