// Bytes of any kind, with Escape timeouts between them, must only ever give
// keys the console can take, and a timeout must leave nothing half read.

#include <vector>

#include "console/terminal/key_decoder.hpp"
#include "require.hpp"
#include "targets.hpp"

namespace fuzz {
namespace {

using console::Key;
using console::KeyKind;
using console::terminal::KeyDecoder;

// CheckKey lets U+FFFD, the Unicode replacement character, pass as typed text but refuses it under
// Alt.
constexpr char32_t kReplacement = 0xFFFD;

// Surrogates, 0xD800 to 0xDFFF, are halves of UTF-16 pairs and no characters by themselves, so
// they fail although they lie below 0x10FFFF.
bool IsUnicodeScalar(char32_t ch) {
  return ch <= 0x10FFFF && !(ch >= 0xD800 && ch <= 0xDFFF);
}

void CheckKey(const Key& key) {
  switch (key.kind) {
    case KeyKind::kCharacter:
      Require(IsUnicodeScalar(key.ch), "a character key that is no Unicode character");
      Require(key.ch >= 0x20 && key.ch != 0x7F, "a character key holding a control character");
      return;
    case KeyKind::kControl:
      Require(key.ch < 0x20, "a control key beyond 0x1F");
      Require(key.ch != 0x1B, "ESC as a control key instead of Escape");
      return;
    case KeyKind::kFunction:
      Require(key.ch >= 1 && key.ch <= 12, "a function key outside F1-F12");
      return;
    case KeyKind::kAlt:
      Require(IsUnicodeScalar(key.ch), "Alt with no Unicode character");
      Require(key.ch != kReplacement && key.ch != 0x1B, "Alt with a broken character or ESC");
      return;
    default:
      Require(key.ch == 0, "a named key carrying a character");
      return;
  }
}

// Whatever came before, once the timeout has passed, typed text is just text.
void CheckTextAfterTimeout(KeyDecoder decoder) {
  // The decoder comes in by value, so the text typed here goes into a copy and leaves the caller's
  // state alone.
  std::vector<Key> keys;
  for (char32_t ch = 0x20; ch < 0x7F; ++ch) decoder.Add(static_cast<std::uint8_t>(ch), keys);
  Require(!decoder.Pending(), "plain text left the decoder waiting");
  // The loop feeds 0x20 up to 0x7E, so 0x7F - 0x20 = 95 keys are due.
  Require(keys.size() == 0x7F - 0x20, "plain text did not give one key per character");
  for (std::size_t i = 0; i < keys.size(); ++i) {
    Require(keys[i] == Key::Char(static_cast<char32_t>(0x20 + i)),
            "plain text did not come out as its characters");
  }
}

void TimeOut(KeyDecoder& decoder, std::vector<Key>& keys) {
  decoder.Timeout(keys);
  Require(!decoder.Pending(), "still waiting after the timeout");
  CheckTextAfterTimeout(decoder);
}

}  // namespace

// With the mark 0x41, the bytes 41 1B 41 41 41 42 mean: add 1B, add 41, time out, add 42.
void KeyDecoderTarget(Input input) {
  if (input.empty()) return;
  const std::uint8_t mark = input[0];
  KeyDecoder decoder;
  std::vector<Key> keys;
  for (std::size_t i = 1; i < input.size(); ++i) {
    // A mark in the last place has no partner and counts as a timeout; of three in a row, the
    // first two give the byte and the third the timeout.
    const bool doubled_mark = input[i] == mark && i + 1 < input.size() && input[i + 1] == mark;
    if (input[i] == mark && !doubled_mark) {
      TimeOut(decoder, keys);
    } else {
      decoder.Add(input[i], keys);
      if (doubled_mark) ++i;
    }
    for (const Key& key : keys) CheckKey(key);
    keys.clear();
  }
  // Input may stop inside a sequence, so a last timeout must still bring the decoder to rest.
  TimeOut(decoder, keys);
  for (const Key& key : keys) CheckKey(key);
}

}  // namespace fuzz
