// The watch's own part of its handlers: the host's function runs in them,
// for a redraw signal and an ending one alike (the terminal switches back to
// raw mode there when it goes on after a stop). What the noted signals then
// do is tested through both hosts.
#include "console/posix/signal_watch.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

namespace console::posix {
namespace {

// What the host's function saw; a handler reaches nothing else.
volatile sig_atomic_t seen_in_handler = 0;

void NoteInHandler(int signo) {
  seen_in_handler = signo;
}

TEST(SignalWatch, RunsTheHostsFunctionInItsHandlers) {
  signal(SIGUSR1, SIG_DFL);  // not ignored by whoever started the test
  SignalWatch watch(STDERR_FILENO + 1, {SIGWINCH}, NoteInHandler);
  raise(SIGWINCH);
  EXPECT_EQ(seen_in_handler, SIGWINCH);
  EXPECT_TRUE(watch.TakeUp().redraw);

  raise(SIGUSR1);
  EXPECT_EQ(seen_in_handler, SIGUSR1);
  EXPECT_EQ(watch.TakeUp().end_signal, SIGUSR1);
}

}  // namespace
}  // namespace console::posix
