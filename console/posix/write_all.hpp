#pragma once
// Writing a host's bytes out whole.

#include <string_view>

namespace console::posix {

// Writes all of `bytes`, through interruptions and a descriptor that someone
// made non-blocking. 0 when everything is written; otherwise the errno of the
// write that failed (EPIPE, EIO, ENOSPC, EBADF and the like).
[[nodiscard]] int WriteAll(int fd, std::string_view bytes);

}  // namespace console::posix
