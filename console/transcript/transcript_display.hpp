#pragma once
// The story as lines of plain text: the screen as a reader reads it (see
// TextFlow), the typed answers after their "? ", the bell as BEL. A frame is
// only the moment to read the screen; what has been read goes out when the
// program waits for a new line of input, and at its end.

#include "console/text_flow.hpp"

namespace console::transcript {

class TranscriptDisplay final : public TextFlowDisplay {
 public:
  // `echo_answers`: no terminal's own echo shows the typed line where the
  // story goes, so the display writes it after the "? ".
  TranscriptDisplay(int fd, bool echo_answers);

  void Show(const Screen& screen, CursorShape cursor) override { ReadFrame(screen, cursor); }
  void Beep() override;
  bool IsTerminal() const override { return terminal_; }

  // Sends what has been read: before the keyboard waits for input. The bells
  // of the keys handled since the last time ring once.
  void Present();
  // Ends a line that was left open (a "? " whose answer never came) and
  // sends everything: at the end of the program and before another program
  // writes in its place.
  void Finish();
  // The same before another program takes over with a screen of its own
  // (see TextFlow::HandOver): `last_screen` read first.
  void HandOver(const Screen& last_screen);
  // The errno of the write that failed, after which nothing more is written;
  // 0 while every write has gone out.
  int write_error() const { return write_error_; }

 private:
  int fd_;
  bool terminal_;
  bool rang_ = false;  // a bell waits in the text
  int write_error_ = 0;
};

}  // namespace console::transcript
