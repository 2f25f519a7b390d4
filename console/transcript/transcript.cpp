#include "console/transcript/transcript.hpp"

#include <unistd.h>

namespace console::transcript {
namespace {

// The self-pipe stands above standard input, output and error. Ctrl+C in the
// terminal's line mode and the other ending signals are all it watches: a
// transcript has nothing to redraw.
constexpr int kAboveStandardError = STDERR_FILENO + 1;

}  // namespace

Transcript::Transcript() : Transcript(STDIN_FILENO, STDOUT_FILENO) {}

// At a terminal that is both the keyboard and the screen its own echo shows
// the typed line; elsewhere the transcript writes it, so that the story reads
// as the play went (also when lines typed at a terminal go into a file).
Transcript::Transcript(int in_fd, int out_fd)
    : signals_(kAboveStandardError),
      display_(out_fd, !(isatty(in_fd) == 1 && isatty(out_fd) == 1)),
      keyboard_(in_fd, display_, &signals_) {}

Transcript::~Transcript() {
  display_.Finish();
}

void Transcript::End() {
  display_.Finish();
  signals_.Leave();
}

void Transcript::HandBack(const Screen& last_screen) {
  display_.HandOver(last_screen);
  End();
}

void Transcript::TakeBack() {
  signals_.Enter();
}

}  // namespace console::transcript
