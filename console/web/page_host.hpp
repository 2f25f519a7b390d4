#pragma once
// The web page as a host: its keyboard and its screen, a program run on them
// from its start, and after its end the page's offer to start it again.

#include <functional>
#include <string>

#include "console/console.hpp"
#include "console/hand_over.hpp"
#include "console/web/web_display.hpp"
#include "console/web/web_keyboard.hpp"

namespace console::web {

class PageHost final : public HandOver {
 public:
  Keyboard& keyboard() { return keyboard_; }
  Display& display() { return display_; }

  // Runs `program` on a new console; when it has ended, its last screen stays
  // and the page offers to start again, which runs it anew, for as long as
  // the page is open.
  [[noreturn]] void RunForever(const std::string& module,
                               const std::function<void(Console&, HandOver&)>& program);

  // Another program takes the page over: the last screen stays on it until
  // that program shows its own.
  void HandBack(const Screen& last_screen) override;
  void TakeBack() override {}

 private:
  WebKeyboard keyboard_;
  WebDisplay display_;
};

}  // namespace console::web
