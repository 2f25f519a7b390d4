#pragma once
// The player's terminal as the console's host: keys from the input
// descriptor, frames to the output descriptor (or the notice while the window
// is too small), and the terminal handed back as the player had it when the
// program ends. Bytes piped in from a file or another program are keys as
// well, their line feeds Enter.
//
// A frame goes out only when the terminal is about to wait for a byte, so
// that keys handled in a row (a paste, keys typed ahead) cost one frame and
// one bell between them, not one each.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/hand_over.hpp"
#include "console/host.hpp"
#include "console/posix/input_wait.hpp"
#include "console/posix/signal_watch.hpp"
#include "console/terminal/key_decoder.hpp"
#include "console/terminal/raw_mode.hpp"
#include "console/terminal/renderer.hpp"
#include "console/terminal/small_window.hpp"

namespace console::terminal {

// No colours where NO_COLOR is set and not empty; else the colours that
// TERM, COLORTERM and the terminal's description call for (see
// ChooseColourMode).
ColourMode ColourModeFromEnvironment();
// Whether the terminal is known to repeat a character (REP): the real xterm
// (see ChooseRepeat).
bool RepeatFromEnvironment();

class Terminal final : public Host, public HandOver {
 public:
  // Standard input and output, colours and REP as the environment says.
  Terminal();
  Terminal(int in_fd, int out_fd, ColourMode mode, bool repeat = false);
  // Ends the program's time on the terminal (see End), if nothing has.
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Host
  Key ReadKey(const Read& read) override;
  // Kept for End or HandBack, which draw it.
  void ShowLast(const Screen& screen, CursorShape cursor) override;
  // Keys wait in the input meanwhile; the end report discards them anyway.
  void Pause(const Screen& screen) override;
  // Rings with the next frame, once however many keys were refused before it.
  void Beep() override { bell_ = true; }
  void DiscardTypeAhead() override;
  bool IsTerminal() const override { return in_terminal_ && out_terminal_; }

  // Whether the output is a terminal (and not only the input).
  bool output_is_terminal() const { return out_terminal_; }
  // The errno of the write to the output that failed, after which nothing
  // more was written; 0 while everything has gone out.
  int write_error() const { return write_error_; }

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
  // A full frame of true colours with a few cursor moves fits without growing.
  static constexpr std::size_t kFrameReserve = 16 * 1024;

  void Start();
  void Leave();

  // The keys.
  void ReadInput(short events);
  void EndInput();
  void ReleaseHeld();
  // Turns bracketed paste off again, if it was turned on.
  std::string_view PasteOff() const;
  void Queue(const std::vector<Key>& keys);
  void TakeUpSignals();

  // The frames.
  void Keep(const Screen& screen, CursorShape cursor);
  void Present();
  void Redraw();
  void Draw();
  void TakeSize();
  void TakeNewSize();
  void RingWithNextBytes();
  void ShowNotice();
  std::string WayOutBytes() const;
  void NoteWayOut();
  void Send(std::string_view bytes);
  void Flush();

  posix::SignalWatch signals_;  // first: no moment passes in raw mode without its handlers
  RawMode raw_;
  bool paste_ = false;  // bracketed paste switched on
  bool handed_back_ = false;

  // The input.
  int in_fd_;
  bool in_terminal_;
  posix::InputWait wait_;
  KeyDecoder decoder_;
  std::vector<Key> keys_;  // typed ahead; the memory is kept, so that a key costs no allocation
  std::size_t next_key_ = 0;
  std::vector<Key> decoded_;  // the keys of the bytes just read
  bool ended_ = false;
  std::uint8_t last_byte_ = 0;  // of the input, the last one read
  bool after_carriage_return_ = false;

  // The output. `size_fd_`: the terminal whose window size counts (the
  // output, or the input when the output is no terminal).
  int out_fd_;
  int size_fd_;
  bool out_terminal_;
  Renderer renderer_;
  Screen last_screen_;
  CursorShape cursor_ = CursorShape::kHidden;
  bool has_screen_ = false;
  bool bell_ = false;  // a key was refused since the last frame
  std::string pending_;
  std::optional<WindowSize> size_;  // nothing when not known
  bool fits_ = true;
  bool notice_shown_ = false;
  int write_error_ = 0;
  int way_out_row_ = -1;  // the lowest row in use when the way out was last told
};

}  // namespace console::terminal
