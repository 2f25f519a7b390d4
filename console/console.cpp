#include "console/console.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "console/answer_line.hpp"
#include "console/cp850.hpp"

namespace console {
namespace {

constexpr int Linear(const Cursor& c) {
  return (c.row - 1) * kColumns + (c.column - 1);
}

// The console's cursor behind `count` cells from `anchor`: a cell written
// into column 80 leaves it waiting at column 81 of that row, as after any
// written character, so that a line end from there is a single move. Past
// row 25 it waits at the end of row 25.
constexpr Cursor Behind(const Cursor& anchor, std::size_t count) {
  const int linear = Linear(anchor) + static_cast<int>(count);
  if (linear >= kRows * kColumns) return {kRows, kPendingWrapColumn};
  if (linear % kColumns == 0) return {linear / kColumns, kPendingWrapColumn};
  return {linear / kColumns + 1, linear % kColumns + 1};
}

// The report's "address": only its form counts, so it is made up from the
// module and the line, the same for every run.
std::string Address(std::string_view module, int line) {
  unsigned segment = 0x1000;
  for (const char c : module) segment = (segment * 31 + static_cast<unsigned char>(c)) & 0xFFFF;
  const unsigned offset = (static_cast<unsigned>(line) * 16 + 0x2A) & 0xFFFF;
  char buffer[10];
  std::snprintf(buffer, sizeof buffer, "%04X:%04X", segment, offset);
  return buffer;
}

}  // namespace

// Where the answer stands on the screen: its first cell moves up when the
// text window scrolls under it.
struct Console::AnswerArea {
  Cursor anchor;
  std::size_t drawn = 0;  // cells that show the answer now
};

Console::Console(Host& host, std::string module) : host_(host), module_(std::move(module)) {}

template <typename Event>
void Console::Tell(const Event& event) {
  for (ConsoleListener* listener : listeners_) event(*listener);
}

void Console::ClearScreen() {
  Tell([&](ConsoleListener& l) { l.BeforeClear(screen_); });
  screen_.Clear(colours_.attribute);
}

void Console::SetColour(int foreground) {
  SetColour(foreground, colours_.background);
}

void Console::SetColour(int foreground, int background) {
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15) {
    IllegalFunctionCall();
  }
  colours_ = {foreground, background, MakeAttribute(foreground, background)};
}

void Console::PlaceCursor(int row, int column) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) IllegalFunctionCall();
  screen_.cursor = {row, column};
}

// Checked first, then written: a text that cannot be shown leaves the screen
// as it was. Neither pass needs memory.
void Console::WriteLine(std::string_view text) {
  int length = 0;
  if (!ForEachCp850(text, [&](std::uint8_t) { ++length; })) IllegalFunctionCall();
  const Cursor start = screen_.cursor;
  bool needed_new_row = false;
  const int room = kPendingWrapColumn - screen_.cursor.column;
  if (length > room && screen_.cursor.column != 1) {
    LineEnd();
    needed_new_row = true;
  }
  ForEachCp850(text, [&](std::uint8_t ch) {
    if (Put(ch)) needed_new_row = true;
  });
  LineEnd();
  Tell([&](ConsoleListener& l) { l.OnLine(LineReport{text, start, needed_new_row}); });
}

std::string Console::AskLine(AfterAnswer after) {
  for (;;) {
    for (const char ch : std::string_view("? ")) {
      Put(static_cast<std::uint8_t>(ch));
    }
    Tell([&](ConsoleListener& l) { l.OnPrompt(screen_); });
    const std::string typed = Cp850ToUtf8(EditAnswer());
    Tell([&](ConsoleListener& l) { l.OnAnswerTyped(screen_, typed); });
    if (after == AfterAnswer::kNewLine) LineEnd();
    if (auto answer = ParseAnswer(typed)) {
      Tell([&](ConsoleListener& l) { l.OnAnswer(*answer); });
      return std::move(*answer);
    }
    LineEnd();
    WriteLine("Redo from start");
  }
}

// Edits the answer at the cursor until Enter; returns the typed line (CP850)
// and leaves the cursor where the editing position stood.
std::string Console::EditAnswer() {
  AnswerArea area{screen_.cursor};
  AnswerLine line;

  const auto place = [&](std::size_t index) {
    const int linear = Linear(area.anchor) + static_cast<int>(index);
    return Cursor{linear / kColumns + 1, linear % kColumns + 1};
  };
  // Brings every character of the answer into the text window: it scrolls
  // only when a character goes beyond row 24, not for the cursor behind a
  // full row. An answer begun on row 25 has no window below it and keeps to
  // that row.
  const auto make_room = [&](std::size_t length) {
    if (area.anchor.row > kTextWindowBottom) return;
    while (Linear(area.anchor) + static_cast<int>(length) > kTextWindowBottom * kColumns) {
      ScrollTextWindow();
      --area.anchor.row;
    }
  };
  // While editing, the cursor is shown on the editing position's cell, at
  // column 1 of the next row when the position is at the end of a full row.
  const auto draw = [&]() {
    const std::string& text = line.text();
    make_room(text.size());
    for (std::size_t i = 0; i < std::max(text.size(), area.drawn); ++i) {
      const Cursor at = place(i);
      if (at.row > kRows) break;
      const auto ch = static_cast<std::uint8_t>(i < text.size() ? text[i] : ' ');
      screen_.At(at.row, at.column) = ScreenCell{ch, colours_.attribute};
    }
    area.drawn = text.size();
    const Cursor at = place(line.position());
    screen_.cursor = at.row <= kRows ? at : Cursor{kRows, kPendingWrapColumn};
  };

  draw();
  for (ReadKind kind = ReadKind::kAskStart;; kind = ReadKind::kAnswerKey) {
    const auto shape = line.insert_mode() ? CursorShape::kBlock : CursorShape::kUnderline;
    switch (line.Press(ReadFor(kind, shape))) {
      case EditResult::kEdited:
        draw();
        break;
      case EditResult::kBeep:
        host_.Beep();
        break;
      case EditResult::kEntered:
        // Behind the answer the cursor stays on its last row, even when
        // that row is full.
        if (line.position() == line.text().size()) {
          screen_.cursor = Behind(area.anchor, line.position());
        }
        return line.text();
      case EditResult::kBreak:
        Break(area, line.text().size());
    }
  }
}

void Console::Break(AnswerArea& area, std::size_t length) {
  screen_.cursor = Behind(area.anchor, length);
  host_.DiscardTypeAhead();
  WriteReport("*Break*");
  EndReport();
  host_.ShowLast(screen_, CursorShape::kOriginal);
  throw ProgramExit{ExitReason::kBreak, exit_status::kBreak};
}

void Console::WaitKeys(int count) {
  for (int i = 0; i < count; ++i) ReadFor(ReadKind::kKeyWait, CursorShape::kHidden);
}

void Console::EndProgram() {
  host_.ShowLast(screen_, CursorShape::kOriginal);
  throw ProgramExit{ExitReason::kNormal, exit_status::kNormal};
}

void Console::FatalStop(std::string_view message, int line, std::string_view module) {
  LineEnd();
  WriteReport(std::string(message) + " in line " + std::to_string(line) + " of module " +
              std::string(module) + " at address " + Address(module, line));
  LineEnd();
  EndReport();
  host_.ShowLast(screen_, CursorShape::kOriginal);
  throw ProgramExit{ExitReason::kFatal, exit_status::kFatal};
}

void Console::RunTimeError(std::string_view error, std::string_view explanation) {
  LineEnd();
  WriteReport(error);
  LineEnd();
  WriteReport(explanation);
  LineEnd();
  host_.ShowLast(screen_, CursorShape::kOriginal);
  throw ProgramExit{ExitReason::kFatal, exit_status::kFatal};
}

void Console::IllegalFunctionCall() {
  FatalStop("Illegal function call", 0, module_);
}

Key Console::ReadFor(ReadKind kind, CursorShape cursor) {
  const Read read{kind, screen_, cursor};
  Tell([&](ConsoleListener& l) { l.OnRead(read); });
  return host_.ReadKey(read);
}

// Every way the text window scrolls: a host that reads the screen as lines
// reads row 1 before it leaves.
bool Console::Put(std::uint8_t ch) {
  if (screen_.cursor.column == kPendingWrapColumn) WillLeaveRow();
  return screen_.Put(ch, colours_.attribute);
}

bool Console::LineEnd() {
  WillLeaveRow();
  return screen_.LineEnd(colours_.attribute);
}

void Console::ScrollTextWindow() {
  Tell([&](ConsoleListener& l) { l.BeforeScroll(screen_); });
  screen_.ScrollTextWindow(colours_.attribute);
}

// The cursor goes to the next row: from row 24 or 25 the window scrolls.
void Console::WillLeaveRow() {
  if (screen_.cursor.row >= kTextWindowBottom) {
    Tell([&](ConsoleListener& l) { l.BeforeScroll(screen_); });
  }
}

// The report's characters go into the cells and leave their colours alone.
void Console::WriteReport(std::string_view text) {
  for (const char ch : Utf8ToCp850(text).value_or(std::string(text))) {
    if (screen_.cursor.column == kPendingWrapColumn) LineEnd();
    screen_.At(screen_.cursor.row, screen_.cursor.column).ch = static_cast<std::uint8_t>(ch);
    ++screen_.cursor.column;
  }
  Tell([&](ConsoleListener& l) { l.OnReport(screen_, text); });
}

// Only a player at the keyboard and the screen is asked for the last key.
void Console::EndReport() {
  if (!host_.IsTerminal()) return;
  LineEnd();
  WriteReport("Hit any key to return to system");
  host_.Pause(screen_);
  host_.DiscardTypeAhead();
  try {
    ReadFor(ReadKind::kReportKey, CursorShape::kHidden);
  } catch (const ProgramExit& gone) {
    if (gone.reason != ExitReason::kEndOfInput) throw;  // nobody left to press it
  }
  host_.DiscardTypeAhead();
  LineEnd();
}

}  // namespace console
