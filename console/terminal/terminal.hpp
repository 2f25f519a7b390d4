#pragma once
// The player's terminal as the console's keyboard and display: keys from
// standard input, frames to standard output, and the terminal handed back as
// the player had it when the program ends.

#include <memory>

#include "console/devices.hpp"
#include "console/hand_over.hpp"
#include "console/terminal/renderer.hpp"

namespace console::terminal {

// The colours that TERM, COLORTERM and the terminal's description call for
// (see ChooseColourMode).
ColourMode ColourModeFromEnvironment();
// Whether the terminal is known to repeat a character (REP): the real xterm
// (see ChooseRepeat).
bool RepeatFromEnvironment();

class Terminal final : public HandOver {
 public:
  // Standard input and output, colours and REP as the environment says.
  Terminal();
  Terminal(int in_fd, int out_fd, ColourMode mode, bool repeat = false);
  // Hands the terminal back (see HandBack). The console has shown its final
  // frame by then.
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  Keyboard& keyboard();
  Display& display();

  // The terminal as at the end of a program, with the screen left as it is:
  // colours and cursor as the player had them, the player's settings back.
  // Another program started in this one's place then finds the player's own
  // settings. Doing it twice does nothing more.
  void HandBack();
  // The same after showing `last_screen` with the player's cursor.
  void HandBack(const Screen& last_screen) override;
  // Raw mode again after HandBack, when the other program could not be
  // started; the next frame redraws the whole screen.
  void TakeBack() override;

 private:
  class Session;  // raw mode with the keyboard and display over it
  std::unique_ptr<Session> session_;
};

}  // namespace console::terminal
