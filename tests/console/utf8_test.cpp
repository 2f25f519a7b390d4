// The one UTF-8 decoder: the key decoder reads the terminal's bytes through
// it one at a time, and DecodeUtf8 reads a text's characters with it.
#include "console/utf8.hpp"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace console {
namespace {

using namespace std::string_view_literals;
using Step = Utf8Decoder::Step;

std::vector<Step> Steps(std::string_view bytes) {
  Utf8Decoder decoder;
  std::vector<Step> steps;
  for (const char byte : bytes) steps.push_back(decoder.Add(static_cast<std::uint8_t>(byte)));
  return steps;
}

// The smallest and the largest character of each length, and those beside
// the surrogates.
TEST(Utf8Decoder, TakesEachCharacterAtItsLastByte) {
  const struct {
    std::string_view bytes;
    char32_t ch;
  } cases[] = {
      {"\x00"sv, 0x0000},
      {"\x7F"sv, 0x007F},
      {"\xC2\x80"sv, 0x0080},
      {"\xDF\xBF"sv, 0x07FF},
      {"\xE0\xA0\x80"sv, 0x0800},
      {"\xED\x9F\xBF"sv, 0xD7FF},
      {"\xEE\x80\x80"sv, 0xE000},
      {"\xEF\xBF\xBF"sv, 0xFFFF},
      {"\xF0\x90\x80\x80"sv, 0x10000},
      {"\xF4\x8F\xBF\xBF"sv, 0x10FFFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)));
    Utf8Decoder decoder;
    for (std::size_t i = 0; i + 1 < c.bytes.size(); ++i) {
      EXPECT_EQ(decoder.Add(static_cast<std::uint8_t>(c.bytes[i])), Step::kPending) << i;
      EXPECT_TRUE(decoder.pending());
    }
    EXPECT_EQ(decoder.Add(static_cast<std::uint8_t>(c.bytes.back())), Step::kCharacter);
    EXPECT_EQ(decoder.character(), c.ch);
    EXPECT_FALSE(decoder.pending());
  }
}

// A malformed form is refused at its first byte that cannot belong to it:
// a byte that begins nothing is malformed itself; a byte that breaks off a
// character is left for whatever follows.
TEST(Utf8Decoder, RefusesAtTheFirstByteThatCannotBelong) {
  const struct {
    const char* what;
    std::string_view bytes;
    std::vector<Step> steps;
  } cases[] = {
      {"a stray continuation", "\x80\xBF"sv, {Step::kMalformed, Step::kMalformed}},
      {"an overlong two-byte lead", "\xC0\xAF"sv, {Step::kMalformed, Step::kMalformed}},
      {"the other overlong two-byte lead", "\xC1\xBF"sv, {Step::kMalformed, Step::kMalformed}},
      {"a lead above U+10FFFF", "\xF5\x80"sv, {Step::kMalformed, Step::kMalformed}},
      {"no lead at all", "\xFE\xFF"sv, {Step::kMalformed, Step::kMalformed}},
      {"an overlong three-byte form", "\xE0\x9F"sv, {Step::kPending, Step::kCutShort}},
      {"a surrogate", "\xED\xA0"sv, {Step::kPending, Step::kCutShort}},
      {"an overlong four-byte form", "\xF0\x8F"sv, {Step::kPending, Step::kCutShort}},
      {"above U+10FFFF", "\xF4\x90"sv, {Step::kPending, Step::kCutShort}},
      {"cut short by ASCII",
       "\xE2\x82"
       "a"sv,
       {Step::kPending, Step::kPending, Step::kCutShort}},
      {"cut short by a control byte",
       "\xF0\x9F\r"sv,
       {Step::kPending, Step::kPending, Step::kCutShort}},
      {"cut short by a new lead", "\xC3\xC3"sv, {Step::kPending, Step::kCutShort}},
  };
  for (const auto& c : cases) EXPECT_EQ(Steps(c.bytes), c.steps) << c.what;
}

TEST(Utf8Decoder, StartsAfreshAfterARefusal) {
  Utf8Decoder decoder;
  decoder.Add(0xE2);
  EXPECT_EQ(decoder.Add('a'), Step::kCutShort);
  EXPECT_FALSE(decoder.pending());
  EXPECT_EQ(decoder.Add('a'), Step::kCharacter);  // the byte that broke it off, again
  EXPECT_EQ(decoder.character(), U'a');

  EXPECT_EQ(decoder.Add(0x80), Step::kMalformed);
  EXPECT_FALSE(decoder.pending());
  decoder.Add(0xC3);
  EXPECT_EQ(decoder.Add(0xA4), Step::kCharacter);
  EXPECT_EQ(decoder.character(), U'ä');

  decoder.Add(0xF0);
  decoder.Reset();
  EXPECT_FALSE(decoder.pending());
  EXPECT_EQ(decoder.Add('x'), Step::kCharacter);
}

TEST(Utf8, DecodingKeepsLengths) {
  EXPECT_EQ(DecodeUtf8("ß")->length, 2u);
  EXPECT_EQ(DecodeUtf8("═")->length, 3u);
  EXPECT_EQ(DecodeUtf8("🐉")->ch, U'🐉');
  std::string out;
  AppendUtf8(out, U'🐉');
  EXPECT_EQ(out, "🐉");
}

// The first character only, and only when it is whole and well formed:
// what comes after it does not count.
TEST(Utf8, DecodingTakesTheFirstWholeCharacter) {
  EXPECT_EQ(DecodeUtf8("a\xFF")->length, 1u);
  EXPECT_EQ(DecodeUtf8("är")->ch, U'ä');
  EXPECT_EQ(DecodeUtf8("är")->length, 2u);
  for (const std::string_view bytes :
       {""sv, "\xC3"sv, "\xE2\x82"sv, "\xF0\x9F\x98"sv, "\x80"sv, "\xC0\xAF"sv, "\xE0\x80\xAF"sv,
        "\xED\xA0\x80"sv, "\xF4\x90\x80\x80"sv, "\xF5\x80\x80\x80"sv,
        "\xC3"
        "a"sv}) {
    EXPECT_FALSE(DecodeUtf8(bytes)) << ::testing::PrintToString(std::string(bytes));
  }
}

}  // namespace
}  // namespace console
