#pragma once
// The page's keyboard: the keys that the page's script collects, read one by
// one. A key at hand (replayed from the page's saved game, or typed ahead)
// comes at once; otherwise a read waits for the page without blocking it:
// the program's stack is set aside until the next key comes.

#include "console/devices.hpp"

namespace console::web {

// Thrown by a read when the player starts anew on the page: the program
// stops where it is, without an end of its own, and the page starts the
// launcher again.
struct StartAnew {};

class WebKeyboard final : public Keyboard {
 public:
  WebKeyboard();
  // The page's status line says what the program waits for.
  void Expect(ReadKind kind) override;
  Key ReadKey() override;
  void DiscardTypeAhead() override;
  bool IsTerminal() const override { return true; }  // a player sits at the page
  // While the page replays its kept game no one waits for the report.
  void Pause() override;
};

}  // namespace console::web
