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
  if (!gone_ && !pending.empty() && !posix::WriteAll(fd_, pending)) gone_ = true;
  pending.clear();
  rang_ = false;
}

void TranscriptDisplay::Finish() {
  EndOpenLine();
  Present();
}

}  // namespace console::transcript
