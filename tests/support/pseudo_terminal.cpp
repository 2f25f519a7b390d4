/*
 * Opens a master and slave pair, passes typed bytes in through the master and hands back what the
 * slave side wrote. Output leaves the master in one of two ways: DrainOutput reads it on the
 * calling thread, while Output and WaitForOutput start one background reader that gathers it in
 * output_ under mutex_. Bytes taken one way do not show up in the other. The destructor wakes that
 * reader through a pipe and joins it before closing the descriptors.
 */
#include "pseudo_terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace support {

using Clock = std::chrono::steady_clock;

PseudoTerminal::PseudoTerminal(int rows, int columns) {
  termios cooked{};
  cooked.c_iflag = ICRNL | IXON | BRKINT | IUTF8;
  cooked.c_oflag = OPOST | ONLCR;
  cooked.c_cflag = CS8 | CREAD | CLOCAL;
  cooked.c_lflag = ECHO | ECHOE | ECHOK | ICANON | ISIG | IEXTEN;
  // Copied into c_cc by position, so the order must be the platform's own index order; entries
  // past these sixteen stay zero.
  const cc_t keys[] = {3, 28, 127, 21, 4, 0, 1, 0, 17, 19, 26, 0, 18, 15, 23, 22};
  std::memcpy(cooked.c_cc, keys, sizeof keys);
  cfsetispeed(&cooked, B38400);
  cfsetospeed(&cooked, B38400);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  if (openpty(&master_, &slave_, nullptr, &cooked, &size) != 0) {
    throw std::runtime_error("openpty failed");
  }
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
}

PseudoTerminal::~PseudoTerminal() {
  if (reader_.joinable()) {
    const char stop = 's';
    // The reader polls without a timeout, so this byte is what wakes it. The join comes before the
    // closes, or the reader could poll closed descriptors.
    [[maybe_unused]] const ssize_t written = write(stop_[1], &stop, 1);
    reader_.join();
    close(stop_[0]);
    close(stop_[1]);
  }
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
}

void PseudoTerminal::CloseSlave() {
  close(slave_);
  slave_ = -1;
}

termios PseudoTerminal::Settings() const {
  termios settings{};
  tcgetattr(slave_, &settings);
  return settings;
}

void PseudoTerminal::Type(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n <= 0) throw std::runtime_error("typing failed");
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

bool PseudoTerminal::WaitReadable(std::chrono::milliseconds deadline) const {
  pollfd in{slave_, POLLIN, 0};
  // With line editing on, "abc" alone does not count as readable; the Enter after it does.
  return poll(&in, 1, static_cast<int>(deadline.count())) == 1;
}

void PseudoTerminal::Resize(int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_, TIOCSWINSZ, &size);
}

void PseudoTerminal::HangUp() {
  // The reader uses master_ without a lock, so it must not be closed and changed under it.
  if (reader_.joinable()) throw std::logic_error("hang up before reading");
  close(master_);
  master_ = -1;
}

std::string PseudoTerminal::Output() {
  StartReading();
  std::lock_guard lock(mutex_);
  return output_;
}

std::string PseudoTerminal::DrainOutput() {
  std::string out;
  char buffer[4096];
  pollfd in{master_, POLLIN, 0};
  // Once the slave is closed and the output used up, poll reports a hang-up without POLLIN, which
  // ends the loop.
  while (poll(&in, 1, 0) == 1 && (in.revents & POLLIN)) {
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return out;
}

std::size_t PseudoTerminal::WaitForOutput(std::string_view text, std::size_t from,
                                          std::chrono::milliseconds deadline) {
  StartReading();
  const auto end = Clock::now() + deadline;
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (from <= output_.size()) {
        const auto at = output_.find(text, from);
        // Counted from the start of all output: in "ab? cd? ", "? " searched from 3 is found at 6.
        if (at != std::string::npos) return at;
      }
    }
    if (Clock::now() > end) return std::string::npos;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void PseudoTerminal::StartReading() {
  // A reader that has already finished stays joinable, so a second one is never started.
  if (reader_.joinable()) return;
  if (pipe2(stop_, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  reader_ = std::thread([this] { Read(); });
}

void PseudoTerminal::Read() {
  char buffer[4096];
  for (;;) {
    pollfd fds[2] = {{master_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents != 0) return;
    const ssize_t n = read(master_, buffer, sizeof buffer);
    // On Linux the read fails once no slave is open any more.
    if (n <= 0) return;
    std::lock_guard lock(mutex_);
    output_.append(buffer, static_cast<std::size_t>(n));
  }
}

bool SameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace support
