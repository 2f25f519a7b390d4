/*
 * Creates, drains and closes the pipe that carries signal numbers to the read loop.
 */
#include "console/posix/self_pipe.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace console::posix {

SelfPipe::SelfPipe(int lowest_fd) {
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
    throw std::system_error(errno, std::generic_category(), "self-pipe");
  }
  for (int& fd : fds) {
    if (fd >= lowest_fd) continue;
    // The duplicate shares the non-blocking mode, but close-on-exec belongs to each descriptor and
    // is asked for again. With `lowest_fd` 3, an end numbered 0 moves to 3 or above.
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, lowest_fd);
    close(fd);
    fd = moved;
  }
  if (fds[0] < 0 || fds[1] < 0) {
    const int error = errno;
    if (fds[0] >= 0) close(fds[0]);
    if (fds[1] >= 0) close(fds[1]);
    throw std::system_error(error, std::generic_category(), "self-pipe");
  }
  read_ = fds[0];
  write_ = fds[1];
}

SelfPipe::~SelfPipe() {
  close(read_);
  close(write_);
}

std::vector<int> SelfPipe::Take() {
  std::vector<int> signals;
  unsigned char bytes[64];
  for (;;) {
    const ssize_t n = read(read_, bytes, sizeof bytes);
    if (n < 0 && errno == EINTR) continue;
    // An empty pipe ends the loop here, with EAGAIN; a blocking read end would hang instead.
    if (n <= 0) break;
    signals.insert(signals.end(), bytes, bytes + n);
  }
  return signals;
}

}  // namespace console::posix
