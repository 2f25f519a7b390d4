#include "console/transcript/transcript_display.hpp"

#include <unistd.h>

#include "console/posix/write_all.hpp"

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
  if (write_error_ == 0 && !pending_.empty()) write_error_ = posix::WriteAll(fd_, pending_);
  pending_.clear();
}

}  // namespace console::transcript
