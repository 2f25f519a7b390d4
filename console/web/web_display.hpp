#pragma once
// The page's screen: every frame's cells go to the page's script, which paints
// them in the VGA font and colours; the screen as a reader reads it (see
// TextFlow) goes to the page as the story, which the player can save as a
// file, and to the page's log, for a screen reader.

#include "console/text_flow.hpp"

namespace console::web {

class WebDisplay final : public TextFlowDisplay {
 public:
  WebDisplay() : TextFlowDisplay(/*echo_answers=*/true) {}  // the page shows no line of its own

  void Show(const Screen& screen, CursorShape cursor) override;
  void Beep() override;
  bool IsTerminal() const override { return true; }

  // A program has ended: a line it left open goes to the log as it stands.
  void Finish();
  // The same when the next program takes the page over (see
  // TextFlow::HandOver), after showing `last_screen`.
  void HandOver(const Screen& last_screen);

 private:
  void SendLines();
};

}  // namespace console::web
