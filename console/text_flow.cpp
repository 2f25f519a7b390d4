#include "console/text_flow.hpp"

#include <algorithm>

#include "console/cp850.hpp"
#include "console/utf8.hpp"

namespace console {
namespace {

constexpr std::uint8_t kBlank = ' ';

void AppendCells(std::string& out, const std::uint8_t* first, const std::uint8_t* last) {
  for (; first != last; ++first) AppendUtf8(out, Cp850ToUnicode(*first));
}

// Box drawing, blocks and shapes (U+2500-U+25FF): the frames and bars.
bool IsBoxOrBlock(char32_t ch) {
  return ch >= U'\u2500' && ch <= U'\u25FF';
}

bool IsLetterOrDigit(char32_t ch) {
  if (ch < 0x80) return (ch >= '0' && ch <= '9') || ((ch | 0x20) >= 'a' && (ch | 0x20) <= 'z');
  return !IsBoxOrBlock(ch);  // the umlauts, ß and the other letters of the code page
}

}  // namespace

bool TextFlow::RowText::StartsWith(const RowText& front) const {
  return front.length <= length &&
         std::equal(front.ch.begin(), front.ch.begin() + front.length, ch.begin());
}

// What a reader sees in a cell: nothing where the colour is the background's.
std::uint8_t TextFlow::Visible(const Screen& screen, int row, int column) const {
  const ScreenCell& cell = screen.At(row, column);
  if (HidesItsText(cell.attr) && !report_cells_[row][column - 1]) return kBlank;
  if (IsBlankCharacter(cell.ch)) return kBlank;
  return cell.ch;
}

// The first `columns` cells of a row; `length` ends at its last character.
TextFlow::RowText TextFlow::Read(const Screen& screen, int row, int columns) const {
  RowText text;
  for (int column = 1; column <= columns; ++column) {
    const std::uint8_t ch = Visible(screen, row, column);
    text.ch[column - 1] = ch;
    if (ch != kBlank) text.length = column;
  }
  return text;
}

bool TextFlow::Empty(const Screen& screen, int row) const {
  for (int column = 1; column <= kColumns; ++column) {
    if (Visible(screen, row, column) != kBlank) return false;
  }
  return true;
}

void TextFlow::Show(const Screen& screen, CursorShape cursor, std::string& out) {
  const bool editing = cursor == CursorShape::kUnderline || cursor == CursorShape::kBlock;
  if (open_ && editing) {  // the answer goes out whole, after its Enter
    typed_ = screen;
    return;
  }
  TellClear(screen);
  SendChangedRows(screen, 1, kRows, out);
  if (!echo_answers_ && cursor == CursorShape::kHidden) AwaitEcho(out);
}

// A line is read for a key wait, and the terminal will show it with its
// Enter: the last line out is left for that Enter to end.
void TextFlow::AwaitEcho(std::string& out) {
  if (awaiting_echo_) return;  // the same read, shown again
  awaiting_echo_ = true;
  if (!out.empty() && out.back() == '\n') {
    out.pop_back();
    left_open_ = true;
  }
}

void TextFlow::KeyLineRead(bool empty) {
  if (!awaiting_echo_) return;
  awaiting_echo_ = false;
  // The echo ended the line left open, or stands as a line of its own.
  if (!left_open_ && anything_out_) last_line_empty_ = empty;
  left_open_ = false;
}

// A key wait that no line ended (a break, the end): the line ends here.
void TextFlow::CloseLeftOpen(std::string& out) {
  awaiting_echo_ = false;
  if (!left_open_) return;
  left_open_ = false;
  out += '\n';
}

// Row 1 leaves the text window, and every other row moves up with what has
// gone out of it.
void TextFlow::BeforeScroll(const Screen& screen, std::string& out) {
  TellClear(screen);
  if (!(open_ && open_row_ == 1)) SendChangedRows(screen, 1, 1, out);
  if (anything_out_ && last_row_ == 0 && Empty(screen, 1)) empty_line_due_ = true;
  std::move(heard_.begin() + 2, heard_.begin() + kTextWindowBottom + 1, heard_.begin() + 1);
  heard_[kTextWindowBottom] = RowText{};
  std::move(report_cells_.begin() + 2, report_cells_.begin() + kTextWindowBottom + 1,
            report_cells_.begin() + 1);
  report_cells_[kTextWindowBottom].reset();
  last_row_ = std::max(0, last_row_ - 1);
  if (open_) --open_row_;
}

// What has gone out of each row stays known: a row that the next screen
// shows as it was is not read again.
void TextFlow::BeforeClear(const Screen& screen, std::string& out) {
  TellClear(screen);
  SendChangedRows(screen, 1, kRows, out);
  for (auto& cells : report_cells_) cells.reset();
  cleared_ = true;
}

// Whether the clear before made a new screen, told at the first moment
// that reads the screen after it: a row that had gone out reads otherwise.
// The same rows written again, and more below them, are the same screen
// going on.
void TextFlow::TellClear(const Screen& screen) {
  if (!cleared_) return;
  cleared_ = false;
  for (int row = 1; row <= kRows; ++row) {
    if (heard_[row].length > 0 && !(Read(screen, row) == heard_[row])) {
      last_row_ = 0;
      empty_line_due_ = anything_out_;
      return;
    }
  }
}

void TextFlow::PromptWritten(const Screen& screen, std::string& out) {
  TellClear(screen);
  const int row = screen.cursor.row;
  typed_ = screen;
  const int columns = screen.cursor.column - 1;
  SendChangedRows(screen, 1, row - 1, out);
  const RowText prompt = Read(screen, row, columns);
  BeginLine(screen, row, out);
  // An ask again on a row that reads as before (the same menu after a
  // refused answer) is a new line: its prompt goes out with it.
  int from = Unheard(row, prompt);
  if (from >= prompt.length) from = 0;
  out.append(static_cast<std::size_t>(from), ' ');
  AppendCells(out, prompt.ch.begin() + from, prompt.ch.begin() + columns);
  heard_[row] = prompt;
  open_ = true;
  open_row_ = row;
  open_columns_ = columns;
}

void TextFlow::AnswerTyped(const Screen& screen, std::string_view typed, std::string& out) {
  if (!open_) return;
  open_ = false;
  if (echo_answers_) {
    out += typed;
    out += '\n';
  }
  // What the answer covers has been read with it.
  for (int row = std::max(1, open_row_); row <= screen.cursor.row; ++row) {
    heard_[row] = Read(screen, row);
  }
  last_row_ = screen.cursor.row;
}

// The report's characters stand in the cells just before the cursor, on
// its row and, for a report that wrapped, the row above.
void TextFlow::ReportWritten(const Screen& screen, std::string_view text) {
  const int end = (screen.cursor.row - 1) * kColumns + screen.cursor.column - 1;
  const int count = static_cast<int>(CharacterCount(text));
  for (int cell = std::max(0, end - count); cell < end; ++cell) {
    report_cells_[cell / kColumns + 1][cell % kColumns] = true;
  }
}

// What was typed of an answer that never came goes with it, as the screen
// shows it.
void TextFlow::Finish(std::string& out) {
  CloseLeftOpen(out);
  if (!open_) return;
  open_ = false;
  if (echo_answers_) {
    for (int row = std::max(1, open_row_); row <= typed_.cursor.row; ++row) {
      const RowText typed = Read(typed_, row);
      const int from = row == open_row_ ? open_columns_ : 0;
      if (typed.length > from) {
        AppendCells(out, typed.ch.begin() + from, typed.ch.begin() + typed.length);
      }
    }
  }
  out += '\n';
}

// The next program's first screen is a new one, but its story knows nothing
// of this one's: the empty line between them goes out here.
void TextFlow::HandOver(const Screen& screen, std::string& out) {
  Show(screen, CursorShape::kOriginal, out);
  Finish(out);
  if (!anything_out_ || last_line_empty_) return;
  out += '\n';
  last_line_empty_ = true;
}

void TextFlow::SendChangedRows(const Screen& screen, int first, int last, std::string& out) {
  for (int row = std::max(first, 1); row <= last; ++row) {
    const RowText now = Read(screen, row);
    if (now == heard_[row]) continue;
    if (open_ && row == open_row_) {
      EndOpenLine(screen, row, now, out);
    } else {
      SendRow(screen, row, now, out);
    }
  }
}

// Something other than the answer's Enter wrote on the row of the ask (a
// break, a report): the line goes on with it, as the screen shows it.
void TextFlow::EndOpenLine(const Screen& screen, int row, const RowText& now, std::string& out) {
  open_ = false;
  if (echo_answers_ && now.StartsWith(heard_[row]) && now.length >= open_columns_) {
    AppendCells(out, now.ch.begin() + open_columns_, now.ch.begin() + now.length);
    out += '\n';
    heard_[row] = now;
    last_row_ = row;
    return;
  }
  out += '\n';  // what the player typed stays on the line that the terminal showed
  SendRow(screen, row, now, out);
}

void TextFlow::SendRow(const Screen& screen, int row, const RowText& now, std::string& out) {
  if (now.length == 0) {  // erased: nothing to read
    heard_[row] = now;
    return;
  }
  BeginLine(screen, row, out);
  const int from = Unheard(row, now);
  out.append(static_cast<std::size_t>(from), ' ');
  AppendCells(out, now.ch.begin() + from, now.ch.begin() + now.length);
  out += '\n';
  heard_[row] = now;
}

// The empty line that separates this row from the last line out, if any.
void TextFlow::BeginLine(const Screen& screen, int row, std::string& out) {
  CloseLeftOpen(out);
  if (anything_out_ && !last_line_empty_ && (empty_line_due_ || EmptyRowBetween(screen, row))) {
    out += '\n';
  }
  anything_out_ = true;
  last_line_empty_ = false;
  empty_line_due_ = false;
  last_row_ = row;
}

// Where the row's new text begins: after what has gone out of it, if it only
// grew at its end.
int TextFlow::Unheard(int row, const RowText& now) const {
  const RowText& heard = heard_[row];
  return heard.length > 0 && now.StartsWith(heard) ? heard.length : 0;
}

bool TextFlow::EmptyRowBetween(const Screen& screen, int row) const {
  if (row > last_row_) {
    for (int between = last_row_ + 1; between < row; ++between) {
      if (Empty(screen, between)) return true;
    }
    return false;
  }
  return row < last_row_ && row > 1 && Empty(screen, row - 1);
}

bool IsDecoration(std::string_view utf8_line) {
  char32_t repeated = 0;
  bool all_same = true;
  bool all_boxes = true;
  int count = 0;
  while (!utf8_line.empty()) {
    const auto decoded = DecodeUtf8(utf8_line);
    if (!decoded) return false;
    utf8_line.remove_prefix(decoded->length);
    const char32_t ch = decoded->ch;
    if (ch == U' ') continue;
    if (IsLetterOrDigit(ch)) return false;
    if (count++ == 0) repeated = ch;
    all_same = all_same && ch == repeated;
    all_boxes = all_boxes && IsBoxOrBlock(ch);
  }
  return count > 0 && (all_boxes || (all_same && count > 1));
}

}  // namespace console
