#pragma once
// A pseudo terminal for the terminal layer's tests and the start-up
// benchmark: the program side (the slave) takes the place of the player's
// terminal, the test types into the other side and reads what the program
// sent.

#include <termios.h>

#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace support {

class PseudoTerminal {
 public:
  // A terminal of `rows` x `columns` in the usual cooked mode (echo, line
  // editing, signals from keys).
  explicit PseudoTerminal(int rows = 25, int columns = 80);
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  int slave() const { return slave_; }
  // The player's side, for a caller that reads it in a way of its own.
  int master() const { return master_; }
  // Once a started program holds the slave: without this side's hold on it,
  // reading the master ends when the program has gone.
  void CloseSlave();
  termios Settings() const;  // the slave's settings now

  // As if the player typed `bytes`.
  void Type(std::string_view bytes);
  // Waits until the program side could read something (or the deadline).
  bool WaitReadable(std::chrono::milliseconds deadline = std::chrono::seconds(10)) const;
  // The window's new size; the program learns of it by SIGWINCH.
  void Resize(int rows, int columns);
  // The player's side goes away: the program sees a hang-up.
  void HangUp();

  // What the program sent. Collected by a thread from the first call on; a
  // test that forks reads only after the child has ended, with no thread.
  std::string Output();
  std::string DrainOutput();  // no thread: whatever is waiting now
  // Waits until the output after `from` contains `text`; returns where it
  // starts, or npos at the deadline.
  std::size_t WaitForOutput(std::string_view text, std::size_t from = 0,
                            std::chrono::milliseconds deadline = std::chrono::seconds(10));

 private:
  void StartReading();
  void Read();

  int master_ = -1;
  int slave_ = -1;
  int stop_[2] = {-1, -1};
  std::thread reader_;
  std::mutex mutex_;
  std::string output_;
};

// Two settings are the same for everything a player notices.
bool SameSettings(const termios& a, const termios& b);

}  // namespace support
