#include "console/terminal/terminal_keyboard.hpp"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "console/posix/host_exits.hpp"

namespace console::terminal {
namespace {

// More than any player types ahead; a stream without end (/dev/zero) must
// not keep a discard going forever.
constexpr std::size_t kDiscardLimit = std::size_t{1} << 16;

using posix::HungUp;
using posix::InputWait;
using posix::WriteFailed;
using By = posix::Woken::By;

}  // namespace

TerminalKeyboard::TerminalKeyboard(int fd, posix::SignalWatch& signals, TerminalDisplay& display)
    : fd_(fd), signals_(signals), wait_(fd, &signals), display_(display), terminal_(isatty(fd)) {}

Key TerminalKeyboard::ReadKey() {
  for (;;) {
    TakeUpSignals();
    if (display_.write_error() != 0) {
      throw WriteFailed(display_.write_error(), display_.IsTerminal());
    }
    // While the player cannot see the screen, no key is taken.
    if (!display_.fits()) {
      display_.Present();
      if (display_.write_error() == 0) wait_.ForSignal(InputWait::kForever);
      continue;
    }
    if (!keys_.empty()) return keys_.Take();
    if (ended_) throw terminal_ ? HungUp() : EndOfInput();
    const bool pending = decoder_.Pending();
    // The frame goes out only when no byte is there to be read: the
    // player waits for it, and the program for the player.
    posix::Woken woken = wait_.ForInput(0);
    if (woken.by == By::kTime && decoder_.HoldsOnlyALetter()) {
      decoded_.clear();
      decoder_.Timeout(decoded_);  // no accent follows the letter typed
      Queue(decoded_);
      continue;
    }
    if (woken.by == By::kTime) {
      display_.Present();
      if (display_.write_error() != 0) continue;
      woken =
          wait_.ForInput(pending ? static_cast<int>(kEscapeTimeout.count()) : InputWait::kForever);
    }
    if (woken.by == By::kTime && pending) {
      decoded_.clear();
      decoder_.Timeout(decoded_);
      Queue(decoded_);
    } else if (woken.by == By::kInput) {
      ReadInput(woken.events);
    }
  }
}

void TerminalKeyboard::DiscardTypeAhead() {
  keys_.Clear();
  decoder_ = KeyDecoder();  // forget everything held, an open paste included
  if (terminal_) tcflush(fd_, TCIFLUSH);
  std::size_t total = 0;
  while (!ended_ && total < kDiscardLimit) {
    pollfd in{fd_, POLLIN, 0};
    if (poll(&in, 1, 0) != 1) break;
    unsigned char bytes[1024];
    const ssize_t n = read(fd_, bytes, sizeof bytes);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (n <= 0) {
      ended_ = true;
    } else {
      total += static_cast<std::size_t>(n);
    }
  }
}

// Keys wait in the input meanwhile; the end report discards them anyway.
void TerminalKeyboard::Pause() {
  display_.Present();
  wait_.Pause([this] { TakeUpSignals(); });
}

void TerminalKeyboard::ReadInput(short events) {
  if ((events & POLLIN) == 0) {
    EndInput();  // hung up, or no input at all (a closed descriptor)
    return;
  }
  // One byte at a time: what the program never asks for stays in the input,
  // so keys typed ahead of the launcher's hand-over reach the game.
  unsigned char bytes[1];
  const ssize_t n = read(fd_, bytes, sizeof bytes);
  if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return;
  if (n <= 0) {
    EndInput();  // end of the stream, or the terminal gone (EIO)
    return;
  }
  decoded_.clear();
  for (ssize_t i = 0; i < n; ++i) decoder_.Add(bytes[i], decoded_);
  Queue(decoded_);
}

// Whatever was begun still counts; then no more keys can come.
void TerminalKeyboard::EndInput() {
  decoded_.clear();
  decoder_.Timeout(decoded_);
  Queue(decoded_);
  ended_ = true;
}

// Keys piped in from a file or another program come as lines: there a line
// feed ends the answer like Enter (a CR LF pair counts once). At the
// keyboard a line feed is Ctrl+J, which does nothing.
void TerminalKeyboard::Queue(const std::vector<Key>& keys) {
  for (const Key& key : keys) {
    const bool line_feed = key == Key::Ctrl('J');
    if (!terminal_ && line_feed) {
      if (!after_carriage_return_) keys_.Add(Key::Ctrl('M'));
    } else {
      keys_.Add(key);
    }
    after_carriage_return_ = key == Key::Ctrl('M');
  }
}

void TerminalKeyboard::TakeUpSignals() {
  const posix::NotedSignals noted = signals_.TakeUp();
  // In raw mode Ctrl+C is a key; a SIGINT comes from outside: Ctrl+Break.
  for (int i = 0; i < noted.breaks; ++i) keys_.Add(Key::Named(KeyKind::kBreak));
  if (noted.end_signal != 0) throw EndedBySignal(noted.end_signal);
  // What the terminal showed is lost; the display learns of it only here.
  if (noted.redraw) display_.Redraw();
}

}  // namespace console::terminal
