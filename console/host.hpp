#pragma once
// What the console needs from its host: the one device that shows the screen
// and reads the keys, as a terminal is one device with a screen and a
// keyboard.

#include <chrono>

#include "console/key.hpp"
#include "console/screen.hpp"

namespace console {

enum class CursorShape {
  kHidden,     // every key wait and every moment outside an answer
  kUnderline,  // editing an answer, overwrite mode
  kBlock,      // editing an answer, insert mode
  kOriginal,   // the program has ended: the cursor as the player had it
};

// What a blocking read waits for.
enum class ReadKind {
  kKeyWait,    // WaitKeys
  kAskStart,   // the first key of an answer line
  kAnswerKey,  // any later key of an answer line
  kReportKey,  // the key of the end report
};

// A blocking read: what the key is for, and the frame to show while waiting
// for it.
struct Read {
  ReadKind kind;
  const Screen& screen;
  CursorShape cursor;
};

// How long a host's Pause lasts.
inline constexpr std::chrono::milliseconds kReportPause{500};

// Blocking; keys typed ahead come in order. When no key can ever come (end
// of input, a terminal gone away) ReadKey ends the program with ProgramExit
// (program_exit.hpp).
// The program gives the host a turn only while it waits in a read, so that
// is where a host presents a frame (when it likes: the terminal only once no
// byte is waiting), draws again after a resize, and finds a write that
// failed, which ends the program there.
class Host {
 public:
  // Shows `read.screen`, then waits for the key. A host that reads whole
  // lines reads one at the start of an answer or at a key wait, by
  // `read.kind`.
  virtual Key ReadKey(const Read& read) = 0;
  // The program's last screen, at every one of its ends.
  virtual void ShowLast(const Screen& screen, CursorShape cursor) = 0;
  // The short pause before the end report waits for its key, for
  // kReportPause, with `screen` shown.
  virtual void Pause(const Screen& /*screen*/) {}
  virtual void Beep() = 0;
  virtual void DiscardTypeAhead() = 0;
  // A player at the keyboard and the screen, who is asked for the end
  // report's key.
  virtual bool IsTerminal() const = 0;
  virtual ~Host() = default;
};

}  // namespace console
