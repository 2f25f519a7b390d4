#include "console/terminal/terminal.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "console/posix/write_all.hpp"
#include "console/terminal/colour_choice.hpp"
#include "console/terminal/key_decoder.hpp"
#include "console/terminal/raw_mode.hpp"
#include "console/terminal/repeat_choice.hpp"
#include "console/terminal/small_window.hpp"

namespace console::terminal {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kPasteOn = "\x1b[?2004h";
constexpr std::string_view kPasteOff = "\x1b[?2004l";
constexpr std::string_view kBell = "\a";
// Row 26 of a taller terminal; a terminal of 25 rows scrolls by one.
constexpr std::string_view kBelowTheScreen = "\x1b[25H\n";
static_assert(kRows == 25);
constexpr std::chrono::milliseconds kPauseLength{500};
// More than any player types ahead; a stream without end (/dev/zero) must
// not keep a discard going forever.
constexpr std::size_t kDiscardLimit = std::size_t{1} << 16;

using posix::EndOfInput;
using posix::HungUp;
using posix::WriteAll;
using posix::WriteFailed;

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

// Frames to the output descriptor, or the notice while the window is too small.
// A screen shown is only remembered: the keyboard presents it when it is about
// to wait, so that keys handled in a row (a paste, keys typed ahead) cost one
// frame and one bell between them, not one each.
class TerminalDisplay final : public Display {
 public:
  TerminalDisplay(int fd, int size_fd, ColourMode mode, bool repeat)
      : fd_(fd), size_fd_(size_fd), terminal_(isatty(fd)), renderer_(mode, repeat) {
    pending_.reserve(kFrameReserve);
  }

  void Show(const Screen& screen, CursorShape cursor) override {
    last_screen_ = screen;
    cursor_ = cursor;
    has_screen_ = true;
  }
  // Rings with the next frame, once however many keys were refused before it.
  void Beep() override { bell_ = true; }
  bool IsTerminal() const override { return terminal_; }

  bool fits() const { return fits_; }
  // The errno of the write that failed, after which nothing more is written.
  int write_error() const { return write_error_; }

  // The screen last shown goes out, or the notice while the window is too
  // small; nothing before the first screen.
  void Present() {
    if (!has_screen_) return;
    RingWithNextBytes();
    if (fits_) {
      renderer_.Frame(last_screen_, cursor_, pending_);
      Flush();
    } else if (!notice_shown_) {
      ShowNotice();
    } else {
      Flush();  // a bell still rings
    }
  }

  // Before the first frame: `prefix` goes out with it, and it draws every cell.
  void Start(std::string_view prefix) {
    pending_ += prefix;
    renderer_.Invalidate();
    TakeSize();
    notice_shown_ = false;
  }

  // The window changed size or someone drew over it: everything again, at
  // once, for what the terminal showed is lost.
  void Redraw() {
    TakeSize();
    renderer_.Invalidate();
    notice_shown_ = false;
    if (!fits_) {
      ShowNotice();
    } else if (has_screen_) {
      renderer_.Frame(last_screen_, cursor_, pending_);
      Flush();
    }
  }

  // Colours and cursor back as the player had them, then `suffix`, with the
  // screen left as it is for the next program to take over. A hidden cursor
  // was left wherever the drawing ended: it goes back to the screen's cursor
  // first.
  void HandOver(std::string_view suffix) {
    TakeNewSize();
    RingWithNextBytes();
    if (has_screen_ && fits_) renderer_.Frame(last_screen_, CursorShape::kOriginal, pending_);
    Send(renderer_.Restore() + std::string(suffix));
  }

  // The same at the program's end: its last screen, drawn as well as the
  // window allows, and the player's cursor at the start of a fresh line
  // below it, for whatever the shell writes next.
  void End(std::string_view suffix) {
    TakeNewSize();
    RingWithNextBytes();
    if (!has_screen_) {
      Send(renderer_.Restore() + std::string(suffix));
    } else if (fits_) {
      renderer_.Frame(last_screen_, CursorShape::kHidden, pending_);
      Send(renderer_.Restore() + std::string(kBelowTheScreen) + std::string(suffix));
    } else {
      pending_ += SmallWindowLastScreen(last_screen_, *size_);
      Send(renderer_.Restore() + std::string(suffix));
    }
  }
  std::string RestoreBytes() const { return renderer_.Restore(); }

 private:
  // A full frame of true colours with a few cursor moves fits without growing.
  static constexpr std::size_t kFrameReserve = 16 * 1024;

  void TakeSize() {
    size_ = QuerySize(size_fd_);
    fits_ = Fits(size_);
    if (size_) renderer_.SetTerminalSize(size_->rows, size_->columns);
  }

  // At the end the window may have changed without its signal handled yet.
  void TakeNewSize() {
    if (QuerySize(size_fd_) == size_) return;
    TakeSize();
    renderer_.Invalidate();
  }

  void RingWithNextBytes() {
    if (bell_) pending_ += kBell;
    bell_ = false;
  }

  void ShowNotice() {
    if (!size_) return;
    Send(SmallWindowNotice(*size_));
    renderer_.Invalidate();
    notice_shown_ = true;
  }

  void Send(std::string_view bytes) {
    pending_ += bytes;
    Flush();
  }

  // One write for each frame, with whatever waited for it in front.
  void Flush() {
    if (write_error_ == 0 && !pending_.empty()) write_error_ = WriteAll(fd_, pending_);
    pending_.clear();
  }

  int fd_;
  int size_fd_;
  bool terminal_;
  Renderer renderer_;
  Screen last_screen_;
  CursorShape cursor_ = CursorShape::kHidden;
  bool has_screen_ = false;
  bool bell_ = false;  // a key was refused since the last frame
  std::string pending_;
  std::optional<WindowSize> size_;  // nothing when not known
  bool fits_ = true;
  bool notice_shown_ = false;
  int write_error_ = 0;
};

// Keys typed ahead, in order. Its memory is kept, so that a key costs no
// allocation once the game runs.
class KeyQueue {
 public:
  bool empty() const { return next_ == keys_.size(); }
  void Add(Key key) { keys_.push_back(key); }
  Key Take() {
    const Key key = keys_[next_++];
    if (empty()) Clear();
    return key;
  }
  void Clear() {
    keys_.clear();
    next_ = 0;
  }

 private:
  std::vector<Key> keys_;
  std::size_t next_ = 0;
};

// Keys from the input descriptor, with the signals that the handlers noted.
class TerminalKeyboard final : public Keyboard {
 public:
  TerminalKeyboard(int fd, RawMode& raw, TerminalDisplay& display)
      : fd_(fd), raw_(raw), display_(display), terminal_(isatty(fd)) {}

  Key ReadKey() override {
    for (;;) {
      HandleSignals();
      if (display_.write_error() != 0) {
        throw WriteFailed(display_.write_error(), display_.IsTerminal());
      }
      // While the player cannot see the screen, no key is taken.
      if (!display_.fits()) {
        display_.Present();
        if (display_.write_error() == 0) Wait(-1, false);
        continue;
      }
      if (!keys_.empty()) return keys_.Take();
      if (ended_) throw terminal_ ? HungUp() : EndOfInput();
      const bool pending = decoder_.Pending();
      // The frame goes out only when no byte is there to be read: the
      // player waits for it, and the program for the player.
      short woken = Wait(0, true);
      if (woken == kTimedOut) {
        display_.Present();
        if (display_.write_error() != 0) continue;
        woken = Wait(pending ? static_cast<int>(kEscapeTimeout.count()) : -1, true);
      }
      if (woken == kTimedOut && pending) {
        decoded_.clear();
        decoder_.Timeout(decoded_);
        Queue(decoded_);
      } else if (woken > 0) {
        ReadInput(woken);
      }
    }
  }

  void DiscardTypeAhead() override {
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

  bool IsTerminal() const override { return terminal_; }

  // Keys wait in the input meanwhile; the end report discards them anyway.
  void Pause() override {
    display_.Present();
    const auto deadline = Clock::now() + kPauseLength;
    for (;;) {
      HandleSignals();
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return;
      Wait(static_cast<int>(left), false);
    }
  }

 private:
  static constexpr short kTimedOut = 0;
  static constexpr short kSignalled = -1;

  // The events on the input, kTimedOut, or kSignalled when a handler ran.
  short Wait(int timeout_ms, bool with_input) {
    pollfd fds[2] = {{raw_.wake_fd(), POLLIN, 0}, {fd_, POLLIN, 0}};
    const int n = poll(fds, with_input ? 2 : 1, timeout_ms);
    if (n < 0 && errno != EINTR) throw std::system_error(errno, std::generic_category(), "poll");
    if (n == 0) return kTimedOut;
    if (n < 0 || fds[0].revents != 0) return kSignalled;
    return fds[1].revents;
  }

  void ReadInput(short events) {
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
  void EndInput() {
    decoded_.clear();
    decoder_.Timeout(decoded_);
    Queue(decoded_);
    ended_ = true;
  }

  // Keys piped in from a file or another program come as lines: there a line
  // feed ends the answer like Enter (a CR LF pair counts once). At the
  // keyboard a line feed is Ctrl+J, which does nothing.
  void Queue(const std::vector<Key>& keys) {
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

  void HandleSignals() {
    bool redraw = false;
    int end_signal = 0;
    for (const int signo : raw_.TakeSignals()) {
      if (signo == SIGWINCH || signo == SIGCONT) {
        redraw = true;
      } else if (signo == SIGINT) {
        keys_.Add(Key::Named(KeyName::kBreak));  // Ctrl+Break from outside
      } else if (end_signal == 0) {
        end_signal = signo;  // SIGTERM, SIGHUP, SIGUSR1 ...: any other ending signal
      }
    }
    if (end_signal != 0) throw ProgramExit{ExitReason::kSignal, 128 + end_signal};
    if (redraw) display_.Redraw();
  }

  int fd_;
  RawMode& raw_;
  TerminalDisplay& display_;
  bool terminal_;
  KeyDecoder decoder_;
  KeyQueue keys_;
  std::vector<Key> decoded_;  // the keys of the bytes just read
  bool ended_ = false;
  bool after_carriage_return_ = false;
};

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

class Terminal::Session {
 public:
  Session(int in_fd, int out_fd, ColourMode mode, bool repeat)
      : raw_(in_fd, out_fd),
        display_(out_fd, isatty(out_fd) ? out_fd : in_fd, mode, repeat),
        keyboard_(in_fd, raw_, display_) {
    Start();
  }

  void HandBack() {
    if (handed_back_) return;
    display_.HandOver(paste_ ? kPasteOff : "");
    raw_.Leave();
    handed_back_ = true;
  }

  // The program's end: the same, with the shell's next line below the screen.
  void End() {
    if (handed_back_) return;
    display_.End(paste_ ? kPasteOff : "");
    raw_.Leave();
    handed_back_ = true;
  }

  void TakeBack() {
    if (!handed_back_) return;
    raw_.Enter();
    Start();
  }

  Keyboard& keyboard() { return keyboard_; }
  Display& display() { return display_; }
  int write_error() const { return display_.write_error(); }

 private:
  void Start() {
    paste_ = raw_.raw() && display_.IsTerminal();
    display_.Start(paste_ ? kPasteOn : "");
    // A crash or a stop from outside: the shell's words below the screen too.
    raw_.SetRestoreBytes(display_.RestoreBytes() + std::string(kBelowTheScreen) +
                         std::string(paste_ ? kPasteOff : ""));
    handed_back_ = false;
  }

  RawMode raw_;
  TerminalDisplay display_;
  TerminalKeyboard keyboard_;
  bool paste_ = false;  // bracketed paste switched on
  bool handed_back_ = false;
};

Terminal::Terminal()
    : Terminal(STDIN_FILENO, STDOUT_FILENO, ColourModeFromEnvironment(), RepeatFromEnvironment()) {}

Terminal::Terminal(int in_fd, int out_fd, ColourMode mode, bool repeat)
    : session_(std::make_unique<Session>(in_fd, out_fd, mode, repeat)) {}

Terminal::~Terminal() {
  session_->End();
}

Keyboard& Terminal::keyboard() {
  return session_->keyboard();
}
Display& Terminal::display() {
  return session_->display();
}
int Terminal::write_error() const {
  return session_->write_error();
}
void Terminal::End() {
  session_->End();
}
void Terminal::HandBack() {
  session_->HandBack();
}
void Terminal::HandBack(const Screen& last_screen) {
  session_->display().Show(last_screen, CursorShape::kOriginal);
  session_->HandBack();
}
void Terminal::TakeBack() {
  session_->TakeBack();
}

}  // namespace console::terminal
