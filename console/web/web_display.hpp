#pragma once
// The page's screen: every frame's cells go to the page's script, which paints
// them in the VGA font and colours; every line written goes to the page's
// live region as text, for a screen reader.

#include <string_view>

#include "console/devices.hpp"

namespace console::web {

class WebDisplay final : public Display {
 public:
  void Show(const Screen& screen, CursorShape cursor) override;
  void Beep() override;
  bool IsTerminal() const override { return true; }

  void LineWritten(std::string_view utf8) override;
  void PromptWritten() override;
  void AnswerTyped(std::string_view utf8) override;
  void ReportWritten(std::string_view utf8) override;
};

}  // namespace console::web
