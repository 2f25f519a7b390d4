// The game in a real terminal (tmux at 80 x 26) when things go wrong: the
// input ends, the terminal goes away, signals come from outside, the window
// shrinks, a long line is pasted, and bytes arrive that are no keys. The game
// must end the right way or carry on as if nothing had happened, keep every
// key the player meant and nothing else, and leave the terminal as it was.

#include <gtest/gtest.h>
#include <signal.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "program_session.hpp"

namespace {

using tmux::Capture;
using tmux::Colours;
using tmux::Frame;
using tmux::GamePlayer;
using tmux::ProgramProbe;
using tmux::ProgramSession;
using namespace std::chrono_literals;

const std::string kFirstGameLine = "Na dann mal los du Held!";
const std::string kRunChoice = "Klasse Idee! Aber was genau willst du tun?";
const std::string kSmallNotice = "mindestens 80 x 25";
const std::string kHand = "-Außerdem bemerkst du, daß du etwas in der Hand hälst!-";

const auto kDeathsOffer = [](const Frame& frame) {
  return frame.cursor_visible && frame.screen.Row(10) == "Einverstanden?";
};

// What the player sees: the characters, their colours and blinking, the
// background everywhere, and the cursor. (A blank's own colour cannot be
// seen, and a full redraw may well set another one.)
bool SameView(const Frame& a, const Frame& b) {
  if (a.cursor_visible != b.cursor_visible || a.cursor_row != b.cursor_row ||
      a.cursor_column != b.cursor_column) {
    return false;
  }
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const tmux::Cell x = a.screen.At(row, column);
      const tmux::Cell y = b.screen.At(row, column);
      if (x.ch != y.ch || !(x.background == y.background)) return false;
      if (x.ch != " " && (!(x.foreground == y.foreground) || x.blink != y.blink)) return false;
    }
  }
  return true;
}

class GameFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tmux::TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  }

  void Start(const std::string& prepare = "", const std::string& pipe = "",
             const std::string& redirect = "") {
    session = std::make_unique<ProgramSession>(
        tmux::Start{BRIMHOLT_GAME, Colours::kStandard16, prepare, "", pipe, redirect});
  }

  // The game started at the keyboard, at its first ask.
  void StartAtTheKeyboard() {
    Start();
    ASSERT_TRUE(player().Attach()) << session->Dump();
    Frame frame;
    ASSERT_TRUE(player().Settle(&frame)) << session->Dump();
    ASSERT_EQ(frame.screen.Row(1), kFirstGameLine) << session->Dump();
  }

  // The dragon, the fireball, the banner and Death's speech: his offer.
  Frame ToDeathsOffer() {
    player().Answers({"S"});
    const auto offer = player().PlayUntil(kDeathsOffer);
    EXPECT_TRUE(offer.stopped) << offer.trail << session->Dump();
    return offer.frame;
  }

  GamePlayer& player() { return session->player(); }

  void Signal(int signo) { ASSERT_EQ(kill(session->Pid(), signo), 0); }

  // The player's bytes and the signals' bytes both count as read: the player
  // starts counting afresh once the game waits for keys again.
  void AfterASignal() { ASSERT_TRUE(player().Attach()) << session->Dump(); }

  // Polls until the window looks as `wanted` did, cursor included.
  bool WaitForTheSameView(const Frame& wanted, Frame* last) {
    return tmux::PollUntil([&] {
      *last = session->tmux().Take();
      return SameView(*last, wanted);
    });
  }

  std::unique_ptr<ProgramSession> session;
};

// Keys from a file or a pipe: each line an answer, and the end of the input
// the end of the game, without waiting and without touching the terminal's
// settings.
struct EndedInput {
  const char* name;
  const char* prepare;
  const char* pipe;
  const char* redirect;
  std::vector<std::pair<int, std::string>> rows;  // on the screen at the end
};
void PrintTo(const EndedInput& param, std::ostream* out) {
  *out << param.name;
}

class GameInputEnds : public GameFaults, public ::testing::WithParamInterface<EndedInput> {};

TEST_P(GameInputEnds, EndsTheGameWithOne) {
  const EndedInput& param = GetParam();
  Start(param.prepare, param.pipe, param.redirect);
  EXPECT_EQ(session->Status(), 1) << session->Dump();
  session->ExpectTerminalRestored();
  const Capture screen = session->tmux().Screen();
  for (const auto& [row, text] : param.rows) EXPECT_EQ(screen.Row(row), text) << session->Dump();
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, GameInputEnds,
    ::testing::Values(
        EndedInput{"AnEmptyFile",
                   ": > keys",
                   "",
                   "< keys",
                   {{1, kFirstGameLine}, {3, "?"}, {4, tmux::kPrompt}}},
        EndedInput{"AFileOfAnswers",
                   "printf 'b\\n2\\n' > keys",
                   "",
                   "< keys",
                   {{2, "-Außerdem bemerkst du, daß du etwas in der Hand hälst!-"}}},
        // CR LF is one Enter, so the fireball's key wait meets the end of the
        // pipe and the banner never comes.
        EndedInput{"APipeThatEndsAtAKeyWait", "", "printf 'S\\r\\n' |", "", {{3, "? S"}, {7, ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// On a window of exactly the game's 25 rows the shell's line comes below the
// lowest row in use, and the screen does not move.
TEST_F(GameFaults, AnEndOnExactly25RowsLeavesTheScreenWhereItIs) {
  session = std::make_unique<ProgramSession>(
      tmux::Start{BRIMHOLT_GAME, Colours::kStandard16, "", "", "printf 'b\\n2\\ng' |", "", 25});
  EXPECT_EQ(session->Status(), 1) << session->Dump();
  session->ExpectTerminalRestored();
  const Capture screen = session->tmux().Screen();
  EXPECT_EQ(screen.Row(2), kHand) << session->Dump();
  EXPECT_EQ(screen.Row(4), "? g");
  EXPECT_EQ(screen.Find(tmux::kPrompt), (std::pair{5, 1})) << session->Dump();
}

// Closing the terminal while an answer is half typed: the game goes at once,
// with the hang-up status whether the signal or the silence comes first.
TEST_F(GameFaults, TheTerminalGoingAwayEndsTheGame) {
  StartAtTheKeyboard();
  player().Type("Bri");
  ASSERT_TRUE(player().Settle()) << session->Dump();
  const pid_t pid = session->Pid();
  session->tmux().KillSession();
  const auto status = session->Status();
  ASSERT_TRUE(status.has_value()) << "the game outlived its terminal";
  EXPECT_EQ(*status, 129) << "a terminal gone away has hung up";
  EXPECT_TRUE(ProgramProbe(pid).Gone());
}

// Signals from outside end the game wherever it waits, with 128 + the signal.
struct EndingSignal {
  const char* name;
  int signo;
  bool in_answer;
  int status;
};
void PrintTo(const EndingSignal& param, std::ostream* out) {
  *out << param.name;
}

class GameEndingSignals : public GameFaults, public ::testing::WithParamInterface<EndingSignal> {};

TEST_P(GameEndingSignals, EndTheGameWithTheTerminalRestored) {
  const EndingSignal& param = GetParam();
  StartAtTheKeyboard();
  if (param.in_answer) {
    player().Type("Bri");
  } else {
    player().Line("S");  // the fireball waits for a key
  }
  Frame frame;
  ASSERT_TRUE(player().Settle(&frame)) << session->Dump();
  ASSERT_EQ(frame.cursor_visible, param.in_answer);
  Signal(param.signo);
  EXPECT_EQ(session->Status(), param.status) << session->Dump();
  session->ExpectTerminalRestored();
  EXPECT_EQ(session->tmux().Screen().Row(1), kFirstGameLine) << "the last screen stays";
}

INSTANTIATE_TEST_SUITE_P(Signals, GameEndingSignals,
                         ::testing::Values(EndingSignal{"HangUpInAnAnswer", SIGHUP, true, 129},
                                           EndingSignal{"TermAtAKeyWait", SIGTERM, false, 143},
                                           EndingSignal{"QuitInAnAnswer", SIGQUIT, true, 131},
                                           // From a shell without job control, which leaves
                                           // the settings to the program.
                                           EndingSignal{"User1AtAKeyWait", SIGUSR1, false,
                                                        128 + SIGUSR1}),
                         [](const auto& info) { return std::string(info.param.name); });

// An interrupt from outside is Ctrl+Break: one key at a key wait, the break
// while an answer is typed.
TEST_F(GameFaults, AnInterruptIsAKeyAtAKeyWaitAndBreaksAnAnswer) {
  StartAtTheKeyboard();
  player().Line("S");
  Frame frame;
  ASSERT_TRUE(player().Settle(&frame));
  ASSERT_EQ(frame.screen.Row(7), "") << "the fireball's key wait";

  Signal(SIGINT);
  ASSERT_TRUE(session->tmux().WaitForText(9, 27, "*  -BUFF- Du bist Toast!  *")) << session->Dump();
  AfterASignal();
  ASSERT_TRUE(player().Settle(&frame));
  EXPECT_EQ(frame.screen.Row(1), kFirstGameLine) << "more than one key";

  ToDeathsOffer();
  player().Type("Vielleicht");
  ASSERT_TRUE(player().Settle(&frame));
  ASSERT_EQ(frame.screen.Row(16), "? Vielleicht");
  Signal(SIGINT);
  ASSERT_TRUE(session->tmux().WaitForText(17, 1, "Hit any key to return to system"))
      << session->Dump();
  const Capture broken = session->tmux().Screen();
  EXPECT_EQ(broken.Row(16), "? Vielleicht*Break*");
  EXPECT_EQ(broken.Row(12), "J> Ja!") << "the offer stays";
  // After the short pause the report waits for one key.
  AfterASignal();
  EXPECT_FALSE(session->Status(0ms).has_value());
  player().Key();
  EXPECT_EQ(session->Status(), 130) << session->Dump();
  session->ExpectTerminalRestored();
}

// Answers that fill their row to column 80 at the crowd's prompt: the next
// blank only ends the answer row, "Redo from start" comes directly below,
// and on row 24 the window does not scroll for the cursor behind a full row.
// There a break puts "*Break*" on the next row, scrolled into the window,
// and the report below it.
TEST_F(GameFaults, AnswersToColumn80EndOnTheirOwnRow) {
  StartAtTheKeyboard();
  Frame frame;
  const auto answer = [&](const std::string& line) {
    player().Line(line);
    ASSERT_TRUE(player().Settle(&frame)) << session->Dump();
  };
  answer("b");
  answer("2");  // run with the crowd: its prompt on row 4
  ASSERT_EQ(frame.screen.Row(2), kHand) << session->Dump();
  answer("B" + std::string(77, ' '));
  EXPECT_EQ(frame.screen.Row(4), "? B");
  EXPECT_EQ(frame.screen.Row(5), "");
  EXPECT_EQ(frame.screen.Row(6), "Du rennst doch schon!");
  EXPECT_EQ(frame.cursor_row, 9);
  const std::string refused = "B," + std::string(76, 'x');
  answer(refused);
  EXPECT_EQ(frame.screen.Row(9), "? " + refused);
  EXPECT_EQ(frame.screen.Row(10), "Redo from start");
  EXPECT_EQ(std::pair(frame.cursor_row, frame.cursor_column), std::pair(11, 3));
  for (int i = 0; i < 3; ++i) answer("b");  // prompts on rows 16, 21, then 24
  ASSERT_EQ(std::pair(frame.cursor_row, frame.cursor_column), std::pair(24, 3)) << session->Dump();
  const std::string top = frame.screen.Row(1);

  player().Type("B" + std::string(77, ' '));
  ASSERT_TRUE(player().Settle(&frame)) << session->Dump();
  EXPECT_EQ(frame.screen.Row(1), top) << "scrolled for the cursor";
  EXPECT_EQ(frame.screen.Row(24), "? B");
  EXPECT_EQ(std::pair(frame.cursor_row, frame.cursor_column), std::pair(25, 1));
  player().Bytes("\x1b[D");  // Left: the editing position on column 80
  ASSERT_TRUE(player().Settle(&frame)) << session->Dump();
  EXPECT_EQ(std::pair(frame.cursor_row, frame.cursor_column), std::pair(24, 80));

  player().Bytes("\x03");  // Ctrl+C
  Capture broken;
  ASSERT_TRUE(session->tmux().WaitForText(24, 1, "Hit any key to return to system", &broken))
      << session->Dump();
  EXPECT_EQ(broken.Row(22), "? B");
  EXPECT_EQ(broken.Row(23), "*Break*");
  EXPECT_EQ(broken.Row(25), "");
  EXPECT_EQ(broken.Row(1), frame.screen.Row(3)) << "scrolled by two rows";
  AfterASignal();
  player().Key();
  EXPECT_EQ(session->Status(), 130) << session->Dump();
  session->ExpectTerminalRestored();
}

// Too small a window hides the game behind a notice; grown again, it shows
// the whole scene as it was, and what was typed meanwhile acts only then.
TEST_F(GameFaults, ASmallWindowHoldsTheSceneAndItsKeys) {
  StartAtTheKeyboard();
  ToDeathsOffer();
  player().Type("Vie");
  Frame before;
  ASSERT_TRUE(player().Settle(&before));
  ASSERT_EQ(before.screen.Row(16), "? Vie");
  const auto notice = [](const Capture& screen) { return screen.Contains(kSmallNotice); };

  session->tmux().Resize(60, 20);
  Capture small;
  ASSERT_TRUE(session->tmux().WaitFor(notice, &small)) << session->Dump();
  EXPECT_FALSE(small.Contains("Einverstanden?")) << "the scene shows beside the notice";
  session->tmux().Resize(80, tmux::kPaneRows);
  Frame after;
  EXPECT_TRUE(WaitForTheSameView(before, &after))
      << "not redrawn as it was" << session->Dump() << "\nwanted:\n"
      << before.raw << "\ngot:\n"
      << after.raw;

  session->tmux().Resize(60, 20);
  ASSERT_TRUE(session->tmux().WaitFor(notice)) << session->Dump();
  const ProgramProbe probe(session->Pid());
  session->tmux().SendLine("lleicht");
  // All eight bytes wait in the terminal, and the game waits without them.
  const auto held = [&] {
    return session->tmux().PendingInput() == 8 &&
           probe.Wait().value_or(ProgramProbe::Waiting::kWithoutKeys) ==
               ProgramProbe::Waiting::kWithoutKeys;
  };
  ASSERT_TRUE(tmux::PollUntil(held)) << "keys taken while the scene was hidden" << session->Dump();
  EXPECT_TRUE(session->tmux().Screen().Contains(kSmallNotice)) << session->Dump();

  session->tmux().Resize(80, tmux::kPaneRows);
  Capture pleading;
  ASSERT_TRUE(session->tmux().WaitForText(1, 1, "Och komm schon!", &pleading))
      << "the answer typed while small was lost" << session->Dump();
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(pleading.Row(row), "") << row;
  Signal(SIGTERM);
  EXPECT_EQ(session->Status(), 143);
  session->ExpectTerminalRestored();
}

// 300 characters at once, typed or pasted: the answer takes 255, the rest
// rings the bell and goes nowhere.
struct LongLine {
  const char* name;
  bool paste;
};
void PrintTo(const LongLine& param, std::ostream* out) {
  *out << param.name;
}

class GameLongLines : public GameFaults, public ::testing::WithParamInterface<LongLine> {};

TEST_P(GameLongLines, FillTheAnswerAndNoMore) {
  StartAtTheKeyboard();
  const std::vector<std::string> pattern = {"G", "r", "ü", "ß", "e", "-", "a", "u", "s", "-",
                                            "B", "r", "i", "m", "h", "o", "l", "t", "/"};
  std::string line;
  std::string kept;  // the first 255 characters
  for (int i = 0; i < 300; ++i) {
    line += pattern[i % pattern.size()];
    if (i == 254) kept = line;
  }
  EXPECT_EQ(session->tmux().Format("#{window_bell_flag}"), "0");
  if (GetParam().paste) {
    player().Paste(line, /*bracketed=*/true);
  } else {
    player().Type(line);
  }
  Frame frame;
  ASSERT_TRUE(player().Settle(&frame)) << session->Dump();
  std::string shown;
  for (int row = 3; row <= 6; ++row) shown += frame.screen.Text(row, 1, 80);
  EXPECT_EQ(shown, "? " + kept + std::string(80 - 17, ' ')) << session->Dump();
  EXPECT_EQ(frame.cursor_row, 6);
  EXPECT_EQ(frame.cursor_column, 18);
  EXPECT_TRUE(session->tmux().WaitForFormat("#{window_bell_flag}", "1")) << "no bell";

  // Not an answer of the dragon's: the same screen again, and nothing left
  // over for the next one.
  player().Line("");
  ASSERT_TRUE(player().Settle(&frame));
  EXPECT_EQ(frame.screen.Row(1), kFirstGameLine);
  EXPECT_EQ(frame.screen.Row(3), "?");
  EXPECT_EQ(frame.screen.Row(4), "");
  EXPECT_EQ(frame.cursor_column, 3);
  player().Line("b");
  ASSERT_TRUE(player().Settle(&frame));
  EXPECT_EQ(frame.screen.Row(1), kRunChoice) << session->Dump();
  Signal(SIGTERM);
  EXPECT_EQ(session->Status(), 143);
  session->ExpectTerminalRestored();
}

INSTANTIATE_TEST_SUITE_P(Lines, GameLongLines,
                         ::testing::Values(LongLine{"Typed", false}, LongLine{"Pasted", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Bytes that are no characters and sequences that are no keys, each followed
// by a letter: only the letters arrive.
TEST_F(GameFaults, OnlyTheTextOfJunkBytesAndUnknownSequencesArrives) {
  struct Junk {
    const char* what;
    std::string bytes;
    const char* letter;
  };
  const std::vector<Junk> junk = {
      {"bytes that UTF-8 never uses", "\xff\xfe", "B"},
      {"a character cut short", "\xc3", "r"},
      {"a stray continuation byte", "\x80", "i"},
      {"an overlong form", "\xc0\xaf", "m"},
      {"a surrogate", "\xed\xa0\x80", "h"},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", "o"},
      {"three bytes cut short before an umlaut", "\xe2\x82", "ü"},
      {"an unknown function key", "\x1b[99~", "l"},
      {"a window title", "\x1b]0;x\x07", "t"},
      {"a device attribute report", "\x1b[?1;2c", "s"},
      {"a device control string", "\x1bP1$r0m\x1b\\", "-"},
      {"a mouse report", "\x1b[<0;10;5M", "G"},
  };
  StartAtTheKeyboard();
  std::string typed;
  for (const Junk& j : junk) {
    SCOPED_TRACE(j.what);
    player().Bytes(j.bytes);
    player().Type(j.letter);
    typed += j.letter;
    Frame frame;
    ASSERT_TRUE(player().Settle(&frame)) << session->Dump();
    EXPECT_EQ(frame.screen.Row(3), "? " + typed) << session->Dump();
    EXPECT_TRUE(frame.cursor_visible);
  }
  // Ctrl+U empties the answer; what follows is an answer of its own.
  player().Bytes("\x15");
  player().Line("b");
  Frame frame;
  ASSERT_TRUE(player().Settle(&frame));
  EXPECT_EQ(frame.screen.Row(1), kRunChoice) << session->Dump();
  Signal(SIGTERM);
  EXPECT_EQ(session->Status(), 143);
  session->ExpectTerminalRestored();
}

// A control sequence or a string longer than any key the decoder knows is
// still no key: none of its bytes may arrive as text.
TEST_F(GameFaults, OverlongSequencesArriveAsNothing) {
  std::string parameters;
  for (int i = 0; i < 40; ++i) parameters += "1;";
  const std::vector<std::pair<const char*, std::string>> junk = {
      {"a control sequence of 84 bytes", "\x1b[" + parameters + "5m"},
      {"a window title of 4200 characters", "\x1b]0;" + std::string(4200, 'y') + "\x07"},
  };
  StartAtTheKeyboard();
  for (const auto& [what, bytes] : junk) {
    SCOPED_TRACE(what);
    player().Bytes(bytes);
    player().Type("b");
    Frame frame;
    ASSERT_TRUE(player().Settle(&frame)) << session->Dump();
    EXPECT_EQ(frame.screen.Row(3), "? b") << session->Dump();
    player().Bytes("\x15");  // Ctrl+U: the answer emptied for the next case
  }
  Signal(SIGTERM);
  EXPECT_EQ(session->Status(), 143);
  session->ExpectTerminalRestored();
}

}  // namespace
