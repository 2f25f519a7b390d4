/*
 * Turns UTF-8 bytes into code points and back. Add is a small state machine: a lead byte goes
 * through Begin, which sets the bits so far, the bytes still to come and the range for the next
 * one, and each later byte shifts six more bits in. DecodeUtf8 runs a fresh decoder over a text
 * until one character is complete or refused.
 */
#include "console/utf8.hpp"

namespace console {

Utf8Decoder::Step Utf8Decoder::Add(std::uint8_t byte) {
  if (left_ > 0) {
    // The refused byte is not used up, so the caller must add it again: after E2 82, a 41 gives
    // kCutShort first and the letter A on the second call.
    if (byte < low_ || byte > high_) {
      left_ = 0;
      return Step::kCutShort;
    }
    value_ = (value_ << 6) | (byte & 0x3F);
    // Only the second byte of a character can have a narrowed range; after E0 A0 the third may be
    // anything from 80 to BF.
    low_ = 0x80;
    high_ = 0xBF;
    return --left_ == 0 ? Step::kCharacter : Step::kPending;
  }
  if (byte < 0x80) {
    value_ = byte;
    return Step::kCharacter;
  }
  if (byte >= 0xC2 && byte <= 0xDF) {
    Begin(byte & 0x1F, 1, 0x80, 0xBF);
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    Begin(byte & 0x0F, 2,
          byte == 0xE0 ? 0xA0 : 0x80,   // no overlong forms
          byte == 0xED ? 0x9F : 0xBF);  // no surrogates
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    Begin(byte & 0x07, 3,
          byte == 0xF0 ? 0x90 : 0x80,   // no overlong forms
          byte == 0xF4 ? 0x8F : 0xBF);  // nothing above U+10FFFF
  } else {
    return Step::kMalformed;  // 0x80-0xC1 and 0xF5-0xFF begin nothing
  }
  return Step::kPending;
}

void Utf8Decoder::Begin(char32_t bits, int left, std::uint8_t low, std::uint8_t high) {
  value_ = bits;
  left_ = left;
  low_ = low;
  high_ = high;
}

std::optional<Utf8Char> DecodeUtf8(std::string_view text) {
  Utf8Decoder decoder;
  for (std::size_t i = 0; i < text.size(); ++i) {
    switch (decoder.Add(static_cast<std::uint8_t>(text[i]))) {
      case Utf8Decoder::Step::kCharacter:
        return Utf8Char{decoder.character(), i + 1};
      case Utf8Decoder::Step::kPending:
        break;
      case Utf8Decoder::Step::kMalformed:
      case Utf8Decoder::Step::kCutShort:
        return std::nullopt;
    }
  }
  return std::nullopt;  // no text, or it ends inside a character
}

// U+00E4 becomes C3 A4: E4 >> 6 is 3, and its low six bits are 24.
void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

}  // namespace console
