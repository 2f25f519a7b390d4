#include "console/web/page_host.hpp"

#include <emscripten.h>

#include <exception>

#include "console/program.hpp"

// The page starts a new key list and a new story with each run.
EM_JS(void, brimholt_program_starts, (), { Module.page.programStarts(); });
// Shows the page's offer to start again and waits until the player takes it.
EM_ASYNC_JS(void, brimholt_program_ended, (int status, const char* failure),
            { await Module.page.programEnded(status, UTF8ToString(failure)); });

namespace console::web {

void PageHost::RunForever(const std::string& module, const std::function<void(Console&)>& program) {
  for (;;) {
    displays_.clear();
    displays_.push_back(std::make_unique<WebDisplay>());
    brimholt_program_starts();
    int status = exit_status::kFatal;
    std::string failure;
    try {
      status = RunOnDevices(keyboard_, *displays_.back(), module, program);
    } catch (const StartAnew&) {
      keyboard_.DiscardTypeAhead();
      continue;
    } catch (const std::exception& error) {
      failure = error.what();
    } catch (...) {
      failure = "unknown error";
    }
    displays_.back()->Finish();
    brimholt_program_ended(status, failure.c_str());
    keyboard_.DiscardTypeAhead();
  }
}

void PageHost::HandBack(const Screen& last_screen) {
  displays_.back()->HandOver(last_screen);
}

Display& PageHost::NextProgramDisplay() {
  displays_.back()->Finish();
  return *displays_.emplace_back(std::make_unique<WebDisplay>());
}

}  // namespace console::web
