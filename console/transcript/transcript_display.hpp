#pragma once
// The story as lines of plain text: every line the program writes, in the
// order written and without colours, a clear as an empty line, the "? " of
// an ask, the reports, and the bell as BEL. Frames are not drawn; a frame is
// only the moment to send what has been written.

#include <string>
#include <string_view>

#include "console/devices.hpp"

namespace console::transcript {

class TranscriptDisplay final : public Display {
 public:
  // `echo_answers`: no terminal's own echo shows the typed line where the
  // story goes, so the display writes it after the "? ".
  TranscriptDisplay(int fd, bool echo_answers);

  void Show(const Screen& screen, CursorShape cursor) override;
  void Beep() override;
  bool IsTerminal() const override { return terminal_; }

  void ScreenCleared() override;
  void LineWritten(std::string_view text) override;
  void PromptWritten() override;
  void AnswerTyped(std::string_view typed) override;
  void ReportWritten(std::string_view text) override;

  // Ends a line that was left open (a "? " whose answer never came) and
  // sends everything: at the end of the program and before another program
  // writes in its place.
  void Finish();
  // The errno of the write that failed, after which nothing more is written;
  // 0 while every write has gone out.
  int write_error() const { return write_error_; }

 private:
  void Line(std::string_view text);
  void Flush();

  int fd_;
  bool terminal_;
  bool echo_answers_;
  bool line_open_ = false;  // the "? " of an ask, not yet ended
  int write_error_ = 0;
  std::string pending_;
};

}  // namespace console::transcript
