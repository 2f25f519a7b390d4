// The built programs with their story going into a file: the short and the
// long way piped in line by line read as the game's screens read, the launcher hands over
// to the game in the same file, and input that ends in the middle of a key
// wait or an answer ends the program with the story up to there.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/cp850.hpp"
#include "console/program.hpp"
#include "console/testing/harness.hpp"
#include "console/utf8.hpp"
#include "game/engine.hpp"
#include "launcher_process.hpp"
#include "tests/support/long_way_answers.hpp"
#include "tests/support/shell_word.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using console::Key;
using console::KeyKind;
using console::ReadKind;

// One line of input and the read it serves.
struct InputLine {
  ReadKind kind;  // kKeyWait or kAskStart
  std::string text;
};

// Plays the game in-process with a line for every read: an empty one for a
// key wait, the next answer for an ask. Notes the lines it gave.
class LinePlayer final : public console::Keyboard {
 public:
  explicit LinePlayer(std::vector<std::string> answers) : answers_(std::move(answers)) {}

  void Expect(ReadKind kind) override { kind_ = kind; }
  Key ReadKey() override {
    if (kind_ == ReadKind::kAskStart) TypeNextAnswer();
    if (kind_ == ReadKind::kKeyWait || kind_ == ReadKind::kReportKey) {
      lines.push_back({ReadKind::kKeyWait, ""});
      return Key::Named(KeyKind::kEnter);
    }
    return typed_.at(next_key_++);
  }
  void DiscardTypeAhead() override {}
  bool IsTerminal() const override { return false; }

  std::vector<InputLine> lines;

 private:
  void TypeNextAnswer() {
    if (answered_ == answers_.size()) {
      throw console::EndOfInput();
    }
    const std::string& answer = answers_[answered_++];
    lines.push_back({ReadKind::kAskStart, answer});
    typed_.clear();
    next_key_ = 0;
    console::ForEachCp850(answer, [&](std::uint8_t byte) {
      typed_.push_back(Key::Char(console::Cp850ToUnicode(byte)));
    });
    typed_.push_back(Key::Named(KeyKind::kEnter));
  }

  std::vector<std::string> answers_;
  std::size_t answered_ = 0;
  ReadKind kind_ = ReadKind::kKeyWait;
  std::vector<Key> typed_;  // the answer being typed
  std::size_t next_key_ = 0;
};

// The lines of input for a way through the game, found by playing it.
std::vector<InputLine> InputFor(const std::vector<std::string>& answers) {
  LinePlayer player(answers);
  console::testing::BeepCountingDisplay display;
  const int status = console::RunOnDevices(player, display, std::string(game::kModule),
                                           [](console::Console& c) { game::RunGame(c); });
  EXPECT_EQ(status, 0) << "the way ends the game";
  return player.lines;
}

std::vector<InputLine> ShortWayInput() {
  return InputFor(game::testing::ShortWay());
}

// The lines as text for a pipe, and as a script for the in-process play:
// there a line feed is Enter, which any key wait takes as well.
std::string Joined(const std::vector<InputLine>& lines, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += lines[i].text + "\n";
  return text;
}

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// An ask's row, on the screen ("?" before its answer) or in the transcript.
bool IsAsk(const std::string& line) {
  return line == "?" || line.starts_with("? ");
}

std::vector<std::string> Asks(const std::vector<std::string>& transcript) {
  std::vector<std::string> asks;
  for (const std::string& line : transcript) {
    if (IsAsk(line)) asks.push_back(line);
  }
  return asks;
}

// A row as the player sees it: a character in the colour of its background
// is not seen. Without the blanks at its end.
std::string RowAsSeen(const console::Screen& screen, int row) {
  std::string seen;
  for (int column = 1; column <= console::kColumns; ++column) {
    const console::ScreenCell cell = screen.At(row, column);
    const bool shown = console::Foreground(cell.attr) != console::Background(cell.attr);
    console::AppendUtf8(seen, shown ? console::Cp850ToUnicode(cell.ch) : U' ');
  }
  return seen.substr(0, seen.find_last_not_of(' ') + 1);
}

// Every row that shows text on the screens of the game in-process on the
// same keys, when it waits for a key or an answer and when it ends: the rows
// are settled then, but the row of the answer about to be typed.
std::vector<std::string> RowsOfTheScreens(const std::string& script) {
  const auto run = console::testing::RunScripted([](console::Console& c) { game::RunGame(c); },
                                                 script, {.module = std::string(game::kModule)});
  std::vector<std::string> rows;
  const auto add = [&](const console::Screen& screen, int answer_row) {
    for (int row = 1; row <= console::kRows; ++row) {
      std::string text = RowAsSeen(screen, row);
      if (!text.empty() && row != answer_row) rows.push_back(std::move(text));
    }
  };
  for (const auto& frame : run.reads) {
    if (frame.kind == ReadKind::kKeyWait) add(frame.screen, 0);
    if (frame.kind == ReadKind::kAskStart) add(frame.screen, frame.screen.cursor.row);
  }
  add(run.final_screen, 0);
  return rows;
}

std::u32string Characters(std::string_view utf8) {
  std::u32string text;
  while (!utf8.empty()) {
    const auto decoded = console::DecodeUtf8(utf8);
    text += decoded ? decoded->ch : U'\uFFFD';
    utf8.remove_prefix(decoded ? decoded->length : 1);
  }
  return text;
}

std::string Utf8(std::u32string_view text) {
  std::string utf8;
  for (const char32_t ch : text) console::AppendUtf8(utf8, ch);
  return utf8;
}

// The rows a reader of the transcript has: every line, and a row that grew
// at its end put together again from its line and the lines that continue it
// at their column (blanks up to where the row's text ended).
std::vector<std::string> RowsRead(const std::vector<std::string>& transcript) {
  std::vector<std::string> rows;
  std::u32string grown;
  for (const std::string& utf8 : transcript) {
    if (utf8.empty()) continue;
    const std::u32string line = Characters(utf8);
    if (!grown.empty() && line.find_first_not_of(U' ') >= grown.size()) {
      grown += line.substr(grown.size());
    } else {
      grown = line;
    }
    rows.push_back(utf8);
    rows.push_back(Utf8(grown));
  }
  return rows;
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A line of the transcript is a row of a screen, or the end of one from the
// column where the line's text begins.
bool IsARowOrItsEnd(const std::vector<std::string>& rows, const std::string& utf8) {
  const std::u32string line = Characters(utf8);
  const std::u32string text = line.substr(line.find_first_not_of(U' '));
  return std::any_of(rows.begin(), rows.end(), [&](const std::string& row_utf8) {
    const std::u32string row = Characters(row_utf8);
    return row.size() == line.size() && row.ends_with(text);
  });
}

// Compares a transcript with the screens of the same play: every row the
// player saw reaches the reader, and the reader gets nothing the player did
// not see. The answers are checked apart.
void ExpectTheScreensRead(const std::vector<std::string>& transcript, const std::string& script) {
  const auto screens = RowsOfTheScreens(script);
  const auto read = RowsRead(transcript);
  for (const std::string& row : screens) {
    EXPECT_TRUE(IsAsk(row) || Contains(read, row)) << "not read: \"" << row << '"';
  }
  for (const std::string& line : transcript) {
    if (line.empty() || IsAsk(line)) continue;
    EXPECT_TRUE(IsARowOrItsEnd(screens, line)) << "not on the screen: \"" << line << '"';
  }
  for (std::size_t i = 1; i < transcript.size(); ++i) {
    EXPECT_FALSE(transcript[i].empty() && transcript[i - 1].empty()) << "two empty lines at " << i;
  }
}

std::string Trimmed(const std::string& line) {
  const std::size_t first = line.find_first_not_of(' ');
  return first == std::string::npos ? "" : line.substr(first);
}

struct Played {
  int status = -1;
  std::string story;
};

// `printf ... | program > story.txt`, in a folder of its own.
Played PlayPiped(const std::string& program, const std::string& input) {
  support::TempFolder folder("story");
  folder.File("keys", input, 0644);
  const std::string command = "cd " + support::ShellWord(folder.path().string()) +
                              " && cat keys | " + support::ShellWord(program) +
                              " > story.txt 2> errors.txt";
  const int raw = std::system(command.c_str());
  Played played;
  played.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(folder.path() / "story.txt", std::ios::binary);
  std::stringstream story;
  story << in.rdbuf();
  played.story = story.str();
  return played;
}

struct WayCase {
  const char* name;
  std::vector<std::string> (*answers)();
};

class Ways : public ::testing::TestWithParam<WayCase> {};

TEST_P(Ways, PipedInReadAsTheScreensOfTheGame) {
  const std::vector<std::string> answers = GetParam().answers();
  const auto input = InputFor(answers);
  const std::string keys = Joined(input, input.size());
  const Played played = PlayPiped(BRIMHOLT_GAME, keys);
  EXPECT_EQ(played.status, 0) << played.story;
  EXPECT_EQ(played.story.find('\x1b'), std::string::npos) << "no escape sequences";
  ASSERT_TRUE(played.story.ends_with("\n"));

  const auto transcript = Split(played.story);
  ExpectTheScreensRead(transcript, keys);
  std::vector<std::string> asks;
  for (const std::string& answer : answers) asks.push_back("? " + answer);
  EXPECT_EQ(Asks(transcript), asks);
  // The story's last words, below the last sentence.
  std::vector<std::string> words;
  for (const std::string& line : transcript) {
    if (!Trimmed(line).empty() && Trimmed(line) != "====") words.push_back(Trimmed(line));
  }
  ASSERT_GE(words.size(), 3u);
  EXPECT_EQ(words.back(), "Ende");
  EXPECT_EQ(words[words.size() - 2], "zuende");  // before it turned into Ende
  EXPECT_EQ(words[words.size() - 3],
            "Ich hoffe, das Spiel hat euch gefallen, aber jetzt ist es leider");
}

INSTANTIATE_TEST_SUITE_P(TranscriptFile, Ways,
                         ::testing::Values(WayCase{"TheShortWay", &game::testing::ShortWay},
                                           WayCase{"TheLongWay", &game::testing::LongWayAnswers}),
                         [](const auto& info) { return std::string(info.param.name); });

// The names that the screen shows inside their sentences read there too.
TEST(TranscriptFile, TheLongWayReadsItemsInTheirSentences) {
  const auto input = InputFor(game::testing::LongWayAnswers());
  const Played played = PlayPiped(BRIMHOLT_GAME, Joined(input, input.size()));
  const auto transcript = Split(played.story);
  const auto has = [&](std::string_view words) {
    return std::any_of(transcript.begin(), transcript.end(), [&](const std::string& line) {
      return line.find(words) != std::string::npos;
    });
  };
  EXPECT_TRUE(has("dafür schenke ich dir meine Karte!"));
  for (const char* name :
       {"Granit", "Kraftschlag", "Orkenbräu", "L-Schlüssel", "Teleport", "S-Stein"}) {
    EXPECT_TRUE(std::any_of(transcript.begin(), transcript.end(),
                            [&](const std::string& line) {
                              return !IsAsk(line) && line.find(name) != std::string::npos &&
                                     Trimmed(line).size() > std::string_view(name).size();
                            }))
        << name << " is read in a sentence";
  }
}

TEST(TranscriptFile, TheGameGoesOnWritingInTheLaunchersPlace) {
  const auto input = ShortWayInput();
  const std::string game_keys = Joined(input, input.size());
  const Played played = PlayPiped(BRIMHOLT_LAUNCHER, launcher::testing::kPipedStart + game_keys);
  EXPECT_EQ(played.status, 0) << played.story;
  EXPECT_EQ(played.story.find('\x1b'), std::string::npos) << "no escape sequences";

  const auto transcript = Split(played.story);
  const auto menu_answer = std::find(transcript.begin(), transcript.end(), "? 1");
  ASSERT_NE(menu_answer, transcript.end()) << played.story;
  std::vector<std::string> launcher;
  for (auto line = transcript.begin(); line != menu_answer; ++line) {
    if (!line->empty()) launcher.push_back(*line);
  }
  EXPECT_EQ(launcher.front(), "                         ICH PRÄSENTIERE VOLLER STOLZ:");
  EXPECT_EQ(launcher.back(), "6> Raus hier!");
  EXPECT_EQ(played.story.find("Farbdarstellung"), std::string::npos)
      << "the line in black on black is not read";
  const std::vector<std::string> game(menu_answer + 1, transcript.end());
  ExpectTheScreensRead(game, game_keys);
}

// The input ends in the middle of the read at `cut`: a line begun there and
// never ended is not taken.
struct CutCase {
  const char* name;
  ReadKind kind;          // the read the input ends in
  std::size_t nth;        // the n-th (from 0) read of that kind
  const char* begun;      // what is typed there before the end
  const char* last_line;  // the transcript's last line
};

class InputEnds : public ::testing::TestWithParam<CutCase> {};

TEST_P(InputEnds, InTheMiddleOfARead) {
  const CutCase& c = GetParam();
  const auto input = ShortWayInput();
  std::size_t cut = 0;
  for (std::size_t seen = 0; cut < input.size(); ++cut) {
    if (input[cut].kind == c.kind && seen++ == c.nth) break;
  }
  ASSERT_LT(cut, input.size());
  const std::string whole_lines = Joined(input, cut);
  const Played played = PlayPiped(BRIMHOLT_GAME, whole_lines + c.begun);
  EXPECT_EQ(played.status, 1) << "as when the keys piped in end";
  ASSERT_TRUE(played.story.ends_with("\n")) << played.story;
  const auto transcript = Split(played.story);
  ExpectTheScreensRead(transcript, whole_lines);
  EXPECT_EQ(transcript.back(), c.last_line);
}

INSTANTIATE_TEST_SUITE_P(
    TranscriptFile, InputEnds,
    ::testing::Values(CutCase{"AtAKeyWait", ReadKind::kKeyWait, 2, "weiter",
                              "                Der Drache scheint gekränkt und fliegt davon!"},
                      CutCase{"AtAnAnswer", ReadKind::kAskStart, 4, "S-St", "? "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
