#pragma once
// The line editor of an answer and the rule that turns the typed line into the
// answer. Pure: a key goes in, the text and editing position come out; the
// console puts them on the screen.

#include <optional>
#include <string>
#include <string_view>

#include "console/key.hpp"

namespace console {

constexpr std::size_t kMaxAnswerLength = 255;

enum class EditResult {
  kEdited,   // the key was taken: the line may have changed, or only the mode
  kBeep,     // refused: the console's bell
  kEntered,  // Enter: the answer is complete
  kBreak,    // Ctrl+C or Ctrl+Break
};

class AnswerLine {
 public:
  EditResult Press(const Key& key);

  const std::string& text() const { return text_; }  // CP850 bytes
  std::size_t position() const { return position_; }
  bool insert_mode() const { return insert_; }

 private:
  EditResult PressControl(std::uint8_t byte);
  EditResult Type(std::uint8_t ch);
  EditResult TypeBlanks(std::size_t count);
  void Backspace();
  void Delete();
  void WordLeft();
  void WordRight();
  void Move(std::size_t position);

  std::string text_;
  std::size_t position_ = 0;
  bool insert_ = false;
};

// The typed line as the answer: leading blanks skipped, a quoted answer taken
// as it stands, otherwise up to a comma with trailing blanks removed. Nothing
// when the line must be typed again ("Redo from start"). The blanks, quotes
// and comma are ASCII, which UTF-8 never hides inside another character, so
// the rule reads the typed line as UTF-8 as well as in CP850: the answer is
// the same part of it. (A typed line holds no tab or line feed, whose bytes
// would show as glyphs in UTF-8: Tab types blanks and Ctrl+J nothing.)
std::optional<std::string> ParseAnswer(std::string_view typed);

}  // namespace console
