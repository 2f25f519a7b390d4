#pragma once
// What crosses between the program and the page's script, in the script's
// terms: the keys as numbers, the cursor's shape and what a read is for.
// Shared by the page's host and the tests that compare frames with the
// page's.

#include <string>
#include <string_view>

#include "console/host.hpp"
#include "console/key.hpp"

namespace console::web {

// The script gets the list of key names and the step once, and hands over
// each key as one number: the name's place in the list times the step, plus
// the character.
inline constexpr int kPageKeyStep = 0x200000;  // above every Unicode character
// What the page answers instead of a key: none at hand yet, or the player
// chose to start anew.
inline constexpr int kPageNoKey = -1;
inline constexpr int kPageStartAnew = -2;

// The names, separated by spaces, in the order that the numbers count.
std::string PageKeyNames();

// The key that the page's number stands for; a number that stands for none is
// an unknown editing key.
Key KeyFromPage(int code);

// The page knows three cursors: 0 none, 1 the underline, 2 the insert mode's
// half-height block.
constexpr int PageCursor(CursorShape shape) {
  switch (shape) {
    case CursorShape::kHidden:
      return 0;
    case CursorShape::kUnderline:
    case CursorShape::kOriginal:  // the player's own cursor is the underline
      return 1;
    case CursorShape::kBlock:
      return 2;
  }
  return 0;
}

// What the read is for, as the page knows it: "key" (a key wait), "ask" (an
// answer's first key), "answer" (its later keys) or "report" (the end
// report's key). The page's text field and status go by it, and the step
// back by where each wait began.
constexpr std::string_view PageReadKind(ReadKind kind) {
  switch (kind) {
    case ReadKind::kKeyWait:
      return "key";
    case ReadKind::kAskStart:
      return "ask";
    case ReadKind::kAnswerKey:
      return "answer";
    case ReadKind::kReportKey:
      return "report";
  }
  return "key";
}

}  // namespace console::web
