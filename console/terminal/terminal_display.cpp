#include "console/terminal/terminal_display.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

#include "console/posix/write_all.hpp"

namespace console::terminal {
namespace {

constexpr std::string_view kBell = "\a";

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

TerminalDisplay::TerminalDisplay(int fd, int size_fd, ColourMode mode, bool repeat)
    : fd_(fd), size_fd_(size_fd), terminal_(isatty(fd)), renderer_(mode, repeat) {
  pending_.reserve(kFrameReserve);
}

void TerminalDisplay::Show(const Screen& screen, CursorShape cursor) {
  last_screen_ = screen;
  cursor_ = cursor;
  has_screen_ = true;
}

void TerminalDisplay::Present() {
  if (!has_screen_) return;
  RingWithNextBytes();
  if (fits_) {
    renderer_.Frame(last_screen_, cursor_, pending_);
    Flush();
    NoteWayOut();
  } else if (!notice_shown_) {
    ShowNotice();
  } else {
    Flush();  // a bell still rings
  }
}

void TerminalDisplay::Start(std::string_view prefix) {
  pending_ += prefix;
  renderer_.Invalidate();
  TakeSize();
  notice_shown_ = false;
}

void TerminalDisplay::Redraw() {
  TakeSize();
  renderer_.Invalidate();
  notice_shown_ = false;
  if (!fits_) {
    ShowNotice();
  } else if (has_screen_) {
    renderer_.Frame(last_screen_, cursor_, pending_);
    Flush();
    NoteWayOut();
  }
}

void TerminalDisplay::HandOver(std::string_view suffix) {
  TakeNewSize();
  RingWithNextBytes();
  if (has_screen_ && fits_) renderer_.Frame(last_screen_, CursorShape::kOriginal, pending_);
  Send(renderer_.Restore() + std::string(suffix));
}

void TerminalDisplay::End(std::string_view suffix) {
  TakeNewSize();
  RingWithNextBytes();
  if (!has_screen_) {
    Send(renderer_.Restore() + std::string(suffix));
  } else if (fits_) {
    renderer_.Frame(last_screen_, CursorShape::kHidden, pending_);
    Send(renderer_.Restore() + BelowTheScreen(last_screen_) + std::string(suffix));
  } else {
    pending_ += SmallWindowLastScreen(last_screen_, *size_);
    Send(renderer_.Restore() + std::string(suffix));
  }
}

std::string TerminalDisplay::WayOutBytes(std::string_view suffix) const {
  const std::string below = has_screen_ ? BelowTheScreen(last_screen_) : "";
  return renderer_.Restore() + below + std::string(suffix);
}

void TerminalDisplay::WatchWayOut(std::string suffix,
                                  std::function<void(std::string_view)> changed) {
  way_out_suffix_ = std::move(suffix);
  way_out_changed_ = std::move(changed);
  way_out_row_ = -1;
  NoteWayOut();
}

// The way out follows the last screen drawn: its shell's line below it.
void TerminalDisplay::NoteWayOut() {
  if (!way_out_changed_) return;
  const int row = has_screen_ ? LowestRowInUse(last_screen_) : -1;
  if (row == way_out_row_) return;
  way_out_row_ = row;
  way_out_changed_(WayOutBytes(way_out_suffix_));
}

void TerminalDisplay::TakeSize() {
  size_ = QuerySize(size_fd_);
  fits_ = Fits(size_);
  if (size_) renderer_.SetTerminalSize(size_->rows, size_->columns);
}

// At the end the window may have changed without its signal handled yet.
void TerminalDisplay::TakeNewSize() {
  if (QuerySize(size_fd_) == size_) return;
  TakeSize();
  renderer_.Invalidate();
}

void TerminalDisplay::RingWithNextBytes() {
  if (bell_) pending_ += kBell;
  bell_ = false;
}

void TerminalDisplay::ShowNotice() {
  if (!size_) return;
  Send(SmallWindowNotice(*size_));
  renderer_.Invalidate();
  notice_shown_ = true;
}

void TerminalDisplay::Send(std::string_view bytes) {
  pending_ += bytes;
  Flush();
}

// One write for each frame, with whatever waited for it in front.
void TerminalDisplay::Flush() {
  if (write_error_ == 0 && !pending_.empty()) write_error_ = posix::WriteAll(fd_, pending_);
  pending_.clear();
}

}  // namespace console::terminal
