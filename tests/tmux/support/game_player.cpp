/*
 * Plays a terminal program by keeping count of the bytes sent to it and taking a screen only once
 * the program has read them all and waits for keys again. Attach sets the baseline of that count,
 * the senders add to it, and Settle compares it with what the probe reports. PlayUntil repeats
 * Settle and one reply until a wanted screen, the program's end or a lack of answers.
 */
#include "game_player.hpp"

#include <thread>

namespace tmux {
namespace {

using Clock = std::chrono::steady_clock;

void Nap() {
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

constexpr std::size_t kTrailLength = 12;
constexpr int kMaxSteps = 3000;

}  // namespace

bool GamePlayer::Attach(std::chrono::milliseconds deadline) {
  const auto end = Clock::now() + deadline;
  while (Clock::now() < end && !probe_.Gone()) {
    const bool waiting = probe_.WaitsForKeys();  // before the count, which it then holds
    const auto read = probe_.BytesRead();
    if (waiting && read) {
      read_before_ = *read;
      sent_ = 0;
      return true;
    }
    Nap();
  }
  return false;
}

void GamePlayer::Type(const std::string& text) {
  if (text.empty()) return;
  session_.Keys(text, /*literal=*/true);
  // Bytes, not characters, to match the probe's count: "ä" in UTF-8 adds 2.
  sent_ += static_cast<long long>(text.size());
}

void GamePlayer::Line(const std::string& text) {
  session_.SendLine(text);
  sent_ += static_cast<long long>(text.size()) + 1;  // Enter is a CR
}

void GamePlayer::Key() {
  Type(" ");
}

void GamePlayer::Bytes(std::string_view bytes) {
  session_.SendBytes(bytes);
  sent_ += static_cast<long long>(bytes.size());
}

void GamePlayer::Paste(const std::string& text, bool bracketed) {
  session_.Paste(text, bracketed);
  constexpr long long kBrackets = 12;  // ESC [ 2 0 0 ~ and ESC [ 2 0 1 ~
  sent_ += static_cast<long long>(text.size()) + (bracketed ? kBrackets : 0);
}

bool GamePlayer::Settle(Frame* frame, std::chrono::milliseconds deadline) {
  const auto end = Clock::now() + deadline;
  while (Clock::now() < end) {
    if (probe_.Gone()) break;
    const auto read = probe_.BytesRead();
    // With 500 bytes read at Attach and "1" plus Enter sent, this holds out for 502; otherwise the
    // wait before the answer could pass for the one after it.
    if (!read || *read < read_before_ + sent_ || !probe_.WaitsForKeys()) {
      Nap();
      continue;
    }
    // The frame went out before the read began; tmux shows it once it has
    // parsed all of it, and then two frames taken in a row agree.
    Frame first = session_.Take();
    Frame second = session_.Take();
    // Asking again rules out a program that moved on while the frames were taken.
    if (first.raw == second.raw && probe_.WaitsForKeys()) {
      if (frame) *frame = second;
      return true;
    }
  }
  if (frame) *frame = session_.Take();
  return false;
}

void GamePlayer::Answers(const std::vector<std::string>& answers) {
  answers_.insert(answers_.end(), answers.begin(), answers.end());
}

GamePlayer::Outcome GamePlayer::PlayUntil(const std::function<bool(const Frame&)>& stop) {
  Outcome outcome;
  for (int step = 0; step < kMaxSteps; ++step) {
    if (!Settle(&outcome.frame)) {
      outcome.ended = Ended();
      Note(outcome.ended ? "the program ended" : "no key wait in time", outcome.frame);
      break;
    }
    // Kept apart because a failing Settle overwrites frame with whatever is on the screen by then.
    outcome.last_wait = outcome.frame;
    // Tested before any reply, so the matching screen is still unanswered when the caller gets it.
    if (stop && stop(outcome.frame)) {
      outcome.stopped = true;
      break;
    }
    if (!outcome.frame.cursor_visible) {
      Note("key", outcome.frame);
      Key();
      ++outcome.keys;
    } else if (answers_.empty()) {
      Note("no answer left", outcome.frame);
      break;
    } else {
      Note("answer \"" + answers_.front() + "\"", outcome.frame);
      Line(answers_.front());
      answers_.pop_front();
    }
  }
  // The trail outlives the call, so it can include steps of earlier ones.
  for (const std::string& line : trail_) outcome.trail += line + "\n";
  return outcome;
}

void GamePlayer::Note(const std::string& step, const Frame& frame) {
  trail_.push_back(step + " at \"" + frame.screen.Row(1) + "\" (row " +
                   std::to_string(frame.cursor_row) + ")");
  if (trail_.size() > kTrailLength) trail_.pop_front();
}

}  // namespace tmux
