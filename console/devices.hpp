#pragma once
// What the console needs from the host: a keyboard and a display.

#include <chrono>
#include <string_view>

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

// How long a keyboard's Pause lasts.
inline constexpr std::chrono::milliseconds kReportPause{500};

// Blocking; keys typed ahead come in order. When no key can ever come (end
// of input, a terminal gone away) ReadKey ends the program with ProgramExit
// (program_exit.hpp).
// A host's keyboard may work its own display: the program gives the host a
// turn only while it waits in a read, so that is where a host learns of a
// frame to present, of a resize to draw again after, and of a write that
// failed, which ends the program there.
class Keyboard {
 public:
  virtual Key ReadKey() = 0;
  // Told right before every ReadKey what the key is for, the one way that a
  // read's kind leaves the console: a host that reads whole lines reads one
  // at the start of an answer or at a key wait, and the tests' keyboards play
  // by it.
  virtual void Expect(ReadKind /*kind*/) {}
  virtual void DiscardTypeAhead() = 0;
  virtual bool IsTerminal() const = 0;
  // The short pause before the end report waits for its key, for
  // kReportPause on every host.
  virtual void Pause() {}
  virtual ~Keyboard() = default;
};

// Shown before every blocking read and at the end.
class Display {
 public:
  virtual void Show(const Screen& screen, CursorShape cursor) = 0;
  virtual void Beep() = 0;
  virtual bool IsTerminal() const = 0;

  // For hosts that read the screen as lines of text (TextFlow): the moments
  // at which rows leave the screen, and the answers typed. Shown the screen
  // as it is at that moment.
  virtual void BeforeScroll(const Screen& /*screen*/) {}  // row 1 is about to leave
  virtual void BeforeClear(const Screen& /*screen*/) {}
  virtual void PromptWritten(const Screen& /*screen*/) {}  // the "? " of an ask
  // After Enter, before the answer rule; the typed line as UTF-8.
  virtual void AnswerTyped(const Screen& /*screen*/, std::string_view /*typed*/) {}
  // A report ("*Break*", the error line ...) has been written into the cells
  // before the cursor; as UTF-8.
  virtual void ReportWritten(const Screen& /*screen*/, std::string_view /*text*/) {}
  virtual ~Display() = default;
};

}  // namespace console
