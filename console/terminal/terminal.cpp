#include "console/terminal/terminal.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "console/posix/host_exits.hpp"
#include "console/posix/write_all.hpp"
#include "console/terminal/colour_choice.hpp"
#include "console/terminal/repeat_choice.hpp"

namespace console::terminal {
namespace {

constexpr std::string_view kPasteOn = "\x1b[?2004h";
constexpr std::string_view kPasteOff = "\x1b[?2004l";
constexpr std::string_view kBell = "\a";

// More than any player types ahead; a stream without end (/dev/zero) must
// not keep a discard going forever.
constexpr std::size_t kDiscardLimit = std::size_t{1} << 16;

using posix::HungUp;
using posix::InputWait;
using posix::WriteFailed;
using By = posix::Woken::By;

// Column 1 of the row below the lowest row in use, so that the last screen
// stays whole. Only below row 25 does it take a line feed, which scrolls a
// terminal of exactly 25 rows by one: the shell's line needs a row.
std::string BelowTheScreen(const Screen& screen) {
  const int row = LowestRowInUse(screen) + 1;
  if (row > kRows) return "\x1b[" + std::to_string(kRows) + "H\n";
  return row == 1 ? "\x1b[H" : "\x1b[" + std::to_string(row) + "H";
}

// Nothing when there is no size to be had: not a terminal, or a pseudo
// terminal that nobody has given a size.
std::optional<WindowSize> QuerySize(int fd) {
  winsize ws{};
  if (ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return std::nullopt;
  return WindowSize{ws.ws_row, ws.ws_col};
}

bool Fits(const std::optional<WindowSize>& size) {
  return !size || (size->rows >= kRows && size->columns >= kColumns);
}

}  // namespace

ColourMode ColourModeFromEnvironment() {
  // A player who asks for no colours gets none, whatever the terminal can do.
  const char* no_color = std::getenv("NO_COLOR");
  if (no_color && *no_color) return ColourMode::kMonochrome;
  const char* term_value = std::getenv("TERM");
  const char* colorterm_value = std::getenv("COLORTERM");
  const std::string_view term = term_value ? term_value : "";
  const std::string_view colorterm = colorterm_value ? colorterm_value : "";
  // The description is read only where the names leave the choice open.
  const ColourMode by_name = ChooseColourMode(term, colorterm, std::nullopt);
  if (by_name != ColourMode::kStandard16) return by_name;
  const auto folders = DescriptionFolders(std::getenv("TERMINFO"), std::getenv("TERMINFO_DIRS"),
                                          std::getenv("HOME"));
  return ChooseColourMode(term, colorterm, DescribedColours(term, folders));
}

bool RepeatFromEnvironment() {
  return ChooseRepeat([](const char* name) { return std::getenv(name); });
}

Terminal::Terminal()
    : Terminal(STDIN_FILENO, STDOUT_FILENO, ColourModeFromEnvironment(), RepeatFromEnvironment()) {}

// The self-pipe stands above the keyboard and the screen. A resize and the
// return from a stop are noted for a redraw; back from a stop, the handler
// switches to raw mode again at once.
Terminal::Terminal(int in_fd, int out_fd, ColourMode mode, bool repeat)
    : signals_(std::max({3, in_fd + 1, out_fd + 1}), {SIGWINCH, SIGCONT}, RawMode::BackFromStop),
      raw_(in_fd, out_fd),
      in_fd_(in_fd),
      in_terminal_(isatty(in_fd)),
      wait_(in_fd, &signals_),
      out_fd_(out_fd),
      size_fd_(isatty(out_fd) ? out_fd : in_fd),
      out_terminal_(isatty(out_fd)),
      renderer_(mode, repeat) {
  pending_.reserve(kFrameReserve);
  Start();
}

Terminal::~Terminal() {
  End();
}

// The program's run on the terminal: keys and frames.

Key Terminal::ReadKey(const Read& read) {
  Keep(read.screen, read.cursor);
  for (;;) {
    TakeUpSignals();
    if (write_error_ != 0) throw WriteFailed(write_error_, out_terminal_);
    // While the player cannot see the screen, no key is taken.
    if (!fits_) {
      Present();
      if (write_error_ == 0) wait_.ForSignal(InputWait::kForever);
      continue;
    }
    if (next_key_ != keys_.size()) {
      const Key key = keys_[next_key_++];
      if (next_key_ == keys_.size()) keys_.clear(), next_key_ = 0;
      return key;
    }
    if (ended_) throw in_terminal_ ? HungUp() : EndOfInput();
    const bool pending = decoder_.Pending();
    // The frame goes out only when no byte is there to be read: the
    // player waits for it, and the program for the player.
    posix::Woken woken = wait_.ForInput(0);
    if (woken.by == By::kTime && decoder_.HoldsOnlyALetter()) {
      ReleaseHeld();  // no accent follows the letter typed
      continue;
    }
    if (woken.by == By::kTime) {
      Present();
      if (write_error_ != 0) continue;
      woken =
          wait_.ForInput(pending ? static_cast<int>(kEscapeTimeout.count()) : InputWait::kForever);
    }
    if (woken.by == By::kTime && pending) {
      ReleaseHeld();
    } else if (woken.by == By::kInput) {
      ReadInput(woken.events);
    }
  }
}

void Terminal::ShowLast(const Screen& screen, CursorShape cursor) {
  Keep(screen, cursor);
}

void Terminal::Pause(const Screen& screen) {
  Keep(screen, CursorShape::kHidden);
  Present();
  wait_.Pause([this] { TakeUpSignals(); });
}

void Terminal::DiscardTypeAhead() {
  keys_.clear();
  next_key_ = 0;
  decoder_ = KeyDecoder();  // forget everything held, an open paste included
  if (in_terminal_) tcflush(in_fd_, TCIFLUSH);
  std::size_t total = 0;
  while (!ended_ && total < kDiscardLimit) {
    pollfd in{in_fd_, POLLIN, 0};
    if (poll(&in, 1, 0) != 1) break;
    unsigned char bytes[1024];
    const ssize_t n = read(in_fd_, bytes, sizeof bytes);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (n <= 0) {
      ended_ = true;
    } else {
      total += static_cast<std::size_t>(n);
    }
  }
}

// The start, the end and the hand-over.

void Terminal::End() {
  if (handed_back_) return;
  TakeNewSize();
  RingWithNextBytes();
  const std::string_view suffix = PasteOff();
  if (!has_screen_) {
    Send(renderer_.Restore() + std::string(suffix));
  } else if (fits_) {
    renderer_.Frame(last_screen_, CursorShape::kHidden, pending_);
    Send(renderer_.Restore() + BelowTheScreen(last_screen_) + std::string(suffix));
  } else {
    pending_ += SmallWindowLastScreen(last_screen_, *size_);
    Send(renderer_.Restore() + std::string(suffix));
  }
  Leave();
}

// A hidden cursor was left wherever the drawing ended: it goes back to the
// screen's cursor first.
void Terminal::HandBack() {
  if (handed_back_) return;
  TakeNewSize();
  RingWithNextBytes();
  if (has_screen_ && fits_) renderer_.Frame(last_screen_, CursorShape::kOriginal, pending_);
  Send(renderer_.Restore() + std::string(PasteOff()));
  Leave();
}

void Terminal::HandBack(const Screen& last_screen) {
  Keep(last_screen, CursorShape::kOriginal);
  HandBack();
}

void Terminal::TakeBack() {
  if (!handed_back_) return;
  signals_.Enter();
  raw_.Enter();
  Start();
}

// The start undone in reverse: raw mode with its handlers, then the watch.
void Terminal::Leave() {
  raw_.Leave();
  signals_.Leave();
  handed_back_ = true;
}

// Before the first frame: bracketed paste goes out with it, and it draws
// every cell.
void Terminal::Start() {
  paste_ = raw_.raw() && out_terminal_;
  pending_ += paste_ ? kPasteOn : "";
  renderer_.Invalidate();
  TakeSize();
  notice_shown_ = false;
  // A crash or a stop from outside: the shell's words below the screen too.
  way_out_row_ = -1;
  NoteWayOut();
  handed_back_ = false;
}

// The keys.

void Terminal::ReadInput(short events) {
  if ((events & POLLIN) == 0) {
    EndInput();  // hung up, or no input at all (a closed descriptor)
    return;
  }
  // One byte at a time: what the program never asks for stays in the input,
  // so keys typed ahead of the launcher's hand-over reach the game.
  unsigned char bytes[1];
  const ssize_t n = read(in_fd_, bytes, sizeof bytes);
  if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return;
  if (n <= 0) {
    EndInput();  // end of the stream, or the terminal gone (EIO)
    return;
  }
  decoded_.clear();
  for (ssize_t i = 0; i < n; ++i) decoder_.Add(bytes[i], decoded_);
  last_byte_ = bytes[n - 1];
  Queue(decoded_);
}

// Whatever was begun still counts; then no more keys can come.
void Terminal::EndInput() {
  ReleaseHeld();
  ended_ = true;
}

// No byte came in time: what the decoder holds back goes out as it stands.
void Terminal::ReleaseHeld() {
  decoded_.clear();
  decoder_.Timeout(decoded_);
  Queue(decoded_);
}

// Keys piped in from a file or another program come as lines: there a line
// feed ends the answer like Enter (a CR LF pair counts once). At the
// keyboard a line feed is Ctrl+J, which does nothing.
void Terminal::Queue(const std::vector<Key>& keys) {
  const Key enter = Key::Named(KeyKind::kEnter);
  for (const Key& key : keys) {
    const bool line_feed = key == Key::Ctrl('J');
    if (!in_terminal_ && line_feed) {
      if (!after_carriage_return_) keys_.push_back(enter);
    } else {
      keys_.push_back(key);
    }
    // The Enter of a CR, not of the keypad's sequence.
    after_carriage_return_ = key == enter && last_byte_ == '\r';
  }
}

void Terminal::TakeUpSignals() {
  const posix::NotedSignals noted = signals_.TakeUp();
  // In raw mode Ctrl+C is a key; a SIGINT comes from outside: Ctrl+Break.
  for (int i = 0; i < noted.breaks; ++i) keys_.push_back(Key::Named(KeyKind::kBreak));
  if (noted.end_signal != 0) throw EndedBySignal(noted.end_signal);
  // What the terminal showed is lost; the host learns of it only here.
  if (noted.redraw) Redraw();
}

// The frames.

// A screen to show is only kept: it goes out when the terminal is about to
// wait.
void Terminal::Keep(const Screen& screen, CursorShape cursor) {
  last_screen_ = screen;
  cursor_ = cursor;
  has_screen_ = true;
}

// The screen last kept goes out, or the notice while the window is too
// small; nothing before the first screen.
void Terminal::Present() {
  if (!has_screen_) return;
  RingWithNextBytes();
  if (fits_) {
    Draw();
  } else if (!notice_shown_) {
    ShowNotice();
  } else {
    Flush();  // a bell still rings
  }
}

// The window changed size or someone drew over it: everything again, at
// once, for what the terminal showed is lost.
void Terminal::Redraw() {
  TakeSize();
  renderer_.Invalidate();
  notice_shown_ = false;
  if (!fits_) {
    ShowNotice();
  } else if (has_screen_) {
    Draw();
  }
}

void Terminal::Draw() {
  renderer_.Frame(last_screen_, cursor_, pending_);
  Flush();
  NoteWayOut();
}

void Terminal::TakeSize() {
  size_ = QuerySize(size_fd_);
  fits_ = Fits(size_);
  if (size_) renderer_.SetTerminalSize(size_->rows, size_->columns);
}

// At the end the window may have changed without its signal handled yet.
void Terminal::TakeNewSize() {
  if (QuerySize(size_fd_) == size_) return;
  TakeSize();
  renderer_.Invalidate();
}

void Terminal::RingWithNextBytes() {
  if (bell_) pending_ += kBell;
  bell_ = false;
}

void Terminal::ShowNotice() {
  if (!size_) return;
  Send(SmallWindowNotice(*size_));
  renderer_.Invalidate();
  notice_shown_ = true;
}

// What a crash or a stop from outside writes before the settings come back:
// colours and cursor as the player had them, the shell's words below the
// last screen drawn as after End, then the end of bracketed paste.
std::string_view Terminal::PasteOff() const {
  return paste_ ? kPasteOff : "";
}

std::string Terminal::WayOutBytes() const {
  const std::string below = has_screen_ ? BelowTheScreen(last_screen_) : "";
  return renderer_.Restore() + below + std::string(PasteOff());
}

// The way out follows the last screen drawn: its shell's line below it.
void Terminal::NoteWayOut() {
  const int row = has_screen_ ? LowestRowInUse(last_screen_) : -1;
  if (row == way_out_row_) return;
  way_out_row_ = row;
  raw_.SetRestoreBytes(WayOutBytes());
}

void Terminal::Send(std::string_view bytes) {
  pending_ += bytes;
  Flush();
}

// One write for each frame, with whatever waited for it in front.
void Terminal::Flush() {
  if (write_error_ == 0 && !pending_.empty()) write_error_ = posix::WriteAll(out_fd_, pending_);
  pending_.clear();
}

}  // namespace console::terminal
