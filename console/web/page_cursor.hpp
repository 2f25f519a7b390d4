#pragma once
// The page knows three cursors: 0 none, 1 the underline, 2 the insert mode's
// half-height block. Shared by the page's display and the tests that compare
// frames with the page's.

#include "console/devices.hpp"

namespace console::web {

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

}  // namespace console::web
