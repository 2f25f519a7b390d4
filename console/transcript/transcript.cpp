#include "console/transcript/transcript.hpp"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "console/posix/host_exits.hpp"
#include "console/posix/write_all.hpp"
#include "console/utf8.hpp"

namespace console::transcript {
namespace {

// The self-pipe stands above standard input, output and error. Ctrl+C in the
// terminal's line mode and the other ending signals are all it watches: a
// transcript has nothing to redraw.
constexpr int kAboveStandardError = STDERR_FILENO + 1;

// Far more than an answer holds (the console beeps for every character past
// its 255); a stream without line ends (/dev/zero) must not fill the memory.
constexpr std::size_t kLineLimit = std::size_t{1} << 16;

using posix::HungUp;
using posix::InputWait;

// A character of the line as the key that types it; control characters are
// the console's editing keys, as they are in an answer typed at the screen.
Key LineKey(char32_t ch) {
  if (ch < 0x20 || ch == 0x7F) return Key::OfControl(static_cast<std::uint8_t>(ch));
  return Key::Char(ch);
}

}  // namespace

Transcript::Transcript() : Transcript(STDIN_FILENO, STDOUT_FILENO) {}

// At a terminal that is both the keyboard and the screen its own echo shows
// the typed line; elsewhere the transcript writes it, so that the story reads
// as the play went (also when lines typed at a terminal go into a file).
Transcript::Transcript(int in_fd, int out_fd)
    : signals_(kAboveStandardError),
      in_fd_(in_fd),
      out_fd_(out_fd),
      in_terminal_(isatty(in_fd) == 1),
      out_terminal_(isatty(out_fd) == 1),
      wait_(in_fd, &signals_),
      flow_(/*echo_answers=*/!(in_terminal_ && out_terminal_)) {}

Transcript::~Transcript() {
  Finish();
}

void Transcript::End() {
  Finish();
  signals_.Leave();
}

void Transcript::HandBack(const Screen& last_screen) {
  flow_.HandOver(last_screen);
  Present();
  End();
}

void Transcript::TakeBack() {
  signals_.Enter();
}

// The story.

void Transcript::ShowLast(const Screen& screen, CursorShape cursor) {
  flow_.Show(screen, cursor);
}

void Transcript::Beep() {
  if (rang_) return;
  flow_.text() += '\a';
  rang_ = true;
}

void Transcript::Present() {
  std::string& pending = flow_.text();
  if (write_error_ == 0 && !pending.empty()) write_error_ = posix::WriteAll(out_fd_, pending);
  pending.clear();
  rang_ = false;
}

void Transcript::Finish() {
  flow_.Finish();
  Present();
}

// The keys.

Key Transcript::ReadKey(const Read& read) {
  expected_ = read.kind;
  for (;;) {
    TakeUpSignals();
    if (keys_.empty() && end_signal_ != 0) throw EndedBySignal(end_signal_);
    if (write_error_ != 0) throw posix::WriteFailed(write_error_, out_terminal_);
    if (!keys_.empty()) {
      const Key key = keys_.front();
      keys_.pop_front();
      return key;
    }
    // A line without its line feed at the end of the input is not taken.
    if (ended_) throw hung_up_ ? HungUp() : EndOfInput();
    Present();
    if (write_error_ != 0) continue;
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

void Transcript::DiscardTypeAhead() {
  keys_.clear();
  line_.clear();
  if (in_terminal_) tcflush(in_fd_, TCIFLUSH);
}

void Transcript::Pause(const Screen& screen) {
  flow_.Show(screen, CursorShape::kHidden);
  Present();
  wait_.Pause([this] { TakeUpSignals(); });
}

// A whole line for the read that is expected: one key for a key wait, or the
// typing of an answer and its Enter.
void Transcript::Take(std::string_view line) {
  if (Answering()) {
    Type(line);
  } else {
    flow_.KeyLineRead(line.empty());
  }
  keys_.push_back(Key::Named(KeyKind::kEnter));
}

bool Transcript::Answering() const {
  return expected_ == ReadKind::kAskStart || expected_ == ReadKind::kAnswerKey;
}

void Transcript::Type(std::string_view text) {
  while (!text.empty()) {
    const auto decoded = DecodeUtf8(text);
    // A byte that is no character: the answer refuses it with a beep.
    keys_.push_back(decoded ? LineKey(decoded->ch) : Key::Char(U'\uFFFD'));
    text.remove_prefix(decoded ? decoded->length : 1);
  }
}

// One byte at a time: what the program never asks for stays in the input,
// so lines typed ahead of the launcher's hand-over reach the game.
void Transcript::ReadByte(short events) {
  if ((events & POLLIN) == 0) {
    ended_ = true;  // hung up, or no input at all (a closed descriptor)
    hung_up_ = in_terminal_;
    return;
  }
  char byte = 0;
  const ssize_t n = read(in_fd_, &byte, 1);
  if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return;
  if (n <= 0) {
    ended_ = true;  // the end of the input (Ctrl+D at a terminal), or an error
    hung_up_ = n < 0 && in_terminal_;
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
void Transcript::TakeUpSignals() {
  const posix::NotedSignals noted = signals_.TakeUp();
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
