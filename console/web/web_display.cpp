#include "console/web/web_display.hpp"

#include <emscripten.h>

#include "console/web/page_cursor.hpp"

// The page's side of the screen is Module.page (page.js). The cells are the
// screen's 2,000 pairs of a CP850 byte and its attribute, row by row.
EM_JS(void, brimholt_show, (const void* cells, int row, int column, int cursor),
      { Module.page.show(HEAPU8.subarray(cells, cells + 4000), row, column, cursor); });
EM_JS(void, brimholt_beep, (), { Module.page.beep(); });
// The story's whole lines so far, and the line that is still open (an ask
// waiting for its answer).
EM_JS(void, brimholt_story, (const char* lines, int length, const char* open, int open_length),
      { Module.page.story(UTF8ToString(lines, length), UTF8ToString(open, open_length)); });
EM_JS(void, brimholt_log_line, (const char* text, int length),
      { Module.page.logLine(UTF8ToString(text, length)); });

namespace console::web {
namespace {

static_assert(sizeof(ScreenCell) == 2 && kRows * kColumns * 2 == 4000);

}  // namespace

void WebDisplay::Show(const Screen& screen, CursorShape cursor) {
  brimholt_show(&screen.At(1, 1), screen.cursor.row, screen.cursor.column, PageCursor(cursor));
  ReadFrame(screen, cursor);
  SendLines();
}

void WebDisplay::Beep() {
  brimholt_beep();
}

void WebDisplay::Finish() {
  EndOpenLine();
  SendLines();
}

void WebDisplay::HandOver(const Screen& last_screen) {
  brimholt_show(&last_screen.At(1, 1), last_screen.cursor.row, last_screen.cursor.column,
                PageCursor(CursorShape::kOriginal));
  HandOverFlow(last_screen);  // reads the screen as Show does
  SendLines();
}

// The story gets every line as the transcript writes it. The log gets whole
// lines only: an ask's line waits for its answer. Empty lines and rows of
// decoration are nothing to read out.
void WebDisplay::SendLines() {
  std::string& lines = text();
  const std::size_t whole = lines.rfind('\n') + 1;  // 0 when there is none
  brimholt_story(lines.data(), static_cast<int>(whole), lines.data() + whole,
                 static_cast<int>(lines.size() - whole));
  std::size_t start = 0;
  for (std::size_t end; (end = lines.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string_view line(lines.data() + start, end - start);
    if (line.find_first_not_of(' ') != std::string_view::npos && !IsDecoration(line)) {
      brimholt_log_line(line.data(), static_cast<int>(line.size()));
    }
  }
  lines.erase(0, start);
}

}  // namespace console::web
