/*
 * Collects text and bells in one buffer that Present writes out, as the last step of Finish and
 * HandOver too; after a failed write nothing more is sent.
 */
#include "console/transcript/transcript_display.hpp"

#include <unistd.h>

#include "console/posix/write_all.hpp"

namespace console::transcript {

TranscriptDisplay::TranscriptDisplay(int fd, bool echo_answers)
    : TextFlowDisplay(echo_answers), fd_(fd), terminal_(isatty(fd) == 1) {}

// A paste of far too many characters is one bell, not thousands.
void TranscriptDisplay::Beep() {
  if (rang_) return;
  text() += '\a';
  rang_ = true;
}

void TranscriptDisplay::Present() {
  std::string& pending = text();
  if (write_error_ == 0 && !pending.empty()) write_error_ = posix::WriteAll(fd_, pending);
  // Emptied even when the write failed or was skipped, so text that can no longer go out does not
  // pile up.
  pending.clear();
  rang_ = false;
}

void TranscriptDisplay::Finish() {
  EndOpenLine();
  Present();
}

void TranscriptDisplay::HandOver(const Screen& last_screen) {
  HandOverFlow(last_screen);
  Present();
}

}  // namespace console::transcript
