#pragma once
// Frames to the output descriptor, or the notice while the window is too
// small. A screen shown is only remembered: the keyboard presents it when it
// is about to wait, so that keys handled in a row (a paste, keys typed ahead)
// cost one frame and one bell between them, not one each.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/devices.hpp"
#include "console/terminal/renderer.hpp"
#include "console/terminal/small_window.hpp"

namespace console::terminal {

class TerminalDisplay final : public Display {
 public:
  // `size_fd`: the terminal whose window size counts (the output, or the
  // input when the output is no terminal).
  TerminalDisplay(int fd, int size_fd, ColourMode mode, bool repeat);

  void Show(const Screen& screen, CursorShape cursor) override;
  // Rings with the next frame, once however many keys were refused before it.
  void Beep() override { bell_ = true; }
  bool IsTerminal() const override { return terminal_; }

  bool fits() const { return fits_; }
  // The errno of the write that failed, after which nothing more is written.
  int write_error() const { return write_error_; }

  // The screen last shown goes out, or the notice while the window is too
  // small; nothing before the first screen.
  void Present();
  // Before the first frame: `prefix` goes out with it, and it draws every cell.
  void Start(std::string_view prefix);
  // The window changed size or someone drew over it: everything again, at
  // once, for what the terminal showed is lost.
  void Redraw();
  // Colours and cursor back as the player had them, then `suffix`, with the
  // screen left as it is for the next program to take over. A hidden cursor
  // was left wherever the drawing ended: it goes back to the screen's cursor
  // first.
  void HandOver(std::string_view suffix);
  // The same at the program's end: its last screen, drawn as well as the
  // window allows, and the player's cursor at column 1 of the row below its
  // lowest row in use, for whatever the shell writes next (a line feed only
  // where that is row 26).
  void End(std::string_view suffix);
  // What a crash or a stop from outside writes before the settings come back:
  // colours and cursor as the player had them, the shell's words below the
  // last screen drawn as after End, then `suffix`.
  std::string WayOutBytes(std::string_view suffix) const;
  // Calls `changed` with the way out's bytes (see WayOutBytes) now and
  // whenever a frame moves the shell's place below the screen.
  void WatchWayOut(std::string suffix, std::function<void(std::string_view)> changed);

 private:
  // A full frame of true colours with a few cursor moves fits without growing.
  static constexpr std::size_t kFrameReserve = 16 * 1024;

  void TakeSize();
  void TakeNewSize();
  void RingWithNextBytes();
  void ShowNotice();
  void NoteWayOut();
  void Send(std::string_view bytes);
  void Flush();

  int fd_;
  int size_fd_;
  bool terminal_;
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
  std::string way_out_suffix_;
  std::function<void(std::string_view)> way_out_changed_;
  int way_out_row_ = -1;  // the lowest row in use when the way out was last told
};

}  // namespace console::terminal
