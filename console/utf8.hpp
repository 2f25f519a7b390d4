#pragma once
// UTF-8, the encoding of the program texts and of what terminals and pages
// send: read a byte at a time or a character at a time, and written.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace console {

// Reads UTF-8 a byte at a time, as it arrives, and takes only well-formed
// characters: no overlong forms, no surrogates, nothing above U+10FFFF. A
// malformed form is known at its first byte that cannot belong to it, so that
// a reader of a stream refuses no more than that and goes on with the rest.
class Utf8Decoder {
 public:
  enum class Step : std::uint8_t {
    kCharacter,  // the byte completed a character: character() holds it
    kPending,    // the byte began or continued a character
    kMalformed,  // the byte begins no character (a stray continuation, an impossible lead)
    kCutShort,   // the character in progress is broken off, and this byte is not taken:
                 // it begins whatever follows
  };

  Step Add(std::uint8_t byte);
  char32_t character() const { return value_; }
  // Bytes of a character have come, and more are still to come.
  bool pending() const { return left_ > 0; }
  // Forgets a character in progress.
  void Reset() { left_ = 0; }

 private:
  void Begin(char32_t bits, int left, std::uint8_t low, std::uint8_t high);

  // The character's bits so far, the continuation bytes still to come and
  // the range the next one must lie in.
  char32_t value_ = 0;
  int left_ = 0;
  std::uint8_t low_ = 0x80;
  std::uint8_t high_ = 0xBF;
};

// Decodes one UTF-8 character at the front of `text`. Returns the character and
// how many bytes it took, or nothing for a malformed, overlong or surrogate form
// and for a character that the text cuts short.
struct Utf8Char {
  char32_t ch;
  std::size_t length;
};
std::optional<Utf8Char> DecodeUtf8(std::string_view text);

void AppendUtf8(std::string& out, char32_t ch);

// The characters of a UTF-8 text, which is the cells it takes on a row.
constexpr std::size_t CharacterCount(std::string_view utf8) {
  std::size_t n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

}  // namespace console
