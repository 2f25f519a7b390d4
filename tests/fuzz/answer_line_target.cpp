// The answer line with any keys: first the editor on its own with the answer
// rule after every key, then whole answers asked through the console from a
// cursor anywhere on the screen, so that they wrap and scroll.

#include <algorithm>
#include <string>
#include <string_view>

#include "answer_keys.hpp"
#include "console/answer_line.hpp"
#include "console/console.hpp"
#include "console/utf8.hpp"
#include "require.hpp"
#include "targets.hpp"

namespace fuzz {
namespace {

using console::AnswerLine;
using console::CursorShape;
using console::EditResult;
using console::Key;
using console::kMaxAnswerLength;

// The first byte picks the row, the second the column and what follows an answer, the third the
// colours; the rest are keys.
constexpr std::size_t kSetupBytes = 3;

// An answer must be a contiguous piece of the typed text. Text that yields no answer passes.
void CheckAnswerRule(const std::string& typed) {
  if (const auto answer = console::ParseAnswer(typed)) {
    Require(typed.find(*answer) != std::string::npos, "an answer that was not typed");
  }
}

void EditAlone(Input keys) {
  AnswerLine line;
  for (const std::uint8_t byte : keys) {
    // The state is copied before the key, since a beep promises that text, position and insert
    // mode all stayed as they were.
    const std::string text_before = line.text();
    const std::size_t position_before = line.position();
    const bool insert_before = line.insert_mode();
    const EditResult result = line.Press(KeyOfByte(byte));
    Require(line.text().size() <= kMaxAnswerLength, "an answer longer than 255");
    Require(line.position() <= line.text().size(), "the editing position beyond the text");
    if (result == EditResult::kBeep) {
      Require(line.text() == text_before && line.position() == position_before &&
                  line.insert_mode() == insert_before,
              "a refused key changed the answer");
    }
    if (result == EditResult::kEntered) Require(!line.insert_mode(), "Enter left insert mode on");
    CheckAnswerRule(line.text());
  }
}

// The answer comes as UTF-8; typed control bytes come as their glyphs.
void CheckAnswerText(std::string_view answer) {
  // The limit is in characters, not bytes: an ä takes two bytes in UTF-8, so a permitted answer
  // can be longer than 255 bytes.
  std::size_t characters = 0;
  while (!answer.empty()) {
    const auto ch = console::DecodeUtf8(answer);
    Require(ch.has_value(), "an answer that is no UTF-8");
    answer.remove_prefix(ch->length);
    ++characters;
  }
  Require(characters <= kMaxAnswerLength, "an answer longer than 255");
}

// Numbers the cells from 0 along the rows: row 2, column 5 is 84. A column one past the last gives
// the same number as column 1 of the next row.
constexpr int Linear(const console::Cursor& at) {
  return (at.row - 1) * console::kColumns + (at.column - 1);
}

// Keys one byte each; at every read of an answer it checks the screen against
// an editor of its own that saw the same keys.
class AnswerChecker : public console::Host, public console::ConsoleListener {
 public:
  explicit AnswerChecker(Input keys) : keys_(keys) {}

  // Told what the read is for before the host is asked for its key.
  void OnRead(const console::Read& read) override {
    if (read.kind == console::ReadKind::kAskStart) {
      shadow_ = AnswerLine();
      drawn_ = 0;
    }
    editing_ =
        read.kind == console::ReadKind::kAskStart || read.kind == console::ReadKind::kAnswerKey;
    if (editing_) CheckAnswerOnScreen(read.screen, read.cursor);
  }
  Key ReadKey(const console::Read& read) override {
    RequireCursorOnScreen(read.screen);
    if (next_ == keys_.size()) {
      throw console::EndOfInput();
    }
    const Key key = KeyOfByte(keys_[next_++]);
    if (editing_) shadow_.Press(key);
    return key;
  }
  void DiscardTypeAhead() override {}  // every later byte counts as typed later
  bool IsTerminal() const override { return false; }

  void ShowLast(const console::Screen& screen, CursorShape) override {
    RequireCursorOnScreen(screen);
  }
  void Beep() override {}

 private:
  void CheckAnswerOnScreen(const console::Screen& screen, CursorShape shape) {
    Require(shape == (shadow_.insert_mode() ? CursorShape::kBlock : CursorShape::kUnderline),
            "the cursor shape does not show the mode");
    const std::string& text = shadow_.text();
    // The previous length matters after a deletion: going from 5 characters to 4, the loop still
    // visits the fifth cell and wants a blank there. The new length is stored before the early
    // return, so it is kept even when no cell is compared.
    const std::size_t drawn_before = drawn_;
    drawn_ = text.size();
    // Past the end of the screen the cursor waits at the end of row 25.
    if (screen.cursor == console::Cursor{console::kRows, console::kPendingWrapColumn}) return;
    // The start of the answer is worked out from the cursor each time, so it stays right after
    // scrolling. A cursor at row 3, column 11 is cell 170; with editing position 4 the answer
    // starts at cell 166, row 3, column 7.
    const int anchor = Linear(screen.cursor) - static_cast<int>(shadow_.position());
    Require(anchor >= 0, "the answer begins above the screen");
    for (std::size_t i = 0; i < std::max(text.size(), drawn_before); ++i) {
      const int cell = anchor + static_cast<int>(i);
      // With the cursor moved back into a long answer, its tail can lie below the last row, where
      // there is nothing to compare.
      if (cell >= console::kRows * console::kColumns) break;
      const auto shown = screen.At(cell / console::kColumns + 1, cell % console::kColumns + 1).ch;
      const auto wanted = static_cast<std::uint8_t>(i < text.size() ? text[i] : ' ');
      Require(shown == wanted, "the screen does not show the answer as typed");
    }
  }

  Input keys_;
  // Runs on across answers and is never reset, so each byte is used once.
  std::size_t next_ = 0;
  AnswerLine shadow_;
  std::size_t drawn_ = 0;
  bool editing_ = false;
};

void AskThroughConsole(Input setup, Input keys) {
  AnswerChecker checker(keys);
  console::Console console(checker, "FUZZ");
  console.Subscribe(checker);
  console.SetColour(setup[2] / 8, setup[2] % 16);
  console.PlaceCursor(1 + setup[0] % console::kRows, 1 + setup[1] % console::kColumns);
  const auto after =
      setup[1] >= 128 ? console::AfterAnswer::kNewLine : console::AfterAnswer::kStayOnRow;
  try {
    for (;;) {
      CheckAnswerText(console.AskLine(after));
      checker.ShowLast(console.screen(), CursorShape::kHidden);
    }
  } catch (const console::ProgramExit& exit) {
    Require(exit.reason == console::ExitReason::kEndOfInput ||
                exit.reason == console::ExitReason::kBreak,
            "asking ended the program otherwise than by a break");
  }
}

}  // namespace

void AnswerLineTarget(Input input) {
  // With exactly three bytes the key list is empty: EditAlone does nothing, and the first key read
  // ends the input.
  if (input.size() < kSetupBytes) return;
  const Input keys = input.subspan(kSetupBytes);
  EditAlone(keys);
  AskThroughConsole(input.first(kSetupBytes), keys);
}

}  // namespace fuzz
