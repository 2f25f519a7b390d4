#pragma once
// The story as a transcript, for where there is no screen to draw on: output
// into a file or another program, or a terminal that only writes lines
// (TERM=dumb: an editor's shell, a braille or speech console).
//
// The story is the screen as a reader reads it (see TextFlow), the typed
// answers after their "? ", the bell as BEL; what has been read goes out
// when the program waits for a new line of input, and at its end.
//
// Keys come as lines of text: a key wait takes one line, whatever it holds,
// and the start of an answer takes one line, whose characters are then typed
// into the answer and ended with Enter, so that the console's own answer rule
// applies. At a terminal its own line mode serves: the player edits the line
// there, and Enter sends it. A line counts once its line feed has come; a
// carriage return in front of it counts for nothing.

#include <deque>
#include <string>
#include <string_view>

#include "console/hand_over.hpp"
#include "console/host.hpp"
#include "console/posix/input_wait.hpp"
#include "console/posix/signal_watch.hpp"
#include "console/text_flow.hpp"

namespace console::transcript {

class Transcript final : public Host, public HandOver {
 public:
  // Standard input and output.
  Transcript();
  Transcript(int in_fd, int out_fd);
  // Sends the rest of the story; the console has shown its final frame by then.
  ~Transcript() override;
  Transcript(const Transcript&) = delete;
  Transcript& operator=(const Transcript&) = delete;

  // The text flow that reads the story: to be subscribed to the console.
  ConsoleListener& flow() { return flow_; }

  // Host
  Key ReadKey(const Read& read) override;
  void ShowLast(const Screen& screen, CursorShape cursor) override;
  // Lines typed meanwhile wait in the input; the end report discards them.
  void Pause(const Screen& screen) override;
  // A paste of far too many characters is one bell, not thousands.
  void Beep() override;
  void DiscardTypeAhead() override;
  bool IsTerminal() const override { return in_terminal_ && out_terminal_; }

  bool output_is_terminal() const { return out_terminal_; }
  // The errno of the write that failed, after which nothing more was
  // written; 0 while the whole story has gone out.
  int write_error() const { return write_error_; }

  // Everything written is sent, and the signals are as the program found
  // them: at the program's end, or when the other program goes on writing
  // below the last line.
  void End();
  // The same before another program takes over with a screen of its own
  // (see TextFlow::HandOver): `last_screen` read first.
  void HandBack(const Screen& last_screen) override;
  void TakeBack() override;

 private:
  // Ends a line that was left open (a "? " whose answer never came) and
  // sends everything.
  void Finish();
  // Sends what has been read: before the host waits for input. The bells of
  // the keys handled since the last time ring once.
  void Present();

  void Take(std::string_view line);
  bool Answering() const;
  void Type(std::string_view text);
  void ReadByte(short events);
  void TakeUpSignals();

  posix::SignalWatch signals_;
  int in_fd_;
  int out_fd_;
  bool in_terminal_;
  bool out_terminal_;
  posix::InputWait wait_;
  // `echo_answers`: no terminal's own echo shows the typed line where the
  // story goes, so the flow writes it after the "? ".
  TextFlowListener flow_;
  bool rang_ = false;  // a bell waits in the text
  int write_error_ = 0;

  ReadKind expected_ = ReadKind::kKeyWait;
  std::string line_;  // the line read so far
  std::deque<Key> keys_;
  bool ended_ = false;
  bool hung_up_ = false;  // the terminal went away, rather than the input ending
  int end_signal_ = 0;    // an ending signal that waits for the keys typed before it
};

}  // namespace console::transcript
