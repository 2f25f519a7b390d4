/*
 * Turns key presses into an edited answer line, and the finished line into the answer. A key
 * enters at Press, which changes the text, editing position and insert mode together and reports
 * whether the console should redraw, beep, finish or break. Control characters that stand for
 * editing keys go back through Press as those keys, so both take one path. The position never
 * passes the end of the text, and the text never exceeds kMaxAnswerLength; the erasing and
 * indexing below rely on this. ParseAnswer keeps no state and runs on the typed line after Enter.
 */
#include "console/answer_line.hpp"

#include "console/cp850.hpp"

namespace console {
namespace {

// ASCII only: an accented CP850 letter counts as a gap between words for the word moves.
bool IsWordCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

}  // namespace

EditResult AnswerLine::Press(const Key& key) {
  switch (key.kind) {
    case KeyKind::kCharacter: {
      const auto byte = UnicodeToCp850(key.ch);
      if (!byte) return EditResult::kBeep;
      return Type(*byte);
    }
    case KeyKind::kControl:
      return PressControl(static_cast<std::uint8_t>(key.ch));
    case KeyKind::kEscape:
      text_.clear();
      Move(0);
      return EditResult::kEdited;
    case KeyKind::kEnter:
      insert_ = false;
      return EditResult::kEntered;
    case KeyKind::kBackspace:
      Backspace();
      return EditResult::kEdited;
    case KeyKind::kTab:
      // Fills up to the next multiple of 8: from position 3 five blanks, from position 8 eight. In
      // overwrite mode they replace the characters there.
      return TypeBlanks(8 - position_ % 8);
    case KeyKind::kInsert:
      // Set directly, since Move would switch insert mode off again.
      insert_ = !insert_;
      return EditResult::kEdited;
    case KeyKind::kDelete:
      Delete();
      return EditResult::kEdited;
    case KeyKind::kHome:
      Move(0);
      return EditResult::kEdited;
    case KeyKind::kEnd:
      Move(text_.size());
      return EditResult::kEdited;
    case KeyKind::kLeft:
      // At position 0 the move still matters, because it ends insert mode.
      Move(position_ > 0 ? position_ - 1 : 0);
      return EditResult::kEdited;
    case KeyKind::kRight:
      // At the end of the text Right adds a blank to step onto, so the position stays within the
      // text.
      if (position_ == text_.size()) {
        if (text_.size() >= kMaxAnswerLength) return EditResult::kBeep;
        text_ += ' ';
      }
      Move(position_ + 1);
      return EditResult::kEdited;
    case KeyKind::kCtrlLeft:
      WordLeft();
      return EditResult::kEdited;
    case KeyKind::kCtrlRight:
      WordRight();
      return EditResult::kEdited;
    case KeyKind::kCtrlEnd:
      text_.erase(position_);
      Move(position_);
      return EditResult::kEdited;
    case KeyKind::kBreak:
      return EditResult::kBreak;
    case KeyKind::kFunction:
    case KeyKind::kAlt:
      return EditResult::kEdited;  // ignored without a sound
    case KeyKind::kUp:
    case KeyKind::kDown:
    case KeyKind::kPageUp:
    case KeyKind::kPageDown:
    case KeyKind::kOtherEditingKey:
      return EditResult::kBeep;
  }
  return EditResult::kBeep;
}

// The editing keys exist as control characters too; the rest of the control
// characters are typed into the answer and show as their glyphs.
EditResult AnswerLine::PressControl(std::uint8_t byte) {
  switch (byte) {
    case 0x03:  // Ctrl+C
      return EditResult::kBreak;
    case 0x0B:  // Ctrl+K
      return Press(Key::Named(KeyKind::kHome));
    case 0x0E:  // Ctrl+N
      return Press(Key::Named(KeyKind::kEnd));
    case 0x02:  // Ctrl+B
      return Press(Key::Named(KeyKind::kCtrlLeft));
    case 0x06:  // Ctrl+F
      return Press(Key::Named(KeyKind::kCtrlRight));
    case 0x05:  // Ctrl+E
      return Press(Key::Named(KeyKind::kCtrlEnd));
    case 0x15:  // Ctrl+U
      return Press(Key::Named(KeyKind::kEscape));
    case 0x12:  // Ctrl+R
      return Press(Key::Named(KeyKind::kInsert));
    case 0x1C:  // Ctrl+Backslash
      return Press(Key::Named(KeyKind::kRight));
    case 0x1D:  // Ctrl+]
      return Press(Key::Named(KeyKind::kLeft));
    case 0x1B:  // Ctrl+[
      return Press(Key::Named(KeyKind::kEscape));
    case 0x0A:  // Ctrl+J
    case 0x14:  // Ctrl+T
      return EditResult::kEdited;
    case 0x00:  // Ctrl+@
    case 0x07:  // Ctrl+G
    case 0x0C:  // Ctrl+L
    case 0x1E:  // Ctrl+^
    case 0x1F:  // Ctrl+_
      return EditResult::kBeep;
    default:
      return Type(byte);
  }
}

EditResult AnswerLine::Type(std::uint8_t ch) {
  // Overwriting inside the text keeps its length, so it still works on a full line.
  const bool grows = insert_ || position_ == text_.size();
  if (grows && text_.size() >= kMaxAnswerLength) return EditResult::kBeep;
  if (insert_) {
    text_.insert(position_, 1, static_cast<char>(ch));
  } else if (position_ == text_.size()) {
    text_ += static_cast<char>(ch);
  } else {
    text_[position_] = static_cast<char>(ch);
  }
  ++position_;
  return EditResult::kEdited;
}

EditResult AnswerLine::TypeBlanks(std::size_t count) {
  // Checked for all the blanks beforehand, so a Tab is taken whole or not at all: at the end of
  // 250 characters it needs 6, which makes 256, and beeps.
  const std::size_t new_length =
      insert_ ? text_.size() + count : std::max(text_.size(), position_ + count);
  if (new_length > kMaxAnswerLength) return EditResult::kBeep;
  for (std::size_t i = 0; i < count; ++i) Type(' ');
  return EditResult::kEdited;
}

// At position 0 it removes the first character, as Delete would. Insert mode stays as it was.
void AnswerLine::Backspace() {
  if (position_ > 0) {
    text_.erase(--position_, 1);
  } else if (!text_.empty()) {
    text_.erase(0, 1);
  }
}

void AnswerLine::Delete() {
  if (position_ < text_.size()) text_.erase(position_, 1);
}

// Skips the gap, then the word before it: in "ab, cd" from position 6 to 4, then to 0.
void AnswerLine::WordLeft() {
  std::size_t p = position_;
  while (p > 0 && !IsWordCharacter(text_[p - 1])) --p;
  while (p > 0 && IsWordCharacter(text_[p - 1])) --p;
  Move(p);
}

// Stops at the start of the next word, or at the end of the text: in "ab, cd" from 0 to 4, then to
// 6.
void AnswerLine::WordRight() {
  std::size_t p = position_;
  while (p < text_.size() && IsWordCharacter(text_[p])) ++p;
  while (p < text_.size() && !IsWordCharacter(text_[p])) ++p;
  Move(p);
}

// Every move of the editing position ends insert mode.
void AnswerLine::Move(std::size_t position) {
  position_ = position;
  insert_ = false;
}

std::optional<std::string> ParseAnswer(std::string_view typed) {
  std::size_t p = 0;
  while (p < typed.size() && IsBlank(typed[p])) ++p;
  std::string answer;
  if (p < typed.size() && typed[p] == '"') {
    const std::size_t close = typed.find('"', p + 1);
    // Without a closing quote the rest of the line is the answer, commas and trailing blanks
    // included.
    if (close == std::string_view::npos) return std::string(typed.substr(p + 1));
    answer = typed.substr(p + 1, close - p - 1);
    p = close + 1;
  } else {
    // With no comma, find gives npos, which min turns into the end of the line.
    const std::size_t comma = std::min(typed.find(',', p), typed.size());
    std::size_t end = comma;
    while (end > p && (typed[end - 1] == ' ' || typed[end - 1] == '\t')) --end;
    answer = typed.substr(p, end - p);
    p = comma;
  }
  while (p < typed.size() && IsBlank(typed[p])) ++p;
  // Only blanks may follow the answer: "a,b" without quotes stops at its comma and is refused, as
  // is text behind a closing quote. An empty line gets here with nothing left and gives an empty
  // answer.
  if (p < typed.size()) return std::nullopt;
  return answer;
}

}  // namespace console
