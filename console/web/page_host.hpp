#pragma once
// The web page as a host: its keyboard and its screen, a program run on them
// from its start, and after its end the page's offer to start it again.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/hand_over.hpp"
#include "console/web/web_display.hpp"
#include "console/web/web_keyboard.hpp"

namespace console::web {

class PageHost final : public HandOver {
 public:
  Keyboard& keyboard() { return keyboard_; }
  // The screen for the program that takes the page over after HandBack:
  // its story begins as a new process's transcript does.
  Display& NextProgramDisplay();

  // Runs `program` on a new console; when it has ended, its last screen stays
  // and the page offers to start again, which runs it anew, for as long as
  // the page is open. When the player starts anew meanwhile, the program
  // stops and runs anew at once.
  [[noreturn]] void RunForever(const std::string& module,
                               const std::function<void(Console&)>& program);

  // Another program takes the page over: the last screen stays on it until
  // that program shows its own.
  void HandBack(const Screen& last_screen) override;
  void TakeBack() override {}

 private:
  WebKeyboard keyboard_;
  // One for each program of the run, the launcher's first; each reads its
  // own screens into the story. Each stays in its place for the program
  // that holds it while the next is added.
  std::vector<std::unique_ptr<WebDisplay>> displays_;
};

}  // namespace console::web
