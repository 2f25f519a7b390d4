#include "console/web/web_keyboard.hpp"

#include <emscripten.h>

#include "console/web/page_keys.hpp"

// The page's side of the keyboard is Module.page (page.js).
EM_JS(int, brimholt_key_at_hand, (), { return Module.page.keyAtHand(); });
EM_ASYNC_JS(int, brimholt_next_key, (), { return await Module.page.nextKey(); });
EM_JS(void, brimholt_discard_keys, (), { Module.page.discardKeys(); });
// What the read is for: "key" (a key wait), "ask" (an answer's first key),
// "answer" (its later keys) or "report" (the end report's key).
EM_JS(void, brimholt_expect, (const char* kind), { Module.page.expect(UTF8ToString(kind)); });
EM_JS(int, brimholt_pause_wanted, (), { return Module.page.pause() ? 1 : 0; });
EM_JS(void, brimholt_key_codes, (const char* names, int step, int no_key, int start_anew),
      { Module.page.setKeyCodes(UTF8ToString(names), step, no_key, start_anew); });

namespace console::web {

WebKeyboard::WebKeyboard() {
  brimholt_key_codes(PageKeyNames().c_str(), kPageKeyStep, kPageNoKey, kPageStartAnew);
}

void WebKeyboard::Expect(ReadKind kind) {
  switch (kind) {
    case ReadKind::kKeyWait:
      return brimholt_expect("key");
    case ReadKind::kAskStart:
      return brimholt_expect("ask");
    case ReadKind::kAnswerKey:
      return brimholt_expect("answer");
    case ReadKind::kReportKey:
      return brimholt_expect("report");
  }
}

// A key at hand needs no wait, which would set the stack aside and take it
// up again: a replay of hundreds of keys runs through at once.
Key WebKeyboard::ReadKey() {
  int code = brimholt_key_at_hand();
  if (code == kPageNoKey) code = brimholt_next_key();
  if (code == kPageStartAnew) throw StartAnew{};
  return KeyFromPage(code);
}

void WebKeyboard::DiscardTypeAhead() {
  brimholt_discard_keys();
}

void WebKeyboard::Pause() {
  if (brimholt_pause_wanted()) emscripten_sleep(static_cast<unsigned>(kReportPause.count()));
}

}  // namespace console::web
