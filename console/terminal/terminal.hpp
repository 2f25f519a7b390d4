#pragma once
// The player's terminal as the console's keyboard and display: keys from
// standard input, frames to standard output, and the terminal handed back as
// the player had it when the program ends.

#include "console/hand_over.hpp"
#include "console/posix/signal_watch.hpp"
#include "console/terminal/raw_mode.hpp"
#include "console/terminal/renderer.hpp"
#include "console/terminal/terminal_display.hpp"
#include "console/terminal/terminal_keyboard.hpp"

namespace console::terminal {

// No colours where NO_COLOR is set and not empty; else the colours that
// TERM, COLORTERM and the terminal's description call for (see
// ChooseColourMode).
ColourMode ColourModeFromEnvironment();
// Whether the terminal is known to repeat a character (REP): the real xterm
// (see ChooseRepeat).
bool RepeatFromEnvironment();

class Terminal final : public HandOver {
 public:
  // Standard input and output, colours and REP as the environment says.
  Terminal();
  Terminal(int in_fd, int out_fd, ColourMode mode, bool repeat = false);
  // Ends the program's time on the terminal (see End), if nothing has.
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  Keyboard& keyboard() { return keyboard_; }
  Display& display() { return display_; }
  // The errno of the write to the output that failed, after which nothing
  // more was written; 0 while everything has gone out.
  int write_error() const { return display_.write_error(); }

  // The program's end: hands the terminal back (see HandBack) with the last
  // screen that the console showed, drawn as well as the window allows, and
  // the cursor at the start of a fresh line below it. Nothing more after a
  // HandBack or an End.
  void End();
  // The terminal handed back with the screen left exactly as it is, cursor
  // included: colours and cursor shape as the player had them, the player's
  // settings back. Another program started in this one's place then finds
  // the player's own settings and this one's screen. Doing it twice does
  // nothing more.
  void HandBack();
  // The same after showing `last_screen` with the player's cursor.
  void HandBack(const Screen& last_screen) override;
  // Raw mode again after HandBack, when the other program could not be
  // started; the next frame redraws the whole screen.
  void TakeBack() override;

 private:
  void Start();
  void Leave();

  posix::SignalWatch signals_;  // first: no moment passes in raw mode without its handlers
  RawMode raw_;
  TerminalDisplay display_;
  TerminalKeyboard keyboard_;
  bool paste_ = false;  // bracketed paste switched on
  bool handed_back_ = false;
};

}  // namespace console::terminal
