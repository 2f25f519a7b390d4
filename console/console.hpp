#pragma once
// The text console of both programs: the operations that the screen scripts
// are written in, over the host that shows and reads.

#include <string>
#include <string_view>
#include <vector>

#include "console/host.hpp"
#include "console/program_exit.hpp"
#include "console/screen.hpp"

namespace console {

// The colours for everything written from now on.
struct CurrentColours {
  int foreground = 7;  // 0-31; 16-31 blink
  int background = 0;  // 0-15; 8-15 show as 0-7
  Attribute attribute = kStartAttribute;
};

// Whether an answer line ends with a line end after Enter (the launcher) or
// leaves the cursor behind the answer (the game).
enum class AfterAnswer { kStayOnRow, kNewLine };

// What a program wrote and where: for tests that check the layout rules.
struct LineReport {
  std::string_view text;  // UTF-8, the program's own: valid during OnLine only
  Cursor start;
  bool needed_new_row;  // a character went past column 80 onto the next row
};

// Whatever only follows what the console does: the text flow of the hosts
// that read the screen as lines, and the tests' recorders. Each event comes
// with the screen as it is at that moment.
class ConsoleListener {
 public:
  virtual void OnLine(const LineReport& /*line*/) {}
  virtual void BeforeScroll(const Screen& /*screen*/) {}  // row 1 is about to leave
  virtual void BeforeClear(const Screen& /*screen*/) {}
  virtual void OnPrompt(const Screen& /*screen*/) {}  // the "? " of an ask
  // After Enter, before the answer rule; the typed line as UTF-8.
  virtual void OnAnswerTyped(const Screen& /*screen*/, std::string_view /*typed*/) {}
  virtual void OnAnswer(const std::string& /*answer*/) {}  // as the program receives it
  // A report ("*Break*", the error line ...) has been written into the cells
  // before the cursor; as UTF-8.
  virtual void OnReport(const Screen& /*screen*/, std::string_view /*text*/) {}
  // Right before the host is asked for the key.
  virtual void OnRead(const Read& /*read*/) {}
  virtual ~ConsoleListener() = default;
};

class Console {
 public:
  // `module` is the program's name in the fatal-error report.
  Console(Host& host, std::string module);

  void ClearScreen();
  void SetColour(int foreground);
  void SetColour(int foreground, int background);
  void PlaceCursor(int row, int column);
  // Writes a UTF-8 program text and ends the line; no text is a blank.
  void WriteLine(std::string_view text = {});
  // "? " and an answer line; the answer comes back as UTF-8.
  std::string AskLine(AfterAnswer after = AfterAnswer::kStayOnRow);
  void WaitKeys(int count);
  [[noreturn]] void EndProgram();
  [[noreturn]] void FatalStop(std::string_view message, int line, std::string_view module);
  // A failure after the program has given up its screen (another program
  // that could not take its place): the two lines of the run-time error on
  // rows of their own, and the end with the fatal error's status, without
  // the end report.
  [[noreturn]] void RunTimeError(std::string_view error, std::string_view explanation);

  const Screen& screen() const { return screen_; }
  // `listener` hears every event from now on, after those subscribed before.
  void Subscribe(ConsoleListener& listener) { listeners_.push_back(&listener); }

 private:
  struct AnswerArea;
  Key ReadFor(ReadKind kind, CursorShape cursor);
  template <typename Event>
  void Tell(const Event& event);
  std::string EditAnswer();
  [[noreturn]] void Break(AnswerArea& area, std::size_t length);
  bool Put(std::uint8_t ch);
  bool LineEnd();
  void ScrollTextWindow();
  void WillLeaveRow();
  void WriteReport(std::string_view text);
  void EndReport();
  [[noreturn]] void IllegalFunctionCall();

  Host& host_;
  std::string module_;
  Screen screen_;
  CurrentColours colours_;
  std::vector<ConsoleListener*> listeners_;
};

}  // namespace console
