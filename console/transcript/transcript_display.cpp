#include "console/transcript/transcript_display.hpp"

#include <unistd.h>

#include "console/posix/write_all.hpp"

namespace console::transcript {

TranscriptDisplay::TranscriptDisplay(int fd, bool echo_answers)
    : fd_(fd), terminal_(isatty(fd) == 1), flow_(echo_answers) {}

void TranscriptDisplay::Show(const Screen& screen, CursorShape cursor) {
  flow_.Show(screen, cursor, pending_);
}

// A paste of far too many characters is one bell, not thousands.
void TranscriptDisplay::Beep() {
  if (rang_) return;
  pending_ += '\a';
  rang_ = true;
}

void TranscriptDisplay::BeforeScroll(const Screen& screen) {
  flow_.BeforeScroll(screen, pending_);
}

void TranscriptDisplay::BeforeClear(const Screen& screen) {
  flow_.BeforeClear(screen, pending_);
}

void TranscriptDisplay::PromptWritten(const Screen& screen) {
  flow_.PromptWritten(screen, pending_);
}

void TranscriptDisplay::AnswerTyped(const Screen& screen, std::string_view typed) {
  flow_.AnswerTyped(screen, typed, pending_);
}

void TranscriptDisplay::ReportWritten(const Screen& screen, std::string_view text) {
  flow_.ReportWritten(screen, text);
}

void TranscriptDisplay::Present() {
  if (!gone_ && !pending_.empty() && !posix::WriteAll(fd_, pending_)) gone_ = true;
  pending_.clear();
  rang_ = false;
}

void TranscriptDisplay::Finish() {
  flow_.Finish(pending_);
  Present();
}

}  // namespace console::transcript
