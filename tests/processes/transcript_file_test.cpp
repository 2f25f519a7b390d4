// The built programs with their story going into a file: the short way piped
// in line by line reads as the story the game writes, the launcher hands over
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
#include "game/engine.hpp"
#include "launcher_process.hpp"
#include "shell_word.hpp"
#include "tests/game/long_way_answers.hpp"

namespace {

using console::Key;
using console::KeyName;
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
      return Key::Named(KeyName::kEnter);
    }
    return typed_.at(next_key_++);
  }
  void DiscardTypeAhead() override {}
  bool IsTerminal() const override { return false; }

  std::vector<InputLine> lines;

 private:
  void TypeNextAnswer() {
    if (answered_ == answers_.size()) {
      throw console::ProgramExit{console::ExitReason::kEndOfInput,
                                 console::exit_status::kEndOfInput};
    }
    const std::string& answer = answers_[answered_++];
    lines.push_back({ReadKind::kAskStart, answer});
    typed_.clear();
    next_key_ = 0;
    console::ForEachCp850(answer, [&](std::uint8_t byte) {
      typed_.push_back(Key::Char(console::Cp850ToUnicode(byte)));
    });
    typed_.push_back(Key::Named(KeyName::kEnter));
  }

  std::vector<std::string> answers_;
  std::size_t answered_ = 0;
  ReadKind kind_ = ReadKind::kKeyWait;
  std::vector<Key> typed_;  // the answer being typed
  std::size_t next_key_ = 0;
};

std::vector<InputLine> ShortWayInput() {
  LinePlayer player(game::testing::ShortWay());
  console::testing::CapturingDisplay display;
  const int status = console::RunProgram(player, display, std::string(game::kModule),
                                         [](console::Console& c) { game::RunGame(c); });
  EXPECT_EQ(status, 0) << "the short way ends the game";
  return player.lines;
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

// The written lines of a transcript: without the empty lines (a clear looks
// like a blank line there) and without the asks.
std::vector<std::string> WrittenLines(const std::vector<std::string>& transcript) {
  std::vector<std::string> written;
  for (const std::string& line : transcript) {
    if (!line.empty() && !line.starts_with("? ")) written.push_back(line);
  }
  return written;
}

std::vector<std::string> Asks(const std::vector<std::string>& transcript) {
  std::vector<std::string> asks;
  for (const std::string& line : transcript) {
    if (line.starts_with("? ")) asks.push_back(line);
  }
  return asks;
}

// The non-empty lines that the game writes in-process on the same keys.
std::vector<std::string> LinesPlayedInProcess(const std::string& script) {
  const auto run = console::testing::RunProgram([](console::Console& c) { game::RunGame(c); },
                                                script, {.module = std::string(game::kModule)});
  std::vector<std::string> lines;
  for (const auto& line : run.lines) {
    if (!line.text.empty()) lines.push_back(line.text);
  }
  return lines;
}

struct Played {
  int status = -1;
  std::string story;
};

// `printf ... | program > story.txt`, in a folder of its own.
Played PlayPiped(const std::string& program, const std::string& input) {
  launcher::testing::TempFolder folder;
  folder.File("keys", input, 0644);
  const std::string command = "cd " + processes::ShellWord(folder.path().string()) +
                              " && cat keys | " + processes::ShellWord(program) +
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

TEST(TranscriptFile, TheShortWayPipedInReadsAsTheStoryTheGameWrites) {
  const auto input = ShortWayInput();
  const std::string keys = Joined(input, input.size());
  const Played played = PlayPiped(BRIMHOLT_GAME, keys);
  EXPECT_EQ(played.status, 0) << played.story;
  EXPECT_EQ(played.story.find('\x1b'), std::string::npos) << "no escape sequences";
  ASSERT_TRUE(played.story.ends_with("\n"));

  const auto transcript = Split(played.story);
  EXPECT_EQ(WrittenLines(transcript), LinesPlayedInProcess(keys));
  std::vector<std::string> answers;
  for (const std::string& answer : game::testing::ShortWay()) answers.push_back("? " + answer);
  EXPECT_EQ(Asks(transcript), answers);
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
  const std::vector<std::string> launcher(transcript.begin(), menu_answer);
  EXPECT_EQ(WrittenLines(launcher).front(),
            "                         ICH PRÄSENTIERE VOLLER STOLZ:");
  EXPECT_EQ(WrittenLines(launcher).back(), "6> Raus hier!");
  const std::vector<std::string> game(menu_answer + 1, transcript.end());
  EXPECT_EQ(WrittenLines(game), LinesPlayedInProcess(game_keys));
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
  EXPECT_EQ(WrittenLines(transcript), LinesPlayedInProcess(whole_lines));
  EXPECT_EQ(transcript.back(), c.last_line);
}

INSTANTIATE_TEST_SUITE_P(
    TranscriptFile, InputEnds,
    ::testing::Values(CutCase{"AtAKeyWait", ReadKind::kKeyWait, 2, "weiter",
                              "                Der Drache scheint gekränkt und fliegt davon!"},
                      CutCase{"AtAnAnswer", ReadKind::kAskStart, 4, "S-St", "? "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
