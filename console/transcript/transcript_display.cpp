#include "console/transcript/transcript_display.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace console::transcript {

TranscriptDisplay::TranscriptDisplay(int fd, bool echo_answers)
    : fd_(fd), terminal_(isatty(fd) == 1), echo_answers_(echo_answers) {}

// Every blocking read shows a frame first: what was written so far goes out
// before the program waits.
void TranscriptDisplay::Show(const Screen&, CursorShape) {
  Flush();
}

void TranscriptDisplay::Beep() {
  pending_ += '\a';
}

void TranscriptDisplay::ScreenCleared() {
  Line({});
}

void TranscriptDisplay::LineWritten(std::string_view text) {
  Line(text);
}

void TranscriptDisplay::PromptWritten() {
  if (line_open_) pending_ += '\n';
  pending_ += "? ";
  line_open_ = true;
}

// At a terminal the player's Enter has ended the line already.
void TranscriptDisplay::AnswerTyped(std::string_view typed) {
  if (echo_answers_) {
    pending_ += typed;
    pending_ += '\n';
  }
  line_open_ = false;
}

void TranscriptDisplay::ReportWritten(std::string_view text) {
  Line(text);
}

void TranscriptDisplay::Finish() {
  if (line_open_) pending_ += '\n';
  line_open_ = false;
  Flush();
}

// A line of its own, below a "? " that a break or an error cut short.
void TranscriptDisplay::Line(std::string_view text) {
  if (line_open_) pending_ += '\n';
  line_open_ = false;
  pending_ += text;
  pending_ += '\n';
}

void TranscriptDisplay::Flush() {
  std::string_view bytes = pending_;
  while (!gone_ && !bytes.empty()) {
    const ssize_t n = write(fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd out{fd_, POLLOUT, 0};  // someone made the descriptor non-blocking
      poll(&out, 1, -1);
    } else {
      gone_ = true;  // EPIPE, EIO, a full disk
    }
  }
  pending_.clear();
}

}  // namespace console::transcript
