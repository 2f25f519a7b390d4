#include "console/terminal/key_decoder.hpp"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "console/terminal/accents.hpp"

namespace console::terminal {
namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kBel = 0x07;
constexpr std::uint8_t kDel = 0x7F;
constexpr char32_t kReplacement = 0xFFFD;

// Real key sequences and reports are a few dozen bytes at most; anything
// longer is a broken stream, and holding it would swallow the player's typing.
constexpr std::size_t kMaxControlSequenceLength = 64;

// What ends a bracketed paste, after its ESC.
constexpr std::string_view kPasteEndMarker = "[201~";
constexpr int kPasteBeginCode = 200;

Key Named(KeyKind kind) {
  return Key::Named(kind);
}
Key Alt(char32_t ch) {
  return {KeyKind::kAlt, ch};
}

// The combining accents U+0300-U+036F begin with these bytes in UTF-8.
bool MayBeginAccent(std::uint8_t byte) {
  return byte == 0xCC || byte == 0xCD;
}

bool IsDigit(std::uint8_t byte) {
  return byte >= '0' && byte <= '9';
}

// The numbers of a control sequence such as "1;5"; nothing when it holds
// anything else (private markers, intermediates, sub-parameters): those are
// reports and keys the game never asks for.
struct Numbers {
  int value[3] = {0, 0, 0};
  std::size_t count = 0;
};

std::optional<Numbers> ParseNumbers(std::string_view text) {
  Numbers numbers;
  if (text.empty()) return numbers;
  numbers.count = 1;
  for (const char c : text) {
    if (c == ';') {
      if (numbers.count == std::size(numbers.value)) return std::nullopt;
      ++numbers.count;
    } else if (IsDigit(static_cast<std::uint8_t>(c))) {
      int& value = numbers.value[numbers.count - 1];
      value = std::min(value * 10 + (c - '0'), 100000);
    } else {
      return std::nullopt;
    }
  }
  return numbers;
}

// Modifier keys as terminals encode them: 1 + Shift 1, Alt 2, Ctrl 4, Meta 8.
struct Modifiers {
  explicit Modifiers(int code) : bits(std::max(code, 1) - 1) {}
  bool none() const { return bits == 0; }
  bool ctrl() const { return (bits & 4) != 0; }
  int bits;
};

// The modifier of a cursor or F1-F4 key: "1;5" (xterm), "5" (older xterm and
// screen) or none. Anything else, a cursor position report among them, is no key.
std::optional<Modifiers> CursorModifiers(const Numbers& numbers) {
  switch (numbers.count) {
    case 0:
      return Modifiers(1);
    case 1:
      return Modifiers(numbers.value[0]);
    case 2:
      if (numbers.value[0] <= 1) return Modifiers(numbers.value[1]);
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

// The keys of the final letter that CSI and SS3 forms share. The game edits
// with Ctrl+Left, Ctrl+Right and Ctrl+End; other modified cursor keys are
// refused like any other editing key.
std::optional<Key> CursorKey(std::uint8_t final_byte, Modifiers mods) {
  const auto plain_or_other = [&](KeyKind plain) {
    return Named(mods.none() ? plain : KeyKind::kOtherEditingKey);
  };
  const auto with_ctrl = [&](KeyKind plain, KeyKind ctrl) {
    if (mods.none()) return Named(plain);
    return Named(mods.ctrl() ? ctrl : KeyKind::kOtherEditingKey);
  };
  switch (final_byte) {
    case 'A':
      return plain_or_other(KeyKind::kUp);
    case 'B':
      return plain_or_other(KeyKind::kDown);
    case 'C':
      return with_ctrl(KeyKind::kRight, KeyKind::kCtrlRight);
    case 'D':
      return with_ctrl(KeyKind::kLeft, KeyKind::kCtrlLeft);
    case 'H':
      return plain_or_other(KeyKind::kHome);
    case 'F':
      return with_ctrl(KeyKind::kEnd, KeyKind::kCtrlEnd);
    case 'E':  // the keypad's centre key without Num Lock
    case 'G':
      return Named(KeyKind::kOtherEditingKey);
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return Key::Function(final_byte - 'P' + 1);
    default:
      return std::nullopt;
  }
}

// Function keys by their VT220 code. 25-34 are what rxvt and the Linux
// console send for Shift+F3 to Shift+F10.
std::optional<int> FunctionNumber(int code) {
  if (code >= 11 && code <= 15) return code - 10;
  if (code >= 17 && code <= 21) return code - 11;
  if (code == 23 || code == 24) return code - 12;
  if (code == 25 || code == 26) return code - 22;
  if (code == 28 || code == 29) return code - 23;
  if (code >= 31 && code <= 34) return code - 24;
  return std::nullopt;
}

// "CSI code ~" and rxvt's "CSI code ^" (Ctrl), "@" (Ctrl+Shift), "$" (Shift).
std::optional<Key> NumberedKey(int code, Modifiers mods) {
  const auto plain_or_other = [&](KeyKind plain) {
    return Named(mods.none() ? plain : KeyKind::kOtherEditingKey);
  };
  switch (code) {
    case 1:  // Home as VT220, the Linux console and screen send it
    case 7:  // rxvt
      return plain_or_other(KeyKind::kHome);
    case 4:
    case 8:
      if (mods.none()) return Named(KeyKind::kEnd);
      return Named(mods.ctrl() ? KeyKind::kCtrlEnd : KeyKind::kOtherEditingKey);
    case 2:
      return plain_or_other(KeyKind::kInsert);
    case 3:
      return plain_or_other(KeyKind::kDelete);
    case 5:
      return plain_or_other(KeyKind::kPageUp);
    case 6:
      return plain_or_other(KeyKind::kPageDown);
    default:
      if (const auto number = FunctionNumber(code)) return Key::Function(*number);
      return std::nullopt;
  }
}

std::optional<Key> CsiKey(const Numbers& numbers, std::uint8_t final_byte) {
  switch (final_byte) {
    case '~':
      if (numbers.count == 1) return NumberedKey(numbers.value[0], Modifiers(1));
      if (numbers.count == 2) return NumberedKey(numbers.value[0], Modifiers(numbers.value[1]));
      return std::nullopt;
    case '^':
    case '@':
    case '$': {
      if (numbers.count != 1) return std::nullopt;
      const int code = final_byte == '^' ? 5 : final_byte == '@' ? 6 : 2;
      return NumberedKey(numbers.value[0], Modifiers(code));
    }
    case 'Z':  // Shift+Tab
      return Named(KeyKind::kOtherEditingKey);
    case 'a':  // rxvt's Shift+arrows
    case 'b':
    case 'c':
    case 'd':
      if (numbers.count != 0) return std::nullopt;
      return Named(KeyKind::kOtherEditingKey);
    default:
      if (const auto mods = CursorModifiers(numbers)) return CursorKey(final_byte, *mods);
      return std::nullopt;
  }
}

std::optional<Key> Ss3Key(const Numbers& numbers, std::uint8_t final_byte) {
  // The keypad in application mode.
  constexpr std::string_view kKeypad = "*+,-./0123456789";
  if (final_byte >= 'j' && final_byte <= 'y') return Key::Char(kKeypad[final_byte - 'j']);
  switch (final_byte) {
    case 'M':
      return Named(KeyKind::kEnter);
    case 'I':
      return Named(KeyKind::kTab);
    case 'X':
      return Key::Char('=');
    case ' ':
      return Key::Char(' ');
    case 'a':  // rxvt's Ctrl+arrows
    case 'b':
      return Named(KeyKind::kOtherEditingKey);
    case 'c':
      return Named(KeyKind::kCtrlRight);
    case 'd':
      return Named(KeyKind::kCtrlLeft);
    default:
      if (const auto mods = CursorModifiers(numbers)) return CursorKey(final_byte, *mods);
      return std::nullopt;
  }
}

}  // namespace

void KeyDecoder::Add(std::uint8_t byte, std::vector<Key>& keys) {
  if (held_ != 0 && !utf8_.pending() && !MayBeginAccent(byte)) Release(keys);
  switch (state_) {
    case State::kText:
      AddText(byte, keys);
      return;
    case State::kEscape:
      AddAfterEscape(byte, keys);
      return;
    case State::kControlString:
      AddToControlSequence(byte, keys);
      return;
    case State::kLinuxFunction:
      state_ = State::kText;
      if (byte >= 'A' && byte <= 'E') {
        keys.push_back(Key::Function(byte - 'A' + 1));
      } else if (byte < 0x20 || byte >= kDel) {
        AddText(byte, keys);
      }
      return;
    case State::kMouse:
      if (--mouse_bytes_left_ == 0) state_ = State::kText;
      return;
    case State::kString:
      AddToString(byte);
      return;
    case State::kStringEscape:
      if (byte == '\\') {
        state_ = State::kText;
      } else if (byte != kEsc) {
        // An ESC that does not end the string starts a new sequence.
        state_ = State::kEscape;
        AddAfterEscape(byte, keys);
      }
      return;
    case State::kPasteEnd:
      AddToPasteEnd(byte, keys);
      return;
  }
}

void KeyDecoder::AddText(std::uint8_t byte, std::vector<Key>& keys) {
  if (utf8_.pending()) {
    const auto step = utf8_.Add(byte);
    if (step != Utf8Decoder::Step::kCutShort) {
      TakeUtf8(step, keys);
      return;
    }
    // A character cut short: refused as a whole, and this byte starts afresh.
    EmitCharacter(kReplacement, keys);
  }
  if (byte == kEsc) {
    paste_end_matched_ = 0;
    state_ = pasting_ ? State::kPasteEnd : State::kEscape;
  } else if (byte < 0x20 || byte == kDel) {
    keys.push_back(Key::OfControl(byte));
  } else {
    TakeUtf8(utf8_.Add(byte), keys);
  }
}

// A character complete, a byte that begins none (a stray continuation, an
// impossible lead), or nothing yet.
void KeyDecoder::TakeUtf8(Utf8Decoder::Step step, std::vector<Key>& keys) {
  if (step == Utf8Decoder::Step::kCharacter) {
    EmitCharacter(utf8_.character(), keys);
  } else if (step != Utf8Decoder::Step::kPending) {
    EmitCharacter(kReplacement, keys);
  }
}

void KeyDecoder::AddAfterEscape(std::uint8_t byte, std::vector<Key>& keys) {
  switch (byte) {
    case '[':
    case 'O':
      StartSequence(State::kControlString, byte);
      return;
    case ']':  // OSC
    case 'P':  // DCS
    case '_':  // APC
    case '^':  // PM
    case 'X':  // SOS
      StartSequence(State::kString, byte);
      return;
    case kEsc:  // Escape pressed, and a new sequence may follow
      keys.push_back(Named(KeyKind::kEscape));
      return;
    default:
      break;
  }
  state_ = State::kText;
  if (byte >= 0x80) {  // Alt with a character beyond ASCII, such as Alt+ä
    alt_ = true;
    AddText(byte, keys);
  } else {
    keys.push_back(Alt(byte));
  }
}

void KeyDecoder::StartSequence(State state, std::uint8_t introducer) {
  state_ = state;
  introducer_ = introducer;
  parameters_.clear();
  length_ = 0;
}

void KeyDecoder::AddToControlSequence(std::uint8_t byte, std::vector<Key>& keys) {
  if (byte < 0x20 || byte >= kDel) {
    // The sequence is broken off; the key that broke it still counts.
    state_ = State::kText;
    AddText(byte, keys);
    return;
  }
  const bool csi = introducer_ == '[';
  if (csi && byte == '[' && parameters_.empty()) {
    state_ = State::kLinuxFunction;
    return;
  }
  // A runaway sequence keeps nothing but is still swallowed whole, up to its
  // final byte: none of its bytes may ever reach an answer.
  if (++length_ > kMaxControlSequenceLength) {
    if (byte >= 0x40) state_ = State::kText;
    return;
  }
  bool parameter = csi ? byte <= 0x3F : IsDigit(byte) || byte == ';';
  // rxvt ends Shift+Home and its kin with '$', which elsewhere is an
  // intermediate byte of a longer sequence.
  if (csi && byte == '$' && !parameters_.empty() &&
      std::all_of(parameters_.begin(), parameters_.end(),
                  [](char c) { return IsDigit(static_cast<std::uint8_t>(c)); })) {
    parameter = false;
  }
  if (parameter) {
    parameters_.push_back(static_cast<char>(byte));
  } else {
    FinishControlSequence(byte, keys);
  }
}

void KeyDecoder::FinishControlSequence(std::uint8_t final_byte, std::vector<Key>& keys) {
  state_ = State::kText;
  if (introducer_ == '[' && final_byte == 'M' && parameters_.empty()) {
    state_ = State::kMouse;  // X10 mouse report: button, column, row
    mouse_bytes_left_ = 3;
    return;
  }
  const auto numbers = ParseNumbers(parameters_);
  if (!numbers) return;
  if (introducer_ == '[' && final_byte == '~' && numbers->count == 1 &&
      numbers->value[0] == kPasteBeginCode) {
    pasting_ = true;
    return;
  }
  const auto key = introducer_ == '[' ? CsiKey(*numbers, final_byte) : Ss3Key(*numbers, final_byte);
  if (key) keys.push_back(*key);
}

void KeyDecoder::AddToString(std::uint8_t byte) {
  if (byte == kBel) {
    state_ = State::kText;
  } else if (byte == kEsc) {
    state_ = State::kStringEscape;
  } else if (length_ < kMaxControlSequenceLength) {
    ++length_;  // counted only to tell a string from a lone introducer
  }
  // Nothing of a string is kept, so it may be as long as it likes; BEL, ST
  // or the Escape timeout ends it.
}

// Inside a paste every ESC is dropped; only the exact end marker ends it, and
// the bytes of a near miss are pasted text.
void KeyDecoder::AddToPasteEnd(std::uint8_t byte, std::vector<Key>& keys) {
  if (byte == static_cast<std::uint8_t>(kPasteEndMarker[paste_end_matched_])) {
    if (++paste_end_matched_ == kPasteEndMarker.size()) {
      pasting_ = false;
      paste_end_matched_ = 0;
      state_ = State::kText;
    }
    return;
  }
  state_ = State::kText;
  EmitPasteEndPrefix(keys);
  AddText(byte, keys);
}

void KeyDecoder::EmitPasteEndPrefix(std::vector<Key>& keys) {
  for (std::size_t i = 0; i < paste_end_matched_; ++i) {
    keys.push_back(Key::Char(static_cast<char32_t>(kPasteEndMarker[i])));
  }
  paste_end_matched_ = 0;
}

// Bytes that are not UTF-8 always arrive as the replacement character, which
// the answer line refuses with a beep, even after an ESC.
void KeyDecoder::EmitCharacter(char32_t ch, std::vector<Key>& keys) {
  if (held_ != 0) {
    const char32_t letter = std::exchange(held_, 0);
    if (const auto made = WithAccent(letter, ch)) {
      keys.push_back(Key::Char(*made));
      return;
    }
    keys.push_back(Key::Char(letter));
  }
  if (!alt_ && TakesAccent(ch)) {
    held_ = ch;  // until the next byte shows whether an accent follows
    return;
  }
  if (ch == kReplacement) {
    keys.push_back(Key::Char(ch));
  } else {
    keys.push_back(alt_ ? Alt(ch) : Key::Char(ch));
  }
  alt_ = false;
}

void KeyDecoder::Timeout(std::vector<Key>& keys) {
  switch (state_) {
    case State::kText:
      if (utf8_.pending()) {
        utf8_.Reset();
        EmitCharacter(kReplacement, keys);
      }
      break;
    case State::kEscape:
      keys.push_back(Named(KeyKind::kEscape));
      break;
    case State::kControlString:
    case State::kString:
      // ESC and one more byte, alone: Alt with that character ('[', 'O', 'P' ...).
      if (length_ == 0 && parameters_.empty()) keys.push_back(Alt(introducer_));
      break;
    case State::kPasteEnd:  // the paste goes on
      EmitPasteEndPrefix(keys);
      break;
    case State::kLinuxFunction:
    case State::kMouse:
    case State::kStringEscape:
      break;
  }
  state_ = State::kText;
  Release(keys);  // no accent came
}

void KeyDecoder::Release(std::vector<Key>& keys) {
  if (held_ != 0) keys.push_back(Key::Char(std::exchange(held_, 0)));
}

bool KeyDecoder::HoldsOnlyALetter() const {
  return held_ != 0 && state_ == State::kText && !utf8_.pending();
}

bool KeyDecoder::Pending() const {
  return state_ != State::kText || utf8_.pending() || held_ != 0;
}

}  // namespace console::terminal
