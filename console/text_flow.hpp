#pragma once
// The screen as a reader reads it, from top to bottom, as lines of text: for
// the hosts that show the story as lines (a transcript, the page's log for a
// screen reader) rather than as cells.
//
// A row goes out when the program next waits, when it is about to scroll out
// of the text window, or before a clear; it goes out as it then reads: the
// characters of its visible cells, blanks at its end dropped, the columns of
// text placed further right kept as blanks. A row that has gone out goes out
// again only when its text changes, however the screen got there (a clear
// and the same rows written again); when it only grew at its end, only what
// was added goes out, at its column. Colours alone change nothing, but a cell
// whose colour equals its background reads as a blank. Between two rows of
// one screen with an empty row between them comes one empty line, and a new
// screen (a clear after which a row that had gone out reads otherwise)
// begins after one, also the next program's after a hand-over; never two
// empty lines in a row.
//
// An ask writes its row up to the "? " and leaves the line open; the typed
// answer ends it. All text is UTF-8; lines end with '\n'.

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "console/host.hpp"
#include "console/screen.hpp"

namespace console {

class TextFlow {
 public:
  // `echo_answers`: the flow writes the typed answer after its "? ". Without
  // it, whoever typed the answer has seen it already (a terminal's own echo),
  // and their Enter has ended the line.
  explicit TextFlow(bool echo_answers) : echo_answers_(echo_answers) {}

  // Each appends what goes out to `out`.
  // The program shows a frame: before it waits, or at its end. While an
  // answer is being edited (the cursor shown) nothing goes out.
  void Show(const Screen& screen, CursorShape cursor, std::string& out);
  void BeforeScroll(const Screen& screen, std::string& out);
  void BeforeClear(const Screen& screen, std::string& out);
  // The "? " is on the screen, the cursor behind it.
  void PromptWritten(const Screen& screen, std::string& out);
  // Enter has finished the answer; the screen shows it.
  void AnswerTyped(const Screen& screen, std::string_view typed, std::string& out);
  // The report's cells are read whatever their colours: its characters keep
  // the colours of the cells they are written into, which may hide them.
  void ReportWritten(const Screen& screen, std::string_view text);
  // Ends a line left open (an ask whose answer never came).
  void Finish(std::string& out);
  // Without `echo_answers`: the line of a key wait (or of the end report's
  // key) has been read, which the terminal has shown, with its Enter.
  void KeyLineRead(bool empty);
  // Another program takes the screen over: `screen` is read, and the empty
  // line that begins the other's first screen goes out.
  void HandOver(const Screen& screen, std::string& out);

 private:
  // A row as it reads: CP850 bytes, invisible cells as blanks, up to its
  // last character that is not a blank.
  struct RowText {
    std::array<std::uint8_t, kColumns> ch{};
    int length = 0;
    friend bool operator==(const RowText& a, const RowText& b) {
      return a.length == b.length &&
             std::equal(a.ch.begin(), a.ch.begin() + a.length, b.ch.begin());
    }
    bool StartsWith(const RowText& front) const;
  };
  RowText Read(const Screen& screen, int row, int columns = kColumns) const;
  bool Empty(const Screen& screen, int row) const;
  std::uint8_t Visible(const Screen& screen, int row, int column) const;

  void TellClear(const Screen& screen);
  void AwaitEcho(std::string& out);
  void CloseLeftOpen(std::string& out);
  void SendChangedRows(const Screen& screen, int first, int last, std::string& out);
  void SendRow(const Screen& screen, int row, const RowText& now, std::string& out);
  void EndOpenLine(const Screen& screen, int row, const RowText& now, std::string& out);
  void BeginLine(const Screen& screen, int row, std::string& out);
  int Unheard(int row, const RowText& now) const;
  bool EmptyRowBetween(const Screen& screen, int row) const;

  bool echo_answers_;
  std::array<RowText, kRows + 1> heard_{};  // what has gone out of each row, by row number
  std::array<std::bitset<kColumns>, kRows + 1> report_cells_{};  // read in any colours
  int last_row_ = 0;  // the row of the last line out; 0: above row 1
  bool anything_out_ = false;
  bool last_line_empty_ = true;
  bool empty_line_due_ = false;  // a new screen, or an empty row scrolled away, since the last line
  bool cleared_ = false;         // a clear that no moment has read the screen after
  bool open_ = false;            // an ask whose answer has not come
  int open_row_ = 0;             // its row; below 1 once it has scrolled out
  int open_columns_ = 0;         // the cells of its row that have gone out
  Screen typed_;                 // the screen while its answer is typed
  bool awaiting_echo_ = false;   // a key wait's line is read next, and the terminal shows it
  bool left_open_ = false;       // the last line out waits for that line's Enter to end it
};

// A text flow that listens to a console: a host that shows the story as
// lines subscribes it, and its text waits in `text()` for the host's medium.
class TextFlowListener final : public ConsoleListener {
 public:
  explicit TextFlowListener(bool echo_answers) : flow_(echo_answers) {}

  void BeforeScroll(const Screen& screen) override { flow_.BeforeScroll(screen, text_); }
  void BeforeClear(const Screen& screen) override { flow_.BeforeClear(screen, text_); }
  void OnPrompt(const Screen& screen) override { flow_.PromptWritten(screen, text_); }
  void OnAnswerTyped(const Screen& screen, std::string_view typed) override {
    flow_.AnswerTyped(screen, typed, text_);
  }
  void OnReport(const Screen& screen, std::string_view report) override {
    flow_.ReportWritten(screen, report);
  }
  void OnRead(const Read& read) override { Show(read.screen, read.cursor); }

  // A frame that the host shows outside a read: the last screen, the end
  // report's pause.
  void Show(const Screen& screen, CursorShape cursor) { flow_.Show(screen, cursor, text_); }
  // See TextFlow::KeyLineRead, Finish and HandOver.
  void KeyLineRead(bool empty) { flow_.KeyLineRead(empty); }
  void Finish() { flow_.Finish(text_); }
  void HandOver(const Screen& screen) { flow_.HandOver(screen, text_); }
  std::string& text() { return text_; }

 private:
  TextFlow flow_;
  std::string text_;
};

// A line that is only decoration: no letter and no digit, and nothing but
// one character repeated ("~~~~", "====", a row of asterisks) or box-drawing
// and block characters. Blanks do not count.
bool IsDecoration(std::string_view utf8_line);

}  // namespace console
