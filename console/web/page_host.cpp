#include "console/web/page_host.hpp"

#include <emscripten.h>

#include <exception>

#include "console/program.hpp"

// Shows the page's offer to start again and waits until the player takes it.
EM_ASYNC_JS(void, brimholt_program_ended, (int status, const char* failure),
            { await Module.page.programEnded(status, UTF8ToString(failure)); });

namespace console::web {

void PageHost::RunForever(const std::string& module,
                          const std::function<void(Console&, HandOver&)>& program) {
  for (;;) {
    int status = exit_status::kFatal;
    std::string failure;
    try {
      status = RunOnDevices(keyboard_, display_, module,
                            [&](Console& console) { program(console, *this); });
    } catch (const std::exception& error) {
      failure = error.what();
    } catch (...) {
      failure = "unknown error";
    }
    display_.Finish();
    brimholt_program_ended(status, failure.c_str());
    keyboard_.DiscardTypeAhead();
  }
}

void PageHost::HandBack(const Screen& last_screen) {
  display_.Show(last_screen, CursorShape::kOriginal);
}

}  // namespace console::web
