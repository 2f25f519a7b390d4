#include "console/posix/write_all.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace console::posix {

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd out{fd, POLLOUT, 0};
      poll(&out, 1, -1);
    } else {
      // Nothing written and no reason given: as good as an I/O error.
      return n < 0 ? errno : EIO;
    }
  }
  return 0;
}

}  // namespace console::posix
