#pragma once
// Keys as lines of text: a key wait takes one line, whatever it holds, and
// the start of an answer takes one line, whose characters are then typed into
// the answer and ended with Enter, so that the console's own answer rule
// applies. At a terminal its own line mode serves: the player edits the line
// there, and Enter sends it. A line counts once its line feed has come; a
// carriage return in front of it counts for nothing.

#include <deque>
#include <string>
#include <string_view>

#include "console/devices.hpp"
#include "console/posix/input_wait.hpp"
#include "console/posix/signal_watch.hpp"
#include "console/transcript/transcript_display.hpp"

namespace console::transcript {

class TranscriptKeyboard final : public Keyboard {
 public:
  // Without `signals` (tests) no signal is looked at.
  TranscriptKeyboard(int fd, TranscriptDisplay& display, posix::SignalWatch* signals = nullptr);

  void Expect(ReadKind kind) override { expected_ = kind; }
  Key ReadKey() override;
  void DiscardTypeAhead() override;
  bool IsTerminal() const override { return terminal_; }
  void Pause() override;

 private:
  void Take(std::string_view line);
  bool Answering() const;
  void Type(std::string_view text);
  void ReadByte(short events);
  void TakeUpSignals();

  int fd_;
  TranscriptDisplay& display_;  // what has been read goes out before each wait
  posix::SignalWatch* signals_;
  posix::InputWait wait_;
  bool terminal_;
  ReadKind expected_ = ReadKind::kKeyWait;
  std::string line_;  // the line read so far
  std::deque<Key> keys_;
  bool ended_ = false;
  bool hung_up_ = false;  // the terminal went away, rather than the input ending
  int end_signal_ = 0;    // an ending signal that waits for the keys typed before it
};

}  // namespace console::transcript
