// The built programs with their story going into a file: the short and the
// long way piped in line by line read as the game's screens read, Death's
// speech once for each death, the launcher hands over to the game in the same
// file, and input that ends or a signal that comes in the middle of a key
// wait or an answer ends the program with the story up to there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "console/cp850.hpp"
#include "console/program.hpp"
#include "console/testing/harness.hpp"
#include "console/utf8.hpp"
#include "game/engine.hpp"
#include "launcher_process.hpp"
#include "tests/support/answering_player.hpp"
#include "tests/support/long_way_answers.hpp"
#include "tests/support/pseudo_terminal.hpp"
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
class LinePlayer final : public support::AnsweringPlayer {
 public:
  explicit LinePlayer(std::vector<std::string> answers) : answers_(std::move(answers)) {}

  std::vector<InputLine> lines;

 private:
  void Answer(std::vector<Key>& keys) override {
    if (answered_ == answers_.size()) throw console::EndOfInput();
    const std::string& answer = answers_[answered_++];
    lines.push_back({ReadKind::kAskStart, answer});
    Type(answer, keys);
    keys.push_back(Key::Named(KeyKind::kEnter));
  }
  void PressAtWait(ReadKind /*kind*/, std::vector<Key>& keys) override {
    lines.push_back({ReadKind::kKeyWait, ""});
    keys.push_back(Key::Named(KeyKind::kEnter));
  }

  std::vector<std::string> answers_;
  std::size_t answered_ = 0;
};

// The lines of input for a way through the game, found by playing it.
std::vector<InputLine> InputFor(const std::vector<std::string>& answers) {
  LinePlayer player(answers);
  const int status = console::RunOnDevices(player, std::string(game::kModule),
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
  // The game's first screen is a new one, after one empty line.
  ASSERT_GE(transcript.end() - menu_answer, 3);
  EXPECT_EQ(menu_answer[1], "");
  EXPECT_EQ(menu_answer[2], "Na dann mal los du Held!");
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

// Death's offer clears his speech away and writes it again as it stood,
// then asks: the speech is read once. After a second death it is read
// again, for the screens changed in between.
TEST(TranscriptFile, DeathsSpeechIsReadOnceForEachDeath) {
  const std::string to_death = "b\n1\n\n\n\n\n\n";  // the fireball, its banner, the speech
  const std::string refused = "N\n\n\n";
  const std::string resurrection = "J\n" + std::string(9, '\n');
  const auto count = [](const std::string& story, const std::string& line) {
    const auto lines = Split(story);
    return std::count(lines.begin(), lines.end(), line);
  };
  const std::string first = "Ich bin der Tod und komme, dich zu holen!";
  const std::string yawn = std::string(28, ' ') + "(Gäääähn!)";
  for (const int deaths : {1, 2}) {
    SCOPED_TRACE(deaths);
    const std::string keys =
        deaths == 1 ? to_death + refused : to_death + resurrection + to_death + refused;
    const Played played = PlayPiped(BRIMHOLT_GAME, keys);
    EXPECT_EQ(played.status, 0) << played.story;
    EXPECT_EQ(count(played.story, first), deaths) << played.story;
    EXPECT_EQ(count(played.story, yawn), deaths) << played.story;
    EXPECT_EQ(count(played.story, "Einverstanden?"), deaths);
    // The offer's question goes on below the yawn, as on the screen.
    EXPECT_NE(played.story.find(yawn + "\nEinverstanden?\n"), std::string::npos);
    ExpectTheScreensRead(Split(played.story), keys);
  }
}

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

// Whether `pid` waits in a call (not running) with nothing left to read on
// `fd`.
bool WaitsWithNothingToRead(pid_t pid, int fd) {
  std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
  std::string number;
  syscall >> number;
  int unread = 0;
  return !number.empty() && number != "running" && ioctl(fd, FIONREAD, &unread) == 0 && unread == 0;
}

// At a terminal that only writes lines (TERM=dumb) the terminal's own echo
// shows every line typed, an answer and a key wait's Enter alike: the long
// way played there line by line, each when the game waits for it, reads as
// its transcript in a file. Only the Enters of the credits' last key waits,
// where nothing new comes to read (the last word changes its colours), show
// as lines of their own, below the story's end.
TEST(TranscriptFile, AtADumbTerminalTheLongWayReadsAsInAFile) {
  const auto input = InputFor(game::testing::LongWayAnswers());
  const std::string keys = Joined(input, input.size());
  const Played in_a_file = PlayPiped(BRIMHOLT_GAME, keys);
  ASSERT_EQ(in_a_file.status, 0);

  support::PseudoTerminal pty(25, 80);
  const pid_t game = fork();
  if (game == 0) {
    setsid();
    ioctl(pty.slave(), TIOCSCTTY, 0);
    dup2(pty.slave(), STDIN_FILENO);
    dup2(pty.slave(), STDOUT_FILENO);
    setenv("TERM", "dumb", 1);
    execl(BRIMHOLT_GAME, BRIMHOLT_GAME, static_cast<char*>(nullptr));
    _exit(127);
  }
  pty.Output();  // read from now on, so that the game never waits to write
  for (const InputLine& line : input) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!WaitsWithNothingToRead(game, pty.slave()) &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The terminal takes the line in when it shows it.
    const std::size_t before = pty.Output().size();
    pty.Type(line.text + "\n");
    ASSERT_NE(pty.WaitForOutput(line.text + "\r\n", before), std::string::npos);
  }
  int raw = 0;
  waitpid(game, &raw, 0);
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 0);
  std::string story = pty.Output();
  for (std::size_t at; (at = story.find("\r\n")) != std::string::npos;) story.erase(at, 1);
  EXPECT_EQ(story.substr(0, in_a_file.story.size()), in_a_file.story);
  EXPECT_EQ(story.find_first_not_of('\n', in_a_file.story.size()), std::string::npos)
      << story.substr(in_a_file.story.size());
}

// A signal while an answer's line is half piped in: the bytes read so far
// are typed, as a Ctrl+C byte there would find them, and the break's report
// (or the end) stands behind them.
struct SignalInAnswer {
  const char* name;
  int signo;
  int status;
  const char* last_line;
};

class SignalsInAnswers : public ::testing::TestWithParam<SignalInAnswer> {};

TEST_P(SignalsInAnswers, KeepTheBytesReadOfTheLine) {
  const SignalInAnswer& c = GetParam();
  support::TempFolder folder("signal");
  const std::string story_path = (folder.path() / "story.txt").string();
  int keys[2];
  ASSERT_EQ(pipe(keys), 0);
  const pid_t game = fork();
  if (game == 0) {
    const int story = open(story_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(keys[0], STDIN_FILENO);
    dup2(story, STDOUT_FILENO);
    close(keys[1]);
    execl(BRIMHOLT_GAME, BRIMHOLT_GAME, static_cast<char*>(nullptr));
    _exit(127);
  }
  const std::string typed = "b\n2\nS-St";
  ASSERT_EQ(write(keys[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  // Once the game has read every byte and waits for the rest of the line.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  const auto waiting = [&] {
    int unread = 0;
    std::ifstream syscall("/proc/" + std::to_string(game) + "/syscall");
    std::string number;
    syscall >> number;
    return ioctl(keys[0], FIONREAD, &unread) == 0 && unread == 0 && number != "running" &&
           Contents(story_path).ends_with("\n? ");
  };
  while (!waiting() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(game, c.signo);
  int raw = 0;
  waitpid(game, &raw, 0);
  close(keys[0]);
  close(keys[1]);
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), c.status);
  const std::string story = Contents(story_path);
  ASSERT_TRUE(story.ends_with("\n")) << story;
  EXPECT_EQ(Split(story).back(), c.last_line) << story;
}

INSTANTIATE_TEST_SUITE_P(TranscriptFile, SignalsInAnswers,
                         ::testing::Values(SignalInAnswer{"ABreak", SIGINT, 130, "? S-St*Break*"},
                                           SignalInAnswer{"AnEnd", SIGTERM, 143, "? S-St"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
