#include "console/terminal/key_decoder.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/cp850.hpp"
#include "console/terminal/accents.hpp"
#include "console/testing/script.hpp"

namespace console::terminal {
namespace {

using namespace std::literals;

// Keys written the way the test scripts write them, so that a failure shows
// "{Up}ja" rather than raw structs.
std::string Describe(const std::vector<Key>& keys) {
  return testing::WriteScript(keys);
}

// Turns a script into the keys alone. Expected keys also pass through Describe, so both sides of a
// comparison are spelled by the same writer and a table may use any spelling the parser accepts.
std::vector<Key> Keys(std::string_view script) {
  std::vector<Key> keys;
  for (const auto& item : testing::ParseScript(script)) keys.push_back(item.key);
  return keys;
}

// Hands over the bytes without any timeout between them, as if they arrived in one burst. The cast
// matters where char is signed: 0xC3 would otherwise be a negative number.
void Feed(KeyDecoder& decoder, std::string_view bytes, std::vector<Key>& keys) {
  for (const char c : bytes) decoder.Add(static_cast<std::uint8_t>(c), keys);
}

// Bytes as a terminal sends them -> the keys a script writes for them. Every
// case must be decoded completely, without waiting for the Escape timeout,
// but for a last letter, which an accent may still follow: that one alone
// waits for the timeout.
struct Case {
  // A view with its own length, given by the sv suffix, because a case may hold a zero byte:
  // "\0"sv is one byte long, while a plain literal would end before it.
  std::string_view bytes;
  std::string_view keys;
};

void ExpectDecoded(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)));
    KeyDecoder decoder;
    std::vector<Key> keys;
    Feed(decoder, c.bytes, keys);
    const std::vector<Key> expected = Keys(c.keys);
    if (decoder.Pending()) {
      ASSERT_FALSE(expected.empty());
      EXPECT_EQ(expected.back().kind, KeyKind::kCharacter) << "only a letter waits";
      EXPECT_EQ(Describe(keys), Describe({expected.begin(), expected.end() - 1}));
      decoder.Timeout(keys);
    }
    EXPECT_EQ(Describe(keys), Describe(expected));
    EXPECT_FALSE(decoder.Pending());
  }
}

// The number behind the semicolon is 1 plus Shift 1, Alt 2 and Ctrl 4: 5 is Ctrl, 6 is Ctrl+Shift,
// 7 is Ctrl+Alt. Ctrl decides for Left, Right and End even with a second modifier. Other modified
// keys become {Other}, one key that is not mistaken for the plain one: Shift+Left must not move
// like Left.
TEST(KeyDecoderTest, CursorKeysOfXtermAndTmux) {
  ExpectDecoded({
      {"\x1b[A"sv, "{Up}"},
      {"\x1b[B"sv, "{Down}"},
      {"\x1b[C"sv, "{Right}"},
      {"\x1b[D"sv, "{Left}"},
      {"\x1bOA"sv, "{Up}"},
      {"\x1bOB"sv, "{Down}"},
      {"\x1bOC"sv, "{Right}"},
      {"\x1bOD"sv, "{Left}"},
      {"\x1b[H"sv, "{Home}"},
      {"\x1b[F"sv, "{End}"},
      {"\x1bOH"sv, "{Home}"},
      {"\x1bOF"sv, "{End}"},
      {"\x1b[2~"sv, "{Ins}"},
      {"\x1b[3~"sv, "{Del}"},
      {"\x1b[5~"sv, "{PgUp}"},
      {"\x1b[6~"sv, "{PgDn}"},
      {"\x1b[1;1A"sv, "{Up}"},
      {"\x1b[1;5D"sv, "{Ctrl+Left}"},
      {"\x1b[1;5C"sv, "{Ctrl+Right}"},
      {"\x1b[1;5F"sv, "{Ctrl+End}"},
      {"\x1b[1;6D"sv, "{Ctrl+Left}"},   // Ctrl+Shift
      {"\x1b[1;7C"sv, "{Ctrl+Right}"},  // Ctrl+Alt
      {"\x1b[1;5H"sv, "{Other}"},       // Ctrl+Home
      {"\x1b[1;2D"sv, "{Other}"},       // Shift+Left
      {"\x1b[1;3C"sv, "{Other}"},       // Alt+Right
      {"\x1b[1;5A"sv, "{Other}"},       // Ctrl+Up
      {"\x1b[1;2B"sv, "{Other}"},       // Shift+Down
      {"\x1b[1;2F"sv, "{Other}"},       // Shift+End
      {"\x1b[3;5~"sv, "{Other}"},       // Ctrl+Delete
      {"\x1b[2;2~"sv, "{Other}"},       // Shift+Insert
      {"\x1b[Z"sv, "{Other}"},          // Shift+Tab
      {"\x1b[E"sv, "{Other}"},          // keypad 5 without Num Lock
      {"\x1b[5D"sv, "{Ctrl+Left}"},     // older xterm and screen
      {"\x1b[5C"sv, "{Ctrl+Right}"},
      {"\x1bO5D"sv, "{Ctrl+Left}"},
      {"\x1b[2C"sv, "{Other}"},
  });
}

// rxvt marks modifiers by the last byte: ^ for Ctrl, $ for Shift, @ for both. In "\x1b[7$" the $
// therefore ends the key, and the j behind it is text; in the reports of
// UnknownSequencesAreSwallowedWhole a $ is followed by a y that still belongs to the sequence. A
// change to one rule has to keep the other.
TEST(KeyDecoderTest, CursorKeysOfRxvtTheLinuxConsoleAndScreen) {
  ExpectDecoded({
      {"\x1b[1~"sv, "{Home}"},
      {"\x1b[4~"sv, "{End}"},
      {"\x1b[7~"sv, "{Home}"},
      {"\x1b[8~"sv, "{End}"},
      {"\x1b[4;5~"sv, "{Ctrl+End}"},
      {"\x1bOd"sv, "{Ctrl+Left}"},
      {"\x1bOc"sv, "{Ctrl+Right}"},
      {"\x1bOa"sv, "{Other}"},  // Ctrl+Up
      {"\x1b[8^"sv, "{Ctrl+End}"},
      {"\x1b[7^"sv, "{Other}"},  // Ctrl+Home
      {"\x1b[3^"sv, "{Other}"},
      {"\x1b[8@"sv, "{Ctrl+End}"},  // Ctrl+Shift+End
      {"\x1b[7@"sv, "{Other}"},
      {"\x1b[d"sv, "{Other}"},  // Shift+Left
      {"\x1b[7$ja"sv, "{Other}ja"},
      {"\x1b[G"sv, "{Other}"},
  });
}

TEST(KeyDecoderTest, FunctionKeysAndKeypad) {
  ExpectDecoded({
      {"\x1bOP\x1bOQ\x1bOR\x1bOS"sv, "{F1}{F2}{F3}{F4}"},
      {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~"sv, "{F1}{F2}{F3}{F4}{F5}"},
      {"\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~"sv, "{F6}{F7}{F8}{F9}{F10}"},
      {"\x1b[23~\x1b[24~"sv, "{F11}{F12}"},
      {"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E"sv, "{F1}{F2}{F3}{F4}{F5}"},
      {"\x1b[1;2P\x1b[1;5S\x1b[15;5~\x1b[24;2~"sv, "{F1}{F4}{F5}{F12}"},
      {"\x1b[5R"sv, "{F3}"},
      {"\x1bO2P"sv, "{F1}"},
      {"\x1b[11^\x1b[12@\x1b[23$"sv, "{F1}{F2}{F11}"},  // rxvt
      {"\x1b[25~\x1b[34~"sv, "{F3}{F10}"},              // Shift+F3, Shift+F10
      {"\x1bOM"sv, "\n"},
      {"\x1bOI"sv, "{Tab}"},
      {"\x1bOp\x1bOy\x1bOk\x1bOo\x1bOX"sv, "09+/="},
  });
}

// The keys that terminals send as control characters come as those keys:
// CR is Enter, HT Tab, BS and DEL Backspace; the rest are Ctrl with a letter.
TEST(KeyDecoderTest, ControlBytes) {
  ExpectDecoded({
      {"\0"sv, "{Ctrl+@}"},
      {"\x01"sv, "{Ctrl+A}"},
      {"\x03"sv, "{Ctrl+C}"},
      {"\x08"sv, "{Bksp}"},
      {"\t"sv, "{Tab}"},
      {"\n"sv, "{Ctrl+J}"},
      {"\r"sv, "{Enter}"},
      {"\x1c"sv, "{Ctrl+\\}"},
      {"\x1f"sv, "{Ctrl+_}"},
      {"\x7f"sv, "{Bksp}"},
      {"ja\r"sv, "ja{Enter}"},
  });
}

TEST(KeyDecoderTest, Utf8Characters) {
  struct Utf8Case {
    std::string_view bytes;
    std::u32string_view characters;
  };
  const std::vector<Utf8Case> cases = {
      {"Karte", U"Karte"},
      {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F", U"\u00E4\u00F6\u00FC\u00DF"},  // äöüß
      {"\xC3\x84\xC3\x96\xC3\x9C", U"\u00C4\u00D6\u00DC"},                // ÄÖÜ
      {"Orkenbr\xC3\xA4u", U"Orkenbr\u00E4u"},
      {"\xE2\x82\xAC", U"\u20AC"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"\xC2\x80\xDF\xBF", U"\u0080\u07FF"},
      {"\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80", U"\u0800\uD7FF\uE000"},
      {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", U"\U00010000\U0010FFFF"},
      {"\xEF\xBF\xBD", U"\uFFFD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)));
    KeyDecoder decoder;
    std::vector<Key> keys;
    std::vector<Key> expected;
    for (const char32_t ch : c.characters) expected.push_back(Key::Char(ch));
    for (const char byte : c.bytes) {
      EXPECT_LT(keys.size(), expected.size()) << "a character given out before its last byte";
      decoder.Add(static_cast<std::uint8_t>(byte), keys);
    }
    decoder.Timeout(keys);  // the last letter, had an accent followed it
    EXPECT_EQ(Describe(keys), Describe(expected));
    EXPECT_FALSE(decoder.Pending());
  }
}

// Each bad byte, or each cut-short character, is one refused character; what
// follows is decoded as if nothing had happened.
TEST(KeyDecoderTest, InvalidUtf8BecomesReplacementCharacters) {
  ExpectDecoded({
      {"\x80"
       "a"sv,
       "\uFFFDa"},
      {"\xBF\xBF"sv, "\uFFFD\uFFFD"},
      {"\xC0\xAF"sv, "\uFFFD\uFFFD"},            // overlong '/'
      {"\xC1\xBF"sv, "\uFFFD\uFFFD"},            // overlong
      {"\xE0\x80\xAF"sv, "\uFFFD\uFFFD\uFFFD"},  // overlong
      {"\xF0\x80\x80\xAF"sv, "\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"\xED\xA0\x80"sv, "\uFFFD\uFFFD\uFFFD"},            // surrogate
      {"\xF4\x90\x80\x80"sv, "\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\xF5\x80"sv, "\uFFFD\uFFFD"},
      {"\xFE\xFF"sv, "\uFFFD\uFFFD"},
      {"\xC3"
       "a"sv,
       "\uFFFDa"},
      {"\xE2\x82"
       "a"sv,
       "\uFFFDa"},
      {"\xE0\xC3\x84"sv, "\uFFFD\u00C4"},
      {"\xED\xC3\xBC"sv, "\uFFFD\u00FC"},
      {"\xC3\xC3\xA4"sv, "\uFFFD\u00E4"},
      {"\xE2\x82\x1b[A"sv, "\uFFFD{Up}"},
      {"\xF0\x9F\r"sv, "\uFFFD{Enter}"},
      {"\xF0\x9F\x98\x7f"sv, "\uFFFD{Bksp}"},
  });
}

// A letter and a combining accent sent after it, as some input methods and
// pasted text send them, are the one character of code page 850 that they
// make; an accent that makes none is a character of its own, refused as
// before. Both are decoded at once, without the timeout.
TEST(KeyDecoderTest, LettersAndTheirAccentsAreOneCharacter) {
  ExpectDecoded({
      {"e\xCC\x81"sv, "\u00E9"},                    // é
      {"a\xCC\x88"sv, "\u00E4"},                    // ä
      {"Gro\xCC\x88\xC3\x9F"sv, "Gr\u00F6\u00DF"},  // Größ
      {"U\xCC\x88"
       "ber"sv,
       "\u00DCber"},  // Über
      {"c\xCC\xA7"
       "a"sv,
       "\u00E7a"},                // ça
      {"A\xCC\x8A"sv, "\u00C5"},  // Å
      {"n\xCC\x83"sv, "\u00F1"},  // ñ
      {"y\xCC\x88"sv, "\u00FF"},  // ÿ
      {"I\xCC\x80"sv, "\u00CC"},  // Ì
      {"o\xCC\x82"sv, "\u00F4"},  // ô
      {"ae\xCC\x81"sv, "a\u00E9"},
      {"e\xCC\x81\xCC\x81"sv, "\u00E9\u0301"},  // one accent to a letter
      {"e\xCC\xA3"sv, "e\u0323"},               // a dot below: no such letter
      {"x\xCC\x81"sv, "x\u0301"},               // nor an x with acute
      {"Y\xCC\x88"sv, "Y\u0308"},               // nor Y with diaeresis
      {"\xCC\x81"sv, "\u0301"},                 // an accent alone
      {"\xC3\xA9\xCC\x81"sv, "\u00E9\u0301"},   // an é already made
      {"e\x1b[A"sv, "e{Up}"},
      {"e\r"sv, "e{Enter}"},
      {"e\xCC"
       "a"sv,
       "e\uFFFDa"},
      {"\x1b"
       "e\xCC\x81"sv,
       "{Alt+e}\u0301"},                            // Alt with a letter is a key, not a letter
      {"\x1b[200~e\xCC\x81\x1b[201~"sv, "\u00E9"},  // pasted
  });
}

// The host gives a held letter out as soon as no byte waits (an accent sent
// with it would be there already); an Escape or a character begun still
// waits for the timeout.
TEST(KeyDecoderTest, OnlyALetterHeldGoesOutWithoutTheTimeout) {
  const std::vector<std::pair<std::string_view, bool>> cases = {
      {"e"sv, true},
      {"Ge"sv, true},
      {"e\xCC"sv, false},
      {"\x1b"sv, false},
      {"\x1b[1"sv, false},
      {"x"sv, false},
      {"\xC3"sv, false},
      {"e\xCC\x81"sv, false},
      {"\x1b"
       "e"sv,
       false},
  };
  for (const auto& [bytes, letter_only] : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(bytes)));
    KeyDecoder decoder;
    std::vector<Key> keys;
    for (const char byte : bytes) decoder.Add(static_cast<std::uint8_t>(byte), keys);
    EXPECT_EQ(decoder.HoldsOnlyALetter(), letter_only);
  }
}

// Every pair that makes a character makes one of code page 850.
TEST(KeyDecoderTest, EveryAccentedLetterIsOneOfTheScreen) {
  for (const char32_t accent : {0x0300, 0x0301, 0x0302, 0x0303, 0x0308, 0x030A, 0x0327}) {
    int made = 0;
    for (char32_t letter = 0x20; letter < 0x7F; ++letter) {
      const auto ch = WithAccent(letter, accent);
      if (!ch) continue;
      ++made;
      EXPECT_TRUE(UnicodeToCp850(*ch).has_value())
          << static_cast<int>(letter) << " " << static_cast<int>(accent);
      EXPECT_TRUE(TakesAccent(letter));
    }
    EXPECT_GT(made, 0);
  }
}

// An Escape directly before a character makes it an Alt key, and a multi-byte character is
// completed first: C3 A4 gives Alt+ä, not Alt on its first byte. A second Escape does not become
// Alt+Escape: the first is given out as a key and the second may start a sequence of its own.
TEST(KeyDecoderTest, AltKeys) {
  ExpectDecoded({
      {"\x1bx"sv, "{Alt+x}"},
      {"\x1b"
       "ja"sv,
       "{Alt+j}a"},
      {"\x1b"
       "1"sv,
       "{Alt+1}"},
      {"\x1b "sv, "{Alt+ }"},
      {"\x1b\xC3\xA4"sv, "{Alt+\u00E4}"},
      {"\x1b\r"sv, "{Alt+\r}"},
      {"\x1b\x7f"sv, "{Alt+\x7f}"},
      {"\x1b\x80"sv, "\uFFFD"},  // not UTF-8, Alt or not
      {"\x1b\x1b[A"sv, "{Esc}{Up}"},
  });
}

// Reports and keys the game has no use for leave nothing in the answer, and
// the text after them arrives intact.
TEST(KeyDecoderTest, UnknownSequencesAreSwallowedWhole) {
  // Each kind has its own end. "\x1b[M" takes exactly three more bytes, whatever they are, even
  // half a UTF-8 character. The strings opened by ], P, _ or ^ run to BEL or to Escape and
  // backslash, also when that Escape is doubled. Three parameters before an A are not an Up, and a
  // paste end marker outside a paste is nothing. The "ja" shows that no byte too many was taken.
  ExpectDecoded({
      {"\x1b[Ija"sv, "ja"},  // focus in
      {"\x1b[Oja"sv, "ja"},  // focus out
      {"\x1b[12;40Rja"sv, "ja"},
      {"\x1b[?1;2cja"sv, "ja"},
      {"\x1b[99~ja"sv, "ja"},
      {"\x1b[201~ja"sv, "ja"},
      {"\x1b[27;5;13~ja"sv, "ja"},
      {"\x1b[97;5uja"sv, "ja"},
      {"\x1b[1;2;3Aja"sv, "ja"},
      {"\x1b[1 qja"sv, "ja"},
      {"\x1b[12;2$yja"sv, "ja"},
      {"\x1b[?1;2$yja"sv, "ja"},
      {"\x1b[<0;10;5Mja"sv, "ja"},
      {"\x1b[M !!ja"sv, "ja"},
      {"\x1b[M\xC3\xA4\xFFja"sv, "ja"},
      {"\x1b[[Zja"sv, "ja"},
      {"\x1bOzja"sv, "ja"},
      {"\x1bO~ja"sv, "ja"},
      {"\x1b]0;Titel\x07ja"sv, "ja"},
      {"\x1b]2;Gr\xC3\xBC\xC3\x9F"
       "e\x07ja"sv,
       "ja"},
      {"\x1b]11;rgb:0000/0000/0000\x1b\\ja"sv, "ja"},
      {"\x1bP1$r0m\x1b\\ja"sv, "ja"},
      {"\x1b_Gi=1;OK\x1b\\ja"sv, "ja"},
      {"\x1b^x\x1b\x1b\\ja"sv, "ja"},
  });
}

// A sequence cut off by a byte that cannot belong to it is dropped, and that
// byte is decoded as the key it is.
TEST(KeyDecoderTest, BrokenSequencesKeepTheKeyThatBrokeThem) {
  ExpectDecoded({
      {"\x1b[1;5\r"sv, "{Enter}"},
      {"\x1b[1;\xC3\xA4"sv, "\u00E4"},
      {"\x1b[1;\x1b[A"sv, "{Up}"},
      {"\x1bO\x7f"sv, "{Bksp}"},
      {"\x1b[[\r"sv, "{Enter}"},
      {"\x1b[[\x1b[B"sv, "{Down}"},
      {"\x1b]0;t\x1b[B"sv, "{Down}"},
  });
}

TEST(KeyDecoderTest, SequencesBeyondAnySaneLengthAreSwallowedWhole) {
  struct Runaway {
    std::string bytes;
  };
  const std::vector<Runaway> cases = {
      {"\x1b[" + std::string(1000, '1') + ";5m"},     {"\x1b[" + std::string(1000, ';')},
      {"\x1b]" + std::string(10000, 'x') + "\x07"},   {"\x1b]" + std::string(10000, 'x')},
      {"\x1bP" + std::string(10000, 'y') + "\x1b\\"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.substr(0, 2));
    KeyDecoder decoder;
    std::vector<Key> keys;
    Feed(decoder, c.bytes, keys);
    EXPECT_TRUE(keys.empty()) << "not a byte of it is typed: " << Describe(keys);
    decoder.Timeout(keys);  // the player types on after a moment
    Feed(decoder, "ja\r", keys);
    EXPECT_EQ(Describe(keys), Describe(Keys("ja{Enter}")));
    EXPECT_FALSE(decoder.Pending());
  }
}

// Pasted text arrives as if typed; nothing inside it acts as a sequence, and
// only the exact end marker ends it.
TEST(KeyDecoderTest, BracketedPaste) {
  ExpectDecoded({
      {"\x1b[200~ja\r\x1b[201~"sv, "ja{Enter}"},
      {"\x1b[200~Gr\xC3\xBC\xC3\x9F"
       "e\t\x1b[201~"sv,
       "Gr\u00FC\u00DFe{Tab}"},
      {"\x1b[200~a\x1b[Ab\x1b[201~"sv, "a[Ab"},
      {"\x1b[200~\x1b[20x\x1b[201~"sv, "[20x"},
      {"\x1b[200~\x1b[201x\x1b[201~"sv, "[201x"},
      {"\x1b[200~\x1bx\x1b[201~"sv, "x"},
      {"\x1b[200~a\x1b\x1b[201~"sv, "a"},
      {"\x1b[200~\x1b[200~a\x1b[201~"sv, "[200~a"},
      {"\x1b[200~\x1b]0;t\x07\x1b[201~"sv, "]0;t{Ctrl+G}"},
      {"\x1b[200~\xC3\x1b[201~"sv, "\uFFFD"},
      {"\x1b[200~a\x7f\x1b[201~"sv, "a{Bksp}"},
      {"\x1b[200~a\x1b[201~\x1b[A\x1bx"sv, "a{Up}{Alt+x}"},
  });
}

// Bytes fed in chunks, with the Escape timeout passing after every chunk.
TEST(KeyDecoderTest, TimeoutResolvesWhatIsHeld) {
  struct TimedCase {
    std::vector<std::string_view> chunks;
    std::string_view keys;
  };
  // An Escape alone becomes {Esc}, and one introducer behind it becomes an Alt key, since "\x1b["
  // may well be Alt+[. With more bytes than that it was a broken sequence and is dropped. A
  // cut-short character gives one U+FFFD, and its late last byte gives another. A timeout does not
  // end a paste, but it breaks a half-received end marker: "[20" and "1~" both come out as text.
  const std::vector<TimedCase> cases = {
      {{"\x1b"}, "{Esc}"},
      {{"\x1b", "ja"}, "{Esc}ja"},
      {{"\x1b\x1b"}, "{Esc}{Esc}"},
      {{"\x1b", "\x1b"}, "{Esc}{Esc}"},
      {{"\x1b", "[A"}, "{Esc}[A"},
      {{"\x1b["}, "{Alt+[}"},
      {{"\x1bO"}, "{Alt+O}"},
      {{"\x1bP"}, "{Alt+P}"},
      {{"\x1bX"}, "{Alt+X}"},
      {{"\x1b[1;5", "ja"}, "ja"},
      {{"\x1b[[", "ja"}, "ja"},
      {{"\x1b[M ", "ja"}, "ja"},
      {{"\x1b]0;Titel", "ja"}, "ja"},
      {{"\x1b]0;Titel\x1b", "ja"}, "ja"},
      {{"\xC3", "a"}, "\uFFFDa"},
      {{"\xF0\x9F\x98", "\x80"}, "\uFFFD\uFFFD"},
      {{"a", "b"}, "ab"},
      {{"\x1b[200~a", "b\x1b[A\x1b[201~", "\x1b[A"}, "ab[A{Up}"},
      {{"\x1b[200~a\x1b[20", "1~b\x1b[201~"}, "a[201~b"},
      {{"\x1b[200~\x1b", "x\x1b[201~"}, "x"},
      {{"\x1b[200~\xC3", "\xA4\x1b[201~"}, "\uFFFD\uFFFD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(
        ::testing::PrintToString(std::vector<std::string>(c.chunks.begin(), c.chunks.end())));
    KeyDecoder decoder;
    std::vector<Key> keys;
    for (const auto chunk : c.chunks) {
      Feed(decoder, chunk, keys);
      decoder.Timeout(keys);
      // After a timeout nothing may be held any more, so each chunk starts from a settled state.
      EXPECT_FALSE(decoder.Pending());
    }
    EXPECT_EQ(Describe(keys), Describe(Keys(c.keys)));
  }
}

TEST(KeyDecoderTest, PendingWhileBytesAreHeld) {
  struct PendingCase {
    std::string_view bytes;
    bool pending;
  };
  const std::vector<PendingCase> cases = {
      {"", false},
      {"a", true},  // an accent may follow
      {"b", false},
      {"a\xCC", true},
      {"a\xCC\x81", false},
      {"\x1b", true},
      {"\x1b[", true},
      {"\x1b[1;5", true},
      {"\x1b[A", false},
      {"\x1bO", true},
      {"\x1b]0;Titel", true},
      {"\x1b[M!", true},
      {"\xC3", true},
      {"\xF0\x9F\x98", true},
      {"\x1b[200~", false},
      {"\x1b[200~abx", false},
      {"\x1b[200~\x1b[20", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)));
    KeyDecoder decoder;
    std::vector<Key> keys;
    Feed(decoder, c.bytes, keys);
    EXPECT_EQ(decoder.Pending(), c.pending);
    if (c.pending) {
      EXPECT_TRUE(keys.empty()) << "nothing held is given out early";
    }
  }
}

// A stream of everything a terminal may send: the timeout passing at any
// point may spoil the key it interrupts, but never what is typed after.
TEST(KeyDecoderTest, TimeoutAtAnyPointKeepsTheFollowingText) {
  const std::string stream =
      "\x1b[A\x1bOd\x1b[1;5C\x1b[8^\x1b[[B\x1b[15~\xC3\xA4\xF0\x9F\x98\x80\x1bx"
      "\x1b]0;Titel\x07\x1bP1$r0m\x1b\\\x1b[M !!\x1b[12;40R"
      "\x1b[200~p\x1b[Aq\x1b[201~\x80\r";
  const std::string typed = "Karte\r";
  const std::vector<Key> typed_keys = Keys("Karte{Enter}");
  {
    KeyDecoder decoder;
    std::vector<Key> keys;
    Feed(decoder, stream, keys);
    EXPECT_EQ(Describe(keys),
              Describe(Keys("{Up}{Ctrl+Left}{Ctrl+Right}{Ctrl+End}{F2}{F5}\u00E4\U0001F600{Alt+x}"
                            "p[Aq\uFFFD{Enter}")));
  }
  const auto expect_typed_text_last = [&](const std::vector<Key>& keys) {
    ASSERT_GE(keys.size(), typed_keys.size());
    EXPECT_EQ(Describe({keys.end() - static_cast<std::ptrdiff_t>(typed_keys.size()), keys.end()}),
              Describe(typed_keys));
  };
  for (std::size_t split = 0; split <= stream.size(); ++split) {
    SCOPED_TRACE("timeout after byte " + std::to_string(split));
    KeyDecoder decoder;
    std::vector<Key> keys;
    Feed(decoder, std::string_view(stream).substr(0, split), keys);
    decoder.Timeout(keys);
    Feed(decoder, std::string_view(stream).substr(split), keys);
    Feed(decoder, typed, keys);
    expect_typed_text_last(keys);
    EXPECT_FALSE(decoder.Pending());
  }
  KeyDecoder decoder;
  std::vector<Key> keys;
  for (const char byte : stream) {
    decoder.Add(static_cast<std::uint8_t>(byte), keys);
    decoder.Timeout(keys);
  }
  Feed(decoder, typed, keys);
  expect_typed_text_last(keys);
}

// What ch may hold depends on the kind. A character or Alt key needs a valid code point outside
// the surrogates, and only Alt may carry a control character such as Enter. Escape is excluded
// from all three text kinds, as it has a key of its own. Function keys count from 1 to 12, and the
// remaining kinds leave ch at 0.
bool IsWellFormed(const Key& key) {
  switch (key.kind) {
    case KeyKind::kCharacter:
    case KeyKind::kAlt:
      return key.ch <= 0x10FFFF && (key.ch < 0xD800 || key.ch > 0xDFFF) &&
             (key.kind == KeyKind::kAlt || key.ch >= 0x20) && key.ch != 0x1B;
    case KeyKind::kControl:
      return key.ch < 0x20 && key.ch != 0x1B;
    case KeyKind::kFunction:
      return key.ch >= 1 && key.ch <= 12;
    default:
      return key.ch == 0;
  }
}

// Garbage made of the bytes that steer the decoder, with timeouts at random
// points: every key is well formed, and once the timeout has passed, plain
// typing decodes as itself.
TEST(KeyDecoderTest, RandomBytesNeverHideTheFollowingText) {
  constexpr std::string_view kAlphabet =
      "\x1b\x1b\x1b[[O]P_^X;;0125~~^$@MAPd\x07\\\xC3\xA4\xE2\x82\xF0\x9F\x80\xFF\r a"sv;
  std::mt19937 random(1234);
  std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
  std::uniform_int_distribution<int> chance(0, 15);
  for (int round = 0; round < 2000; ++round) {
    KeyDecoder decoder;
    std::vector<Key> keys;
    std::string garbage;
    for (int i = 0; i < 40; ++i) {
      garbage += kAlphabet[pick(random)];
      decoder.Add(static_cast<std::uint8_t>(garbage.back()), keys);
      if (chance(random) == 0) {
        garbage += "<timeout>";
        decoder.Timeout(keys);
      }
    }
    decoder.Timeout(keys);
    Feed(decoder, "ja\r", keys);
    SCOPED_TRACE(::testing::PrintToString(garbage));
    ASSERT_GE(keys.size(), 3u);
    ASSERT_EQ(Describe({keys.end() - 3, keys.end()}), Describe(Keys("ja{Enter}")));
    ASSERT_FALSE(decoder.Pending());
    for (const Key& key : keys) ASSERT_TRUE(IsWellFormed(key)) << Describe({key});
  }
}

}  // namespace
}  // namespace console::terminal
