#pragma once
// Keys from the input descriptor, with the signals that the handlers noted.
// Bytes piped in from a file or another program are keys as well, their
// line feeds Enter.

#include <vector>

#include "console/devices.hpp"
#include "console/posix/input_wait.hpp"
#include "console/posix/signal_watch.hpp"
#include "console/terminal/key_decoder.hpp"
#include "console/terminal/key_queue.hpp"
#include "console/terminal/terminal_display.hpp"

namespace console::terminal {

class TerminalKeyboard final : public Keyboard {
 public:
  // `display` presents its frame before each wait and is drawn again after
  // one of the redraw signals of `signals`.
  TerminalKeyboard(int fd, posix::SignalWatch& signals, TerminalDisplay& display);

  Key ReadKey() override;
  void DiscardTypeAhead() override;
  bool IsTerminal() const override { return terminal_; }
  void Pause() override;

 private:
  void ReadInput(short events);
  void EndInput();
  void Queue(const std::vector<Key>& keys);
  void TakeUpSignals();

  int fd_;
  posix::SignalWatch& signals_;
  posix::InputWait wait_;
  TerminalDisplay& display_;
  bool terminal_;
  KeyDecoder decoder_;
  KeyQueue keys_;
  std::vector<Key> decoded_;  // the keys of the bytes just read
  bool ended_ = false;
  bool after_carriage_return_ = false;
};

}  // namespace console::terminal
