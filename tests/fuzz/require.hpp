#pragma once
// A broken rule ends the run at once: the fuzzer keeps the input that shows
// it, and the corpus replay fails with the reason on stderr.

#include <cstdio>
#include <cstdlib>

#include "console/screen.hpp"

namespace fuzz {

[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

inline void Require(bool holds, const char* what) {
  if (!holds) Fail(what);
}

// The console's cursor stays on the screen, at most waiting behind column 80.
inline void RequireCursorOnScreen(const console::Screen& screen) {
  const auto at = screen.cursor;
  Require(at.row >= 1 && at.row <= console::kRows && at.column >= 1 &&
              at.column <= console::kPendingWrapColumn,
          "the cursor off the screen");
}

}  // namespace fuzz
