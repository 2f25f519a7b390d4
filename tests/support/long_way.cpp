/*
 * Plays a game from a script of answers. Expect sets next_read_; once keys_ is used up, ReadKey
 * turns the next answer with Enter, or a single space, into decoded keys and hands them out one
 * per call. PlayLongWay runs one game this way, and RecordLongWay keeps its frames.
 */
#include "long_way.hpp"

#include <stdexcept>
#include <utility>

#include "game/engine.hpp"

namespace game::testing {

using console::Key;
using console::ReadKind;

LongWayPlayer::LongWayPlayer(std::vector<std::string> answers, bool cycle)
    : answers_(std::move(answers)), cycle_(cycle) {
  keys_.reserve(64);
}

Key LongWayPlayer::ReadKey() {
  if (next_key_ == keys_.size()) {
    keys_.clear();
    next_key_ = 0;
    if (next_read_ == ReadKind::kAskStart) {
      if (answered_ == answers_.size()) {
        // An empty list throws even with cycle_, since starting again at index 0 would read past
        // its end.
        if (!cycle_ || answers_.empty()) {
          throw std::runtime_error("the game asked for more answers than the player has");
        }
        answered_ = 0;
      }
      Press(answers_[answered_++]);
      Press("\r");
    } else {
      Press(" ");
    }
  }
  ++key_presses_;
  if (on_each_key_) on_each_key_(keys_[next_key_]);
  return keys_[next_key_++];
}

void LongWayPlayer::Restart() {
  answered_ = 0;
  next_read_ = ReadKind::kKeyWait;
  DiscardTypeAhead();
}

void LongWayPlayer::DiscardTypeAhead() {
  keys_.clear();
  next_key_ = 0;
}

void LongWayPlayer::Press(std::string_view bytes) {
  for (const char byte : bytes) decoder_.Add(static_cast<std::uint8_t>(byte), keys_);
}

std::size_t PlayLongWay(console::Display& display) {
  LongWayPlayer player;
  console::Console console(player, display, std::string(game::kModule));
  try {
    game::RunGame(console);
  } catch (const console::ProgramExit& end) {
    // Any other exit reason, like a RunGame that returns without ProgramExit, reaches the throw
    // below.
    if (end.reason == console::ExitReason::kNormal) return player.key_presses();
  }
  throw std::runtime_error("the long way did not end as a finished game");
}

std::vector<Frame> RecordLongWay() {
  FrameRecordingDisplay display;
  PlayLongWay(display);
  return std::move(display.frames);
}

}  // namespace game::testing
