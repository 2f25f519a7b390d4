#pragma once
// Plays a program in the window as a player does, one step at a time: it
// sends keys only when the program has taken every key before them and its
// frame is on the screen, so that what it sees is the screen of one blocking
// read, and what it types lands where it is meant to.

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "program_probe.hpp"
#include "tmux_session.hpp"

namespace tmux {

class GamePlayer {
 public:
  GamePlayer(TmuxSession& session, ProgramProbe probe) : session_(session), probe_(probe) {}

  // Counting starts here: once the program waits for keys, the bytes it has
  // read so far are its own (a program start, the game after the launcher,
  // the byte of a signal). Nothing may be on its way to it meanwhile.
  bool Attach(std::chrono::milliseconds deadline = std::chrono::seconds(10));

  void Type(const std::string& text);  // literal text
  void Line(const std::string& text);  // text, then Enter
  void Key();                          // a blank: any key for a key wait
  void Bytes(std::string_view bytes);  // raw bytes
  // A paste, in the brackets that the program has asked the terminal for.
  void Paste(const std::string& text, bool bracketed);

  // Until the program has read every byte sent to it, waits for the next key
  // and its frame is on the screen; false at the deadline or at the end.
  bool Settle(Frame* frame = nullptr,
              std::chrono::milliseconds deadline = std::chrono::seconds(10));
  bool Ended() const { return probe_.Gone(); }

  // The answers for the asks that PlayUntil meets, in order.
  void Answers(const std::vector<std::string>& answers);
  struct Outcome {
    bool stopped = false;  // `stop` held
    bool ended = false;    // the program ended
    std::size_t keys = 0;  // key waits passed on the way
    Frame frame;           // the last screen
    Frame last_wait;       // the screen of the last read that it saw
    std::string trail;     // the last steps, for a failure message
  };
  // A key at every key wait and the next answer at every ask, until `stop`
  // holds for the screen of a read, the answers run out, or the program ends.
  Outcome PlayUntil(const std::function<bool(const Frame&)>& stop = {});

 private:
  void Note(const std::string& step, const Frame& frame);

  TmuxSession& session_;
  ProgramProbe probe_;
  long long read_before_ = 0;  // rchar at Attach
  long long sent_ = 0;         // bytes sent since
  std::deque<std::string> answers_;
  std::deque<std::string> trail_;
};

}  // namespace tmux
