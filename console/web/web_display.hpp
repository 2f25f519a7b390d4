#pragma once
// The page's screen: every frame's cells go to the page's script, which paints
// them in the VGA font and colours; the screen as a reader reads it (see
// TextFlow) goes to the page's log, for a screen reader.

#include <string>
#include <string_view>

#include "console/devices.hpp"
#include "console/text_flow.hpp"

namespace console::web {

class WebDisplay final : public Display {
 public:
  void Show(const Screen& screen, CursorShape cursor) override;
  void Beep() override;
  bool IsTerminal() const override { return true; }

  void BeforeScroll(const Screen& screen) override;
  void BeforeClear(const Screen& screen) override;
  void PromptWritten(const Screen& screen) override;
  void AnswerTyped(const Screen& screen, std::string_view typed) override;
  void ReportWritten(const Screen& screen, std::string_view text) override;

  // A program has ended: a line it left open goes to the log as it stands.
  void Finish();

 private:
  void SendLines();

  TextFlow flow_{/*echo_answers=*/true};  // the page shows no line of its own
  std::string text_;                      // read and not yet in the log
};

}  // namespace console::web
