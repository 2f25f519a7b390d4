#pragma once
// The page's keyboard: the keys that the page's script collects, read one by
// one. A read waits for the page without blocking it: the program's stack is
// set aside until the next key comes.

#include "console/devices.hpp"

namespace console::web {

class WebKeyboard final : public Keyboard {
 public:
  WebKeyboard();
  // The page's status line says what the program waits for.
  void Expect(ReadKind kind) override;
  Key ReadKey() override;
  void DiscardTypeAhead() override;
  bool IsTerminal() const override { return true; }  // a player sits at the page
  void Pause() override;
};

}  // namespace console::web
