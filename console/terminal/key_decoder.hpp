#pragma once
// Turns the bytes a terminal sends into keys. Pure: no I/O and no clock, so
// that the tests need no terminal and a fuzzer can drive it; the caller tells
// it when the Escape timeout has passed.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/key.hpp"
#include "console/utf8.hpp"

namespace console::terminal {

// How long a lone Escape waits for the rest of a sequence.
constexpr std::chrono::milliseconds kEscapeTimeout{30};

class KeyDecoder {
 public:
  // Feeds one byte; any keys it completes are appended to `keys`.
  void Add(std::uint8_t byte, std::vector<Key>& keys);
  // No byte came for kEscapeTimeout while Pending(): a lone Escape becomes the
  // Escape key, an unfinished sequence is dropped, a letter held for an
  // accent is given out.
  void Timeout(std::vector<Key>& keys);
  // Bytes are held back waiting for the rest of a sequence or character, or
  // a letter for an accent that may follow it ("e" and U+0301 are "é").
  bool Pending() const;
  // All that is held back is a letter for an accent: an accent sent with it
  // is already there to read, so with no byte waiting the letter can go out.
  bool HoldsOnlyALetter() const;

 private:
  enum class State : std::uint8_t {
    kText,           // between sequences; may hold part of a UTF-8 character
    kEscape,         // ESC seen
    kControlString,  // ESC [ (CSI) or ESC O (SS3), collecting parameters
    kLinuxFunction,  // ESC [ [, one letter for F1-F5 follows
    kMouse,          // ESC [ M, three bytes of a mouse report follow
    kString,         // ESC ] / P / _ / ^ / X, up to BEL or ESC backslash
    kStringEscape,   // ESC inside such a string
    kPasteEnd,       // ESC inside a paste: is it the end marker?
  };

  void AddText(std::uint8_t byte, std::vector<Key>& keys);
  void AddAfterEscape(std::uint8_t byte, std::vector<Key>& keys);
  void AddToControlSequence(std::uint8_t byte, std::vector<Key>& keys);
  void AddToString(std::uint8_t byte);
  void AddToPasteEnd(std::uint8_t byte, std::vector<Key>& keys);
  void FinishControlSequence(std::uint8_t final_byte, std::vector<Key>& keys);
  void TakeUtf8(Utf8Decoder::Step step, std::vector<Key>& keys);
  void EmitCharacter(char32_t ch, std::vector<Key>& keys);
  void EmitPasteEndPrefix(std::vector<Key>& keys);
  void Release(std::vector<Key>& keys);
  void StartSequence(State state, std::uint8_t introducer);

  State state_ = State::kText;
  std::uint8_t introducer_ = 0;  // the byte after ESC: '[', 'O', ']' ...
  std::string parameters_;       // of the control sequence being read
  std::size_t length_ = 0;       // bytes of the current sequence or string
  int mouse_bytes_left_ = 0;
  std::size_t paste_end_matched_ = 0;
  bool pasting_ = false;

  Utf8Decoder utf8_;   // a character in progress between sequences
  bool alt_ = false;   // the character in progress came after an ESC
  char32_t held_ = 0;  // a letter that an accent may follow, or 0
};

}  // namespace console::terminal
