#include "console/transcript/transcript_keyboard.hpp"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "console/posix/host_exits.hpp"
#include "console/utf8.hpp"

namespace console::transcript {
namespace {

// Far more than an answer holds (the console beeps for every character past
// its 255); a stream without line ends (/dev/zero) must not fill the memory.
constexpr std::size_t kLineLimit = std::size_t{1} << 16;

using posix::HungUp;
using posix::InputWait;

// A character of the line as the key that types it; control characters are
// the console's editing keys, as they are in an answer typed at the screen.
Key LineKey(char32_t ch) {
  if (ch == 0x7F) return Key::Named(KeyKind::kBackspace);
  if (ch < 0x20) return Key{KeyKind::kControl, ch};
  return Key::Char(ch);
}

}  // namespace

TranscriptKeyboard::TranscriptKeyboard(int fd, TranscriptDisplay& display,
                                       posix::SignalWatch* signals)
    : fd_(fd),
      display_(display),
      signals_(signals),
      wait_(fd, signals),
      terminal_(isatty(fd) == 1) {}

Key TranscriptKeyboard::ReadKey() {
  for (;;) {
    TakeUpSignals();
    if (keys_.empty() && end_signal_ != 0) throw EndedBySignal(end_signal_);
    if (display_.write_error() != 0) {
      throw posix::WriteFailed(display_.write_error(), display_.IsTerminal());
    }
    if (!keys_.empty()) {
      const Key key = keys_.front();
      keys_.pop_front();
      return key;
    }
    // A line without its line feed at the end of the input is not taken.
    if (ended_) throw hung_up_ ? HungUp() : EndOfInput();
    display_.Present();
    if (display_.write_error() != 0) continue;
    const posix::Woken woken = wait_.ForInput(InputWait::kForever);
    // A handler runs before poll returns, so a signal that came meanwhile is
    // noted by now; it goes first. Ctrl+C also empties the terminal's line,
    // and a poll that looked in the middle of that may have seen input that
    // is gone: a read would then wait for the next line, the break unseen.
    TakeUpSignals();
    if (!keys_.empty()) continue;
    if (woken.by == posix::Woken::By::kInput) ReadByte(woken.events);
  }
}

void TranscriptKeyboard::DiscardTypeAhead() {
  keys_.clear();
  line_.clear();
  if (terminal_) tcflush(fd_, TCIFLUSH);
}

// Lines typed meanwhile wait in the input; the end report discards them.
void TranscriptKeyboard::Pause() {
  display_.Present();
  wait_.Pause([this] { TakeUpSignals(); });
}

// A whole line for the read that is expected: one key for a key wait, or the
// typing of an answer and its Enter.
void TranscriptKeyboard::Take(std::string_view line) {
  if (Answering()) {
    Type(line);
  } else {
    display_.KeyLineRead(line.empty());
  }
  keys_.push_back(Key::Named(KeyKind::kEnter));
}

bool TranscriptKeyboard::Answering() const {
  return expected_ == ReadKind::kAskStart || expected_ == ReadKind::kAnswerKey;
}

void TranscriptKeyboard::Type(std::string_view text) {
  while (!text.empty()) {
    const auto decoded = DecodeUtf8(text);
    // A byte that is no character: the answer refuses it with a beep.
    keys_.push_back(decoded ? LineKey(decoded->ch) : Key::Char(U'\uFFFD'));
    text.remove_prefix(decoded ? decoded->length : 1);
  }
}

// One byte at a time: what the program never asks for stays in the input,
// so lines typed ahead of the launcher's hand-over reach the game.
void TranscriptKeyboard::ReadByte(short events) {
  if ((events & POLLIN) == 0) {
    ended_ = true;  // hung up, or no input at all (a closed descriptor)
    hung_up_ = terminal_;
    return;
  }
  char byte = 0;
  const ssize_t n = read(fd_, &byte, 1);
  if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return;
  if (n <= 0) {
    ended_ = true;  // the end of the input (Ctrl+D at a terminal), or an error
    hung_up_ = n < 0 && terminal_;
    return;
  }
  if (byte == '\n') {
    Take(line_);
    line_.clear();
  } else if (byte != '\r' && line_.size() < kLineLimit) {
    line_ += byte;
  }
}

// A signal in the middle of an answer's line (piped in, the rest yet to
// come) finds the bytes read so far typed: the break's report, or the end's
// last line, stands behind them, as on the screen.
void TranscriptKeyboard::TakeUpSignals() {
  if (!signals_) return;
  const posix::NotedSignals noted = signals_->TakeUp();
  if (noted.breaks == 0 && noted.end_signal == 0) return;
  const bool typing = keys_.empty() && Answering() && !line_.empty();
  if (typing) {
    Type(line_);
    line_.clear();
  }
  // Ctrl+C in the terminal's line mode.
  for (int i = 0; i < noted.breaks; ++i) keys_.push_back(Key::Named(KeyKind::kBreak));
  if (noted.end_signal == 0) return;
  if (!typing) throw EndedBySignal(noted.end_signal);
  end_signal_ = noted.end_signal;  // once the typed keys are in
}

}  // namespace console::transcript
