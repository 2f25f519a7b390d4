#pragma once
// The web page as a host: a program run on the page from its start, and
// after its end the page's offer to start it again.
//
// Every frame's cells go to the page's script, which paints them in the VGA
// font and colours; the screen as a reader reads it (see TextFlow) goes to
// the page as the story, which the player can save as a file, and to the
// page's log, for a screen reader. The keys are those that the page's script
// collects, read one by one: a key at hand (replayed from the page's saved
// game, or typed ahead) comes at once; otherwise a read waits for the page
// without blocking it: the program's stack is set aside until the next key
// comes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/hand_over.hpp"
#include "console/host.hpp"
#include "console/text_flow.hpp"

namespace console::web {

// Thrown by a read when the player starts anew on the page: the program
// stops where it is, without an end of its own, and the page starts the
// launcher again.
struct StartAnew {};

class PageHost final : public Host, public HandOver {
 public:
  PageHost();

  // Runs `program` on a new console; when it has ended, its last screen stays
  // and the page offers to start again, which runs it anew, for as long as
  // the page is open. When the player starts anew meanwhile, the program
  // stops and runs anew at once.
  [[noreturn]] void RunForever(const std::string& module,
                               const std::function<void(Console&)>& program);

  // Host
  // The page's status line says what the program waits for.
  Key ReadKey(const Read& read) override;
  void ShowLast(const Screen& screen, CursorShape cursor) override;
  // While the page replays its kept game no one waits for the report.
  void Pause(const Screen& screen) override;
  void Beep() override;
  void DiscardTypeAhead() override;
  bool IsTerminal() const override { return true; }  // a player sits at the page

  // Another program takes the page over: the last screen stays on it until
  // that program shows its own.
  void HandBack(const Screen& last_screen) override;
  void TakeBack() override {}
  // The console of the program that takes the page over after HandBack: its
  // story begins as a new process's transcript does.
  void NextProgram(Console& console);

 private:
  void Show(const Screen& screen, CursorShape cursor);
  void SendLines();
  // A program has ended: a line it left open goes to the log as it stands.
  void Finish();

  // One for each program of the run, the launcher's first; each reads its
  // own screens into the story (the page shows no line of its own, so the
  // flow writes the typed answers). Each stays in its place for the console
  // that it listens to while the next is added.
  std::vector<std::unique_ptr<TextFlowListener>> flows_;
};

}  // namespace console::web
