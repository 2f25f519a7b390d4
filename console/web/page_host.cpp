#include "console/web/page_host.hpp"

#include <emscripten.h>

#include <exception>

#include "console/program.hpp"
#include "console/web/page_protocol.hpp"

// The page's side is Module.page (page.js).
// The page starts a new key list and a new story with each run.
EM_JS(void, brimholt_program_starts, (), { Module.page.programStarts(); });
// Shows the page's offer to start again and waits until the player takes it.
EM_ASYNC_JS(void, brimholt_program_ended, (int status, const char* failure),
            { await Module.page.programEnded(status, UTF8ToString(failure)); });

// The cells are the screen's 2,000 pairs of a CP850 byte and its attribute,
// row by row.
EM_JS(void, brimholt_show, (const void* cells, int row, int column, int cursor),
      { Module.page.show(HEAPU8.subarray(cells, cells + 4000), row, column, cursor); });
EM_JS(void, brimholt_beep, (), { Module.page.beep(); });
// The story's whole lines so far, and the line that is still open (an ask
// waiting for its answer).
EM_JS(void, brimholt_story, (const char* lines, int length, const char* open, int open_length),
      { Module.page.story(UTF8ToString(lines, length), UTF8ToString(open, open_length)); });
EM_JS(void, brimholt_log_line, (const char* text, int length),
      { Module.page.logLine(UTF8ToString(text, length)); });

EM_JS(int, brimholt_key_at_hand, (), { return Module.page.keyAtHand(); });
EM_ASYNC_JS(int, brimholt_next_key, (), { return await Module.page.nextKey(); });
EM_JS(void, brimholt_discard_keys, (), { Module.page.discardKeys(); });
// What the read is for (see PageReadKind).
EM_JS(void, brimholt_expect, (const char* kind), { Module.page.expect(UTF8ToString(kind)); });
EM_JS(int, brimholt_pause_wanted, (), { return Module.page.pause() ? 1 : 0; });
EM_JS(void, brimholt_key_codes, (const char* names, int step, int no_key, int start_anew),
      { Module.page.setKeyCodes(UTF8ToString(names), step, no_key, start_anew); });

namespace console::web {
namespace {

static_assert(sizeof(ScreenCell) == 2 && kRows * kColumns * 2 == 4000);

}  // namespace

PageHost::PageHost() {
  brimholt_key_codes(PageKeyNames().c_str(), kPageKeyStep, kPageNoKey, kPageStartAnew);
}

void PageHost::RunForever(const std::string& module, const std::function<void(Console&)>& program) {
  for (;;) {
    flows_.clear();
    flows_.push_back(std::make_unique<TextFlowListener>(/*echo_answers=*/true));
    brimholt_program_starts();
    int status = exit_status::kFatal;
    std::string failure;
    try {
      status = RunOnDevices(*this, module, program, flows_.back().get());
    } catch (const StartAnew&) {
      DiscardTypeAhead();
      continue;
    } catch (const std::exception& error) {
      failure = error.what();
    } catch (...) {
      failure = "unknown error";
    }
    Finish();
    brimholt_program_ended(status, failure.c_str());
    DiscardTypeAhead();
  }
}

// The frame has been read into the story as the console's read began. A key
// at hand needs no wait, which would set the stack aside and take it up
// again: a replay of hundreds of keys runs through at once.
Key PageHost::ReadKey(const Read& read) {
  brimholt_show(&read.screen.At(1, 1), read.screen.cursor.row, read.screen.cursor.column,
                PageCursor(read.cursor));
  SendLines();
  brimholt_expect(PageReadKind(read.kind).data());
  int code = brimholt_key_at_hand();
  if (code == kPageNoKey) code = brimholt_next_key();
  if (code == kPageStartAnew) throw StartAnew{};
  return KeyFromPage(code);
}

void PageHost::ShowLast(const Screen& screen, CursorShape cursor) {
  Show(screen, cursor);
}

void PageHost::Pause(const Screen& screen) {
  Show(screen, CursorShape::kHidden);
  if (brimholt_pause_wanted()) emscripten_sleep(static_cast<unsigned>(kReportPause.count()));
}

void PageHost::Beep() {
  brimholt_beep();
}

void PageHost::DiscardTypeAhead() {
  brimholt_discard_keys();
}

void PageHost::HandBack(const Screen& last_screen) {
  brimholt_show(&last_screen.At(1, 1), last_screen.cursor.row, last_screen.cursor.column,
                PageCursor(CursorShape::kOriginal));
  flows_.back()->HandOver(last_screen);  // reads the screen as Show does
  SendLines();
}

void PageHost::NextProgram(Console& console) {
  Finish();
  flows_.push_back(std::make_unique<TextFlowListener>(/*echo_answers=*/true));
  console.Subscribe(*flows_.back());
}

// A frame outside a read: painted, and read into the story.
void PageHost::Show(const Screen& screen, CursorShape cursor) {
  brimholt_show(&screen.At(1, 1), screen.cursor.row, screen.cursor.column, PageCursor(cursor));
  flows_.back()->Show(screen, cursor);
  SendLines();
}

void PageHost::Finish() {
  flows_.back()->Finish();
  SendLines();
}

// The story gets every line as the transcript writes it. The log gets whole
// lines only: an ask's line waits for its answer. Empty lines and rows of
// decoration are nothing to read out.
void PageHost::SendLines() {
  std::string& lines = flows_.back()->text();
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
