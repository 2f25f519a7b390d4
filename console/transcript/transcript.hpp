#pragma once
// The story as a transcript, for where there is no screen to draw on: output
// into a file or another program, or a terminal that only writes lines
// (TERM=dumb: an editor's shell, a braille or speech console). Keys come as
// lines; the terminal keeps its own line mode.

#include "console/hand_over.hpp"
#include "console/posix/signal_watch.hpp"
#include "console/transcript/transcript_display.hpp"
#include "console/transcript/transcript_keyboard.hpp"

namespace console::transcript {

class Transcript final : public HandOver {
 public:
  // Standard input and output.
  Transcript();
  Transcript(int in_fd, int out_fd);
  // Sends the rest of the story; the console has shown its final frame by then.
  ~Transcript() override;
  Transcript(const Transcript&) = delete;
  Transcript& operator=(const Transcript&) = delete;

  Keyboard& keyboard() { return keyboard_; }
  Display& display() { return display_; }
  // The errno of the write that failed, after which nothing more was
  // written; 0 while the whole story has gone out.
  int write_error() const { return display_.write_error(); }

  // Everything written is sent, and the signals are as the program found
  // them: at the program's end, or when the other program goes on writing
  // below the last line.
  void End();
  void HandBack(const Screen& last_screen) override;
  void TakeBack() override;

 private:
  posix::SignalWatch signals_;
  TranscriptDisplay display_;
  TranscriptKeyboard keyboard_;
};

}  // namespace console::transcript
