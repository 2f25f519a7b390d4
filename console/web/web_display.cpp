#include "console/web/web_display.hpp"

#include <emscripten.h>

#include "console/web/page_cursor.hpp"

// The page's side of the screen is Module.page (page.js). The cells are the
// screen's 2,000 pairs of a CP850 byte and its attribute, row by row.
EM_JS(void, brimholt_show, (const void* cells, int row, int column, int cursor),
      { Module.page.show(HEAPU8.subarray(cells, cells + 4000), row, column, cursor); });
EM_JS(void, brimholt_beep, (), { Module.page.beep(); });
EM_JS(void, brimholt_text, (const char* kind, const char* text, int length),
      { Module.page.text(UTF8ToString(kind), UTF8ToString(text, length)); });

namespace console::web {
namespace {

static_assert(sizeof(ScreenCell) == 2 && kRows * kColumns * 2 == 4000);

void Text(const char* kind, std::string_view utf8) {
  brimholt_text(kind, utf8.data(), static_cast<int>(utf8.size()));
}

}  // namespace

void WebDisplay::Show(const Screen& screen, CursorShape cursor) {
  brimholt_show(&screen.At(1, 1), screen.cursor.row, screen.cursor.column, PageCursor(cursor));
}

void WebDisplay::Beep() {
  brimholt_beep();
}

void WebDisplay::LineWritten(std::string_view utf8) {
  Text("line", utf8);
}

void WebDisplay::PromptWritten() {
  Text("prompt", "?");
}

void WebDisplay::AnswerTyped(std::string_view utf8) {
  Text("answer", utf8);
}

void WebDisplay::ReportWritten(std::string_view utf8) {
  Text("report", utf8);
}

}  // namespace console::web
