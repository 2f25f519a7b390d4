/*
 * Checks how a typed answer line is edited key by key and how the finished line is then turned
 * into an answer. The editing tests write their keys as a script, which a helper plays into a
 * fresh line, so each case starts empty in overwrite mode and can compare text, cursor, mode and
 * beeps. The answer tests skip the editor and hand whole typed lines to the parsing rule, first
 * with fixed results, then by comparing its reading of UTF-8 with its reading of CP850.
 */
#include "console/answer_line.hpp"

#include <gtest/gtest.h>

#include "console/cp850.hpp"
#include "console/testing/script.hpp"

namespace console {
namespace {

struct Edited {
  std::string text;  // UTF-8
  // Counts characters of the CP850 line, not bytes of the UTF-8 text: after "Grüße" it is 5,
  // although the text takes seven bytes.
  std::size_t position;
  bool insert;
  int beeps;
  bool finished;
};

// Plays the script into a new line and stops at Enter, so keys after it are not pressed. A script
// without Enter runs to its end and leaves finished false. A break result neither stops the loop
// nor counts as a beep.
Edited Edit(std::string_view script) {
  AnswerLine line;
  Edited out{"", 0, false, 0, false};
  for (const auto& item : testing::ParseScript(script)) {
    const EditResult r = line.Press(item.key);
    out.beeps += r == EditResult::kBeep ? 1 : 0;
    if (r == EditResult::kEntered) {
      out.finished = true;
      break;
    }
  }
  // The line holds one CP850 byte per character; converting here lets the cases spell their
  // expected text in UTF-8.
  out.text = Cp850ToUtf8(line.text());
  out.position = line.position();
  out.insert = line.insert_mode();
  return out;
}

// The defaults stand for overwrite mode and no beep, so a case names these two just when it
// expects something else.
struct EditCase {
  const char* name;
  const char* keys;
  const char* text;
  std::size_t position;
  bool insert = false;
  int beeps = 0;
};

class Editing : public ::testing::TestWithParam<EditCase> {};

TEST_P(Editing, GivesTextPositionAndMode) {
  const EditCase& c = GetParam();
  const Edited e = Edit(c.keys);
  EXPECT_EQ(e.text, c.text);
  EXPECT_EQ(e.position, c.position);
  EXPECT_EQ(e.insert, c.insert);
  EXPECT_EQ(e.beeps, c.beeps);
}

// Tab shows how mode and position combine. From position 3 it fills five blanks up to 8, so the x
// typed next leaves the cursor at 9; from 8 it goes on to 16. When overwriting, it blanks a to h
// of "abcdefghij" and leaves "ij"; when inserting, it pushes "ab" along. Cursor moves and Escape
// end insert mode, while Backspace, Delete and Tab keep it. An umlaut is no word character, so
// going a word left in "Bräu" stops at 3, before the u.
INSTANTIATE_TEST_SUITE_P(
    Keys, Editing,
    ::testing::Values(
        EditCase{"Typing", "Grüße", "Grüße", 5},
        EditCase{"OverwriteReplaces", "abc{Home}X", "Xbc", 1},
        EditCase{"InsertInserts", "abc{Home}{Ins}XY", "XYabc", 2, true},
        EditCase{"InsertToggles", "abc{Ins}{Ins}", "abc", 3},
        EditCase{"BackspaceDeletesBefore", "abc{Left}{Bksp}", "ac", 1},
        EditCase{"BackspaceAtStartDeletesUnder", "abc{Home}{Bksp}", "bc", 0},
        EditCase{"BackspaceOnEmptyDoesNothing", "{Bksp}", "", 0},
        EditCase{"DeleteUnder", "abc{Home}{Del}", "bc", 0},
        EditCase{"DeleteAtEndDoesNothing", "abc{Del}", "abc", 3},
        EditCase{"LeftStopsAtZero", "a{Left}{Left}", "a", 0},
        EditCase{"RightAtEndAppendsABlank", "ab{Right}", "ab ", 3},
        EditCase{"End", "abc{Home}{End}", "abc", 3},
        EditCase{"CtrlEndCutsTheRest", "abcdef{Left}{Left}{Left}{Ctrl+End}", "abc", 3},
        EditCase{"EscapeEmpties", "abc{Esc}", "", 0},
        EditCase{"TabToMultipleOfEight", "abc{Tab}x", "abc     x", 9},
        EditCase{"TabAtMultipleGoesAFullStop", "abcdefgh{Tab}", "abcdefgh        ", 16},
        EditCase{"TabOverwrites", "abcdefghij{Home}{Tab}", "        ij", 8},
        EditCase{"TabInserts", "ab{Home}{Ins}{Tab}", "        ab", 8, true},
        EditCase{"WordLeft", "zwei Worte{Ctrl+Left}", "zwei Worte", 5},
        EditCase{"WordLeftTwice", "zwei Worte{Ctrl+Left}{Ctrl+Left}", "zwei Worte", 0},
        EditCase{"WordLeftOverSeparators", "ab--cd--{Ctrl+Left}", "ab--cd--", 4},
        EditCase{"UmlautSeparatesWords", "Bräu{Ctrl+Left}", "Bräu", 3},
        EditCase{"WordRight", "ab cd{Home}{Ctrl+Right}", "ab cd", 3},
        EditCase{"WordRightToTheEnd", "ab cd{Home}{Ctrl+Right}{Ctrl+Right}", "ab cd", 5},
        EditCase{"MovesEndInsertMode", "ab{Ins}{Left}", "ab", 1},
        EditCase{"HomeEndsInsertMode", "ab{Ins}{Home}", "ab", 0},
        EditCase{"EscapeEndsInsertMode", "ab{Ins}{Esc}", "", 0},
        EditCase{"EditingKeepsInsertMode", "abc{Ins}{Bksp}{Del}{Tab}x", "ab      x", 9, true},
        EditCase{"CtrlKIsHome", "ab{Ctrl+K}X", "Xb", 1},
        EditCase{"CtrlNIsEnd", "ab{Home}{Ctrl+N}X", "abX", 3},
        EditCase{"CtrlBIsWordLeft", "ab cd{Ctrl+B}", "ab cd", 3},
        EditCase{"CtrlFIsWordRight", "ab cd{Home}{Ctrl+F}", "ab cd", 3},
        EditCase{"CtrlEIsDeleteToEnd", "abc{Home}{Ctrl+E}", "", 0},
        EditCase{"CtrlUIsEscape", "abc{Ctrl+U}", "", 0},
        EditCase{"CtrlRIsInsert", "ab{Home}{Ctrl+R}X", "Xab", 1, true},
        EditCase{"CtrlBackslashIsRight", "a{Ctrl+\\}", "a ", 2},
        EditCase{"CtrlBracketIsLeft", "ab{Ctrl+]}X", "aX", 2},
        EditCase{"CtrlJDoesNothing", "a{Ctrl+J}", "a", 1},
        EditCase{"CtrlTDoesNothing", "a{Ctrl+T}", "a", 1},
        EditCase{"BeepingControls", "a{Ctrl+G}{Ctrl+L}{Ctrl+^}{Ctrl+_}", "a", 1, false, 4},
        EditCase{"ControlsTypedAsGlyphs", "{Ctrl+A}{Ctrl+D}{Ctrl+O}{Ctrl+Z}", "☺♦☼→", 4},
        EditCase{"UpDownAndOthersBeep", "a{Up}{Down}{PgUp}{PgDn}{Other}", "a", 1, false, 5},
        EditCase{"FunctionKeysAreIgnored", "a{F1}{F12}b", "ab", 2},
        EditCase{"CharacterOutsideTheCodePageBeeps", "a€b", "ab", 2, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit is on length, so a key is refused when it would make the line longer than 255. Right
// at the end beeps because it appends a blank. Tab from 250 would have to reach 256 and beeps too,
// while Tab from the start overwrites eight characters and fits.
TEST(Editing, TheAnswerHoldsAtMost255Characters) {
  const std::string full(255, 'x');
  EXPECT_EQ(Edit(full).beeps, 0);
  const Edited over = Edit(full + "y");
  EXPECT_EQ(over.beeps, 1);
  EXPECT_EQ(over.text, full);
  EXPECT_EQ(Edit(full + "{Home}{Ins}y").beeps, 1) << "inserting grows the answer";
  EXPECT_EQ(Edit(full + "{Home}y").text, "y" + full.substr(1)) << "overwriting does not";
  EXPECT_EQ(Edit(full + "{Right}").beeps, 1);
  EXPECT_EQ(Edit(std::string(250, 'x') + "{Tab}").beeps, 1);
  EXPECT_EQ(Edit(std::string(250, 'x') + "{Home}{Tab}").beeps, 0);
}

// Presses the keys directly because the script helper reports no break. The same line still
// answers to keys after Enter.
TEST(Editing, EnterAndBreakEndTheEdit) {
  AnswerLine line;
  EXPECT_EQ(line.Press(Key::Named(KeyKind::kEnter)), EditResult::kEntered);
  EXPECT_EQ(line.Press(Key::Ctrl('C')), EditResult::kBreak);
  EXPECT_EQ(line.Press(Key::Named(KeyKind::kBreak)), EditResult::kBreak);
}

struct ParseCase {
  const char* typed;
  // An empty string is a valid answer, distinct from nothing: a line of blanks gives "", while
  // "B," gives no answer.
  std::optional<std::string> answer;  // nothing: Redo from start
};

class Answers : public ::testing::TestWithParam<ParseCase> {};

TEST_P(Answers, FollowTheTypedLine) {
  EXPECT_EQ(ParseAnswer(GetParam().typed), GetParam().answer) << "typed: " << GetParam().typed;
}

// A quote counts as such just at the start of the answer: it keeps the blanks inside and may stay
// unclosed, but after the closing one nothing except blanks may follow. Inside a word, as in
// Ka"rte, it is an ordinary character. An unquoted comma spoils the line wherever it stands.
INSTANTIATE_TEST_SUITE_P(
    Rule, Answers,
    ::testing::Values(ParseCase{"Karte", "Karte"}, ParseCase{"  Karte ", "Karte"},
                      ParseCase{"\t Karte\t", "Karte"}, ParseCase{"\"Karte\"", "Karte"},
                      ParseCase{"  \"Karte\"  ", "Karte"}, ParseCase{"\" Kar te \"", " Kar te "},
                      ParseCase{"\"Karte", "Karte"}, ParseCase{"\"Kar\"te", std::nullopt},
                      ParseCase{"\"Karte\",x", std::nullopt}, ParseCase{"Ja, klar", std::nullopt},
                      ParseCase{"B,S", std::nullopt}, ParseCase{"B,", std::nullopt},
                      ParseCase{",", std::nullopt}, ParseCase{"Ka\"rte", "Ka\"rte"},
                      ParseCase{"", ""}, ParseCase{"     ", ""}, ParseCase{"b", "b"},
                      ParseCase{"zwei Worte", "zwei Worte"}));

// The console hands the rule the typed line as UTF-8: the answer is the same
// part of it as of the line in CP850. Umlauts, the glyphs of typed control
// bytes and the non-breaking blank (0xFF, no blank to the rule), in each of
// the rule's ways.
TEST(AnswerRule, ReadsUtf8AsItReadsCp850) {
  for (const std::string typed :
       {"Orkenbr\x84u", "  \x8E\x99\x9A ", "\"\xE1 \x01\"", "\"\x1A", "\"\x81\"\xFF", "\x84, \x94",
        "\xFFKarte\xFF", "\x01\x02\x1A", "Ka\"r\x84te"}) {
    // The expected value comes from the same rule run on the CP850 bytes, so this pins the
    // agreement of both encodings, including where there is no answer; the table above pins the
    // answers themselves.
    const auto in_cp850 = ParseAnswer(typed);
    const auto expected = in_cp850 ? std::optional(Cp850ToUtf8(*in_cp850)) : std::nullopt;
    EXPECT_EQ(ParseAnswer(Cp850ToUtf8(typed)), expected) << Cp850ToUtf8(typed);
  }
}

}  // namespace
}  // namespace console
