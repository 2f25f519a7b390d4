#include "console/web/web_display.hpp"

#include <emscripten.h>

#include "console/web/page_cursor.hpp"

// The page's side of the screen is Module.page (page.js). The cells are the
// screen's 2,000 pairs of a CP850 byte and its attribute, row by row.
EM_JS(void, brimholt_show, (const void* cells, int row, int column, int cursor),
      { Module.page.show(HEAPU8.subarray(cells, cells + 4000), row, column, cursor); });
EM_JS(void, brimholt_beep, (), { Module.page.beep(); });
EM_JS(void, brimholt_log_line, (const char* text, int length),
      { Module.page.logLine(UTF8ToString(text, length)); });

namespace console::web {
namespace {

static_assert(sizeof(ScreenCell) == 2 && kRows * kColumns * 2 == 4000);

}  // namespace

void WebDisplay::Show(const Screen& screen, CursorShape cursor) {
  brimholt_show(&screen.At(1, 1), screen.cursor.row, screen.cursor.column, PageCursor(cursor));
  flow_.Show(screen, cursor, text_);
  SendLines();
}

void WebDisplay::Beep() {
  brimholt_beep();
}

void WebDisplay::BeforeScroll(const Screen& screen) {
  flow_.BeforeScroll(screen, text_);
}

void WebDisplay::BeforeClear(const Screen& screen) {
  flow_.BeforeClear(screen, text_);
}

void WebDisplay::PromptWritten(const Screen& screen) {
  flow_.PromptWritten(screen, text_);
}

void WebDisplay::AnswerTyped(const Screen& screen, std::string_view typed) {
  flow_.AnswerTyped(screen, typed, text_);
  SendLines();
}

void WebDisplay::ReportWritten(const Screen& screen, std::string_view text) {
  flow_.ReportWritten(screen, text);
}

void WebDisplay::Finish() {
  flow_.Finish(text_);
  SendLines();
}

// Whole lines only: an ask's line waits for its answer. Empty lines and rows
// of decoration are nothing to read out.
void WebDisplay::SendLines() {
  std::size_t start = 0;
  for (std::size_t end; (end = text_.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string_view line(text_.data() + start, end - start);
    if (line.find_first_not_of(' ') != std::string_view::npos && !IsDecoration(line)) {
      brimholt_log_line(line.data(), static_cast<int>(line.size()));
    }
  }
  text_.erase(0, start);
}

}  // namespace console::web
