#include "console/web/web_keyboard.hpp"

#include <emscripten.h>

#include "console/web/page_keys.hpp"

// The page's side of the keyboard is Module.page (page.js).
EM_ASYNC_JS(int, brimholt_next_key, (), { return await Module.page.nextKey(); });
EM_JS(void, brimholt_discard_keys, (), { Module.page.discardKeys(); });
EM_JS(void, brimholt_expect, (int answer), { Module.page.expect(answer ? "answer" : "key"); });
EM_JS(void, brimholt_key_names, (const char* names, int step),
      { Module.page.setKeyNames(UTF8ToString(names), step); });

namespace console::web {
namespace {

constexpr int kPauseMilliseconds = 500;

}  // namespace

WebKeyboard::WebKeyboard() {
  brimholt_key_names(PageKeyNames().c_str(), kPageKeyStep);
}

void WebKeyboard::Expect(ReadKind kind) {
  brimholt_expect(kind == ReadKind::kAskStart || kind == ReadKind::kAnswerKey);
}

Key WebKeyboard::ReadKey() {
  return KeyFromPage(brimholt_next_key());
}

void WebKeyboard::DiscardTypeAhead() {
  brimholt_discard_keys();
}

void WebKeyboard::Pause() {
  emscripten_sleep(kPauseMilliseconds);
}

}  // namespace console::web
