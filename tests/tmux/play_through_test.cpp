// Whole games in a real terminal (tmux at 80 x 26, and at exactly 80 x 25
// for the ends), from the launcher's introduction through the title menu's
// "1": the short way and the long way to the end of the credits, a death with
// its resurrection and the coward's way out, and the launcher's reports when
// the drive lacks the game or holds one that the system cannot run. The
// screens that matter are checked cell by cell, and after every end the
// terminal must be the player's own again, with the last screen whole.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "program_session.hpp"
#include "tests/support/long_way_answers.hpp"
#include "tests/support/report_line.hpp"

namespace {

using tmux::Capture;
using tmux::Colours;
using tmux::Expected;
using tmux::Frame;
using tmux::GamePlayer;
using tmux::ProgramSession;

const std::string kTitle =
    "                               Der Schluchtretter                 [Version 1.A5]";
const std::string kFirstGameLine = "Na dann mal los du Held!";

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Every non-blank cell from `column` on for `length` cells has this
// foreground (tmux reports no colour for blanks).
void ExpectForeground(const Capture& screen, int row, int column, int length,
                      tmux::CellColour colour) {
  for (int c = column; c < column + length; ++c) {
    if (screen.At(row, c).ch == " ") continue;
    EXPECT_EQ(screen.At(row, c).foreground, colour) << "row " << row << ", column " << c;
  }
}

// The cells that tmux reports (it leaves out the blanks at the end of a row,
// whatever their colour), blanks between words included.
void ExpectBackground(const Capture& screen, int first_row, int last_row, tmux::CellColour colour) {
  for (int row = first_row; row <= last_row; ++row) {
    int cells = 0;
    for (const char c : screen.Row(row)) cells += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    for (int column = 1; column <= cells; ++column) {
      ASSERT_EQ(screen.At(row, column).background, colour) << "row " << row << ", col " << column;
    }
  }
}

void ExpectEmptyRows(const Capture& screen, int first_row, int last_row) {
  for (int row = first_row; row <= last_row; ++row) EXPECT_EQ(screen.Row(row), "") << row;
}

void ExpectAskAt(const Frame& frame, int row) {
  EXPECT_EQ(frame.screen.Text(row, 1, 2), "? ");
  EXPECT_TRUE(frame.cursor_visible) << "no cursor at the ask";
  EXPECT_EQ(frame.cursor_row, row);
}

// The launcher's menu, with the line that only a display without colours
// shows, in black on black.
void ExpectTitleMenu(const Frame& frame, Colours colours) {
  const Capture& s = frame.screen;
  EXPECT_EQ(s.Text(1, 1, 80), kTitle);
  EXPECT_EQ(s.Row(2), std::string(31, ' ') + std::string(18, '~'));
  EXPECT_EQ(s.Row(3), std::string(26, ' ') + "-Das Fantasy-Textadventure-");
  EXPECT_EQ(s.Row(4), std::string(26, ' ') + std::string(27, '~'));
  for (int row = 1; row <= 4; ++row) ExpectForeground(s, row, 1, 80, Expected(colours, 2));
  EXPECT_EQ(s.Row(5),
            "(Wenn du diesen Text lesen kannst, dann stimmt deine Farbdarstellung nicht.)");
  ExpectForeground(s, 5, 1, 80, Expected(colours, 0));
  const std::vector<std::string> menu = {
      "1> Werde ein Held! (oder auch nicht)",
      "2> Spielsteuerung",
      "3> Vorgeschichte der Welt (Brimholt)",
      "4> Story unseres Helden",
      "5> Rollenbesetzung",
      "6> Raus hier!",
  };
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(s.Row(6 + 2 * i), menu[i]);
    ExpectForeground(s, 6 + 2 * i, 1, 80, Expected(colours, 6));
    EXPECT_EQ(s.Row(7 + 2 * i), "");
  }
  ExpectAskAt(frame, 18);
  EXPECT_EQ(frame.cursor_column, 3);
  EXPECT_EQ(s.At(18, 1).foreground, Expected(colours, 6));
  ExpectEmptyRows(s, 19, 25);
  ExpectBackground(s, 1, 25, Expected(colours, 0));
}

// The game's first screen: the menu is gone.
void ExpectDragonAttack(const Frame& frame, Colours colours) {
  EXPECT_EQ(frame.screen.Row(1), kFirstGameLine);
  ExpectForeground(frame.screen, 1, 1, 80, Expected(colours, 10));
  EXPECT_EQ(frame.screen.Row(2), "");
  ExpectAskAt(frame, 3);
  EXPECT_EQ(frame.cursor_column, 3);
  ExpectEmptyRows(frame.screen, 4, 25);
  ExpectBackground(frame.screen, 1, 25, Expected(colours, 0));
}

class PlayThrough : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tmux::TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  }

  void Start(Colours colours, const std::string& prepare = "", const std::string& environment = "",
             int rows = tmux::kPaneRows) {
    colours_ = colours;
    session = std::make_unique<ProgramSession>(
        tmux::Start{BRIMHOLT_LAUNCHER, colours, prepare, environment, "", "", rows});
    ASSERT_TRUE(player().Attach()) << session->Dump();
  }

  GamePlayer& player() { return session->player(); }

  // Through the introduction to the title menu.
  void ToTheTitleMenu() {
    const auto menu = player().PlayUntil(
        [](const Frame& frame) { return frame.cursor_visible && frame.screen.Row(1) == kTitle; });
    ASSERT_TRUE(menu.stopped) << menu.trail << session->Dump();
    EXPECT_EQ(menu.keys, 6u) << "the introduction's key waits";
    ExpectTitleMenu(menu.frame, colours_);
  }

  // "1": the game takes the launcher's place and shows its first screen.
  void StartTheGame() {
    ToTheTitleMenu();
    player().Line("1");
    ASSERT_TRUE(session->tmux().WaitForText(1, 1, kFirstGameLine)) << session->Dump();
    // The game reads its own bytes at its start.
    ASSERT_TRUE(player().Attach()) << session->Dump();
    Frame frame;
    ASSERT_TRUE(player().Settle(&frame)) << session->Dump();
    ExpectDragonAttack(frame, colours_);
  }

  GamePlayer::Outcome PlayUntil(const std::function<bool(const Frame&)>& stop) {
    auto outcome = player().PlayUntil(stop);
    EXPECT_TRUE(outcome.stopped) << outcome.trail << session->Dump();
    return outcome;
  }

  // Until the program ends; it must end normally. The screen of its last
  // read.
  Frame PlayToTheEnd() {
    const auto end = player().PlayUntil();
    EXPECT_TRUE(end.ended) << end.trail << session->Dump();
    EXPECT_EQ(session->Status(), 0);
    return end.last_wait;
  }

  std::unique_ptr<ProgramSession> session;
  Colours colours_ = Colours::kStandard16;
};

// Draco's destination box: 13 rows of 80 characters without a gap.
void ExpectDracosBox(const Capture& s, Colours colours) {
  const std::string rule = Repeat("═", 78);
  const std::vector<std::pair<std::string, int>> options = {
      {"A> Die grüne Wiese - Du stehst gerade darauf...", 30},
      {"B> Die Kneipe - Da hängen immer viele Dörfler rum.", 27},
      {"C> Lyrads Hütte - Im Wald steht eine Hütte, die Helden magisch anzuzieht!", 4},
      {"D> Das kleine Dorf - Man kann die Leute da prima erschrecken!", 16},
      {"E> Die Schlucht - Da gibt es bloß eine schöne Aussicht.", 22},
      {"F> Der schwarze Berg - Oh nein, da gibt´s mir viel zu viele Aufwinde!", 8},
  };
  EXPECT_EQ(s.Row(1), "Och, so groß ist der Landstrich nicht! Da gäbe es nur:");
  EXPECT_EQ(s.Row(2), "");
  EXPECT_EQ(s.Text(3, 1, 80), "╔" + rule + "╗");
  for (int i = 0; i < 6; ++i) {
    const int row = 4 + 2 * i;
    EXPECT_EQ(s.Text(row, 1, 80),
              "║ " + options[i].first + std::string(options[i].second, ' ') + "║");
    EXPECT_EQ(s.Text(row + 1, 1, 80), (i < 5 ? "╠" + rule + "╣" : "╚" + rule + "╝"));
  }
  for (int row = 1; row <= 15; ++row) ExpectForeground(s, row, 1, 80, Expected(colours, 4));
  ExpectEmptyRows(s, 16, 25);
}

// The banner that crowns the hero, rows 8 to 12.
void ExpectFinaleBanner(const Capture& s, Colours colours) {
  const std::string margin(26, ' ');
  const std::string edge = margin + "*" + std::string(24, '-') + "*";
  const std::string fill = margin + "| " + std::string(22, '#') + " |";
  EXPECT_EQ(s.Row(7), "");
  EXPECT_EQ(s.Row(8), edge);
  EXPECT_EQ(s.Row(9), fill);
  EXPECT_EQ(s.Row(10), margin + "| # Der Schluchtretter # |");
  EXPECT_EQ(s.Row(11), fill);
  EXPECT_EQ(s.Row(12), edge);
  for (int row = 8; row <= 12; ++row) {
    ExpectForeground(s, row, 1, 80, Expected(colours, 2));
    EXPECT_FALSE(s.At(row, 27).blink);
  }
  ExpectEmptyRows(s, 13, 25);
}

// The closing picture stays after the end: "Ende" under the sentence, its
// capital in green, its underline turned light grey.
void ExpectClosingPicture(const Capture& s, Colours colours) {
  EXPECT_EQ(s.Text(6, 1, 7), std::string(7, ' '));
  EXPECT_NE(s.Text(6, 8, 1), " ");
  EXPECT_EQ(s.Text(13, 35, 6), "  Ende");
  EXPECT_EQ(s.At(13, 37).foreground, Expected(colours, 2));
  ExpectForeground(s, 13, 38, 3, Expected(colours, 10));
  EXPECT_EQ(s.Text(14, 37, 4), "====");
  ExpectForeground(s, 14, 37, 4, Expected(colours, 7));
}

const auto kDracosBox = [](const Frame& frame) { return frame.screen.Text(3, 1, 1) == "╔"; };
const auto kFinaleBanner = [](const Frame& frame) {
  return frame.screen.Row(10).find("# Der Schluchtretter #") != std::string::npos;
};

// The short way, with Draco's list of destinations on the way, in 24-bit
// colours.
TEST_F(PlayThrough, TheShortWayToTheEndOfTheCredits) {
  Start(Colours::kTrueColour, "", "", 25);
  StartTheGame();
  player().Answers({
      "b", "2", "g",   // run with the crowd, the repellent: into the pub
      "B", "S",        // out to the meadow
      "G", "S-Stein",  // the stone calls Draco
      "I", "W",        // stand still, ask where he could go
  });
  const auto box = PlayUntil(kDracosBox);
  ExpectDracosBox(box.frame.screen, colours_);
  EXPECT_FALSE(box.frame.cursor_visible);

  player().Answers({"E"});  // to the gorge
  const auto banner = PlayUntil(kFinaleBanner);
  ExpectFinaleBanner(banner.frame.screen, colours_);
  EXPECT_EQ(banner.keys, 33u) << "key waits from the landing to the banner";

  const Frame last_wait = PlayToTheEnd();
  ExpectClosingPicture(session->tmux().Screen(), colours_);
  session->ExpectLastScreenKept(last_wait);
}

// The long way: every place, every item, both sages, the orc; in an
// xterm as it comes (256 colours, no COLORTERM), where the menu is brown.
TEST_F(PlayThrough, TheLongWayOfATypicalGame) {
  Start(Colours::kPalette256);
  StartTheGame();
  player().Answers(game::testing::LongWayToTheKey());
  const auto key =
      PlayUntil([](const Frame& frame) { return frame.screen.Text(16, 35, 11) == "L-Schlüssel"; });
  const Capture& s = key.frame.screen;
  EXPECT_EQ(s.Row(16), "Mit diesen Worten gibt er dir den L-Schlüssel");
  ExpectForeground(s, 16, 1, 33, Expected(colours_, 8));
  EXPECT_EQ(s.At(16, 34).ch, " ");
  for (int column = 35; column <= 45; ++column) {
    EXPECT_EQ(s.At(16, column).foreground, Expected(colours_, 11)) << column;
    EXPECT_EQ(s.At(16, column).background, Expected(colours_, 5)) << column;
  }
  EXPECT_EQ(s.At(16, 33).background, Expected(colours_, 0));
  EXPECT_EQ(s.At(16, 34).background, Expected(colours_, 0)) << "the highlight starts early";
  EXPECT_NE(s.Row(17), "") << "the line after the highlight";
  ExpectForeground(s, 17, 1, 80, Expected(colours_, 8));

  player().Answers(game::testing::LongWayFromTheKey());
  const auto banner = PlayUntil(kFinaleBanner);
  ExpectFinaleBanner(banner.frame.screen, colours_);
  PlayToTheEnd();
  ExpectClosingPicture(session->tmux().Screen(), colours_);
  session->ExpectTerminalRestored();
}

// The fireball, Death's offer, the way back to the dragon, and the second
// death refused: the game ends with the scolding on the screen.
TEST_F(PlayThrough, ADeathTheResurrectionAndTheCowardsExit) {
  Start(Colours::kStandard16, "", "", 25);
  StartTheGame();
  const auto fireball_banner = [](const Frame& frame) {
    return frame.screen.Row(9).find("-BUFF- Du bist Toast!") != std::string::npos;
  };
  const auto deaths_offer = [](const Frame& frame) {
    return frame.cursor_visible && frame.screen.Row(10) == "Einverstanden?";
  };
  const auto dragon_attack = [](const Frame& frame) {
    return frame.cursor_visible && frame.screen.Row(1) == kFirstGameLine;
  };

  player().Answers({"S"});
  const auto banner = PlayUntil(fireball_banner);
  const Capture& s = banner.frame.screen;
  EXPECT_EQ(s.Row(3), "? S");
  EXPECT_EQ(s.Row(4), "");
  EXPECT_EQ(s.Row(5).substr(s.Row(5).size() - 3), "...") << "the fireball";
  ExpectForeground(s, 5, 1, 80, Expected(colours_, 4));
  EXPECT_FALSE(s.At(5, 1).blink);
  const std::string margin(26, ' ');
  EXPECT_EQ(s.Row(7), margin + std::string(27, '*'));
  EXPECT_EQ(s.Row(8), margin + "*" + std::string(25, ' ') + "*");
  EXPECT_EQ(s.Row(9), margin + "*  -BUFF- Du bist Toast!  *");
  EXPECT_EQ(s.Row(10), s.Row(8));
  EXPECT_EQ(s.Row(11), s.Row(7));
  for (int row = 7; row <= 11; ++row) {
    for (int column = 27; column <= 53; ++column) {
      const tmux::Cell cell = s.At(row, column);
      if (cell.ch == " ") continue;
      EXPECT_TRUE(cell.blink) << row << "," << column;
      EXPECT_EQ(cell.foreground, Expected(colours_, 4)) << row << "," << column;
      EXPECT_EQ(cell.background, Expected(colours_, 0)) << row << "," << column;
    }
  }
  EXPECT_FALSE(banner.frame.cursor_visible);

  const auto offer = PlayUntil(deaths_offer);
  EXPECT_EQ(offer.keys, 4u) << "the banner's and Death's speech's key waits";
  EXPECT_EQ(offer.frame.screen.Row(1), "Ich bin der Tod und komme, dich zu holen!");
  ExpectForeground(offer.frame.screen, 1, 1, 80, Expected(colours_, 15));
  ExpectForeground(offer.frame.screen, 10, 1, 80, Expected(colours_, 15));
  EXPECT_EQ(offer.frame.screen.Row(12), "J> Ja!");
  EXPECT_EQ(offer.frame.screen.Row(13), "N> Nein!");
  EXPECT_EQ(offer.frame.screen.Row(14), "V> Vielleicht...");
  EXPECT_EQ(offer.frame.screen.Row(15), "");
  for (int row = 12; row <= 16; ++row) {
    ExpectForeground(offer.frame.screen, row, 1, 80, Expected(colours_, 11));
  }
  ExpectAskAt(offer.frame, 16);
  EXPECT_EQ(offer.frame.cursor_column, 3);

  player().Answers({"J"});
  const auto again = PlayUntil(dragon_attack);
  EXPECT_EQ(again.keys, 9u) << "the resurrection's key waits";
  ExpectDragonAttack(again.frame, colours_);

  player().Answers({"S"});
  PlayUntil(deaths_offer);
  player().Answers({"N"});
  const Frame last_wait = PlayToTheEnd();
  const Capture last = session->tmux().Screen();
  EXPECT_EQ(last.Row(1).rfind("Du elender Feigling!", 0), 0u) << session->Dump();
  EXPECT_NE(last.Row(2), "");
  EXPECT_EQ(last.Row(3), "");
  EXPECT_EQ(last.Text(4, 1, 31), std::string(27, ' ') + "(`´)");
  for (const int row : {1, 2, 4}) ExpectForeground(last, row, 1, 80, Expected(colours_, 4));
  session->ExpectLastScreenKept(last_wait);
}

// Without colours (NO_COLOR) the menu is in the terminal's own colours, its
// black-on-black warning as readable as the rest, and so is the game.
TEST_F(PlayThrough, WithoutColoursTheMenusWarningCanBeRead) {
  Start(Colours::kNone);
  StartTheGame();
}

// A drive C: with the game's folder but not the game: the report, one key,
// and the launcher ends with 255. An answer that fills its row to column 80
// is ended by a single line end, so the report stands on the same row.
TEST_F(PlayThrough, TheLauncherReportsADriveWithoutTheGame) {
  for (const std::string& answer : {std::string("1"), std::string(77, ' ') + "1"}) {
    SCOPED_TRACE(answer.size());
    session.reset();  // the last one's tmux server goes first
    Start(Colours::kStandard16, "mkdir -p drive/Brimholt", "export BRIMHOLT_DRIVE_C=\"$PWD/drive\"",
          25);
    ToTheTitleMenu();
    player().Line(answer);
    // Settled means past the pause: the report waits for its one key.
    Frame frame;
    ASSERT_TRUE(player().Settle(&frame)) << session->Dump();
    const Capture& s = frame.screen;
    EXPECT_EQ(s.Row(1), kTitle) << "the menu stays";
    EXPECT_EQ(s.Row(18), "? " + answer);
    EXPECT_EQ(s.Row(19), "");
    EXPECT_EQ(launcher::testing::FindReportLine(s.Row(20), "File not found"), 0u)
        << session->Dump();
    EXPECT_EQ(s.Row(20).size(), 66u);
    EXPECT_EQ(s.Row(21), "");
    EXPECT_EQ(s.Row(22), "Hit any key to return to system");
    // Plain characters in the colours that the cells had.
    ExpectForeground(s, 20, 1, 80, Expected(colours_, 15));
    ExpectForeground(s, 22, 1, 80, Expected(colours_, 15));
    EXPECT_FALSE(frame.cursor_visible);
    EXPECT_FALSE(session->Status(std::chrono::milliseconds(0)).has_value());

    player().Key();
    EXPECT_EQ(session->Status(), 255);
    session->ExpectLastScreenKept(frame);
  }
}

// A game that the system refuses to run: the run-time error's two lines below
// the menu, and no key wait; the menu and the answer stay as they were.
TEST_F(PlayThrough, TheLauncherReportsAGameThatTheSystemCannotRun) {
  Start(Colours::kStandard16,
        "mkdir -p drive/Brimholt && printf 'kein Programm' > drive/Brimholt/Brimhol.exe && "
        "chmod 755 drive/Brimholt/Brimhol.exe",
        "export BRIMHOLT_DRIVE_C=\"$PWD/drive\"", 25);
  ToTheTitleMenu();
  Frame menu;
  ASSERT_TRUE(player().Settle(&menu)) << session->Dump();
  player().Line("1");
  EXPECT_EQ(session->Status(), 255) << session->Dump();
  session->ExpectTerminalRestored();
  const Capture s = session->tmux().Screen();
  EXPECT_EQ(s.Row(18), "? 1");
  EXPECT_EQ(s.Row(19), "");
  EXPECT_EQ(s.Row(20), "run-time error R6006");
  EXPECT_EQ(s.Row(21), "- bad format on exec");
  EXPECT_EQ(s.Find(tmux::kPrompt), (std::pair{22, 1})) << session->Dump();
  for (int row = 1; row <= 17; ++row) EXPECT_EQ(s.Row(row), menu.screen.Row(row)) << row;
}

// Ctrl+C at the title menu's answer: the break's report, one key, and the
// menu stays whole with the report below it.
TEST_F(PlayThrough, ABreakAtTheTitleMenuLeavesTheMenuWhole) {
  Start(Colours::kStandard16, "", "", 25);
  ToTheTitleMenu();
  player().Type("4");
  player().Bytes("\x03");
  Frame report;
  ASSERT_TRUE(player().Settle(&report)) << session->Dump();
  EXPECT_EQ(report.screen.Row(1), kTitle);
  EXPECT_EQ(report.screen.Row(18), "? 4*Break*");
  EXPECT_EQ(report.screen.Row(19), "Hit any key to return to system");
  player().Key();
  EXPECT_EQ(session->Status(), 130);
  session->ExpectLastScreenKept(report);
}

// A refused menu answer that fills its row to column 80: one empty row, then
// "Redo from start" and the ask again below it.
TEST_F(PlayThrough, TheMenuAsksAgainBelowARefusedAnswerToColumn80) {
  Start(Colours::kStandard16);
  ToTheTitleMenu();
  const std::string refused = std::string(75, ' ') + "1,2";
  player().Type(refused);
  Frame frame;
  ASSERT_TRUE(player().Settle(&frame)) << session->Dump();
  EXPECT_EQ(frame.screen.Text(18, 1, 80), "? " + refused);
  EXPECT_EQ(std::pair(frame.cursor_row, frame.cursor_column), std::pair(19, 1))
      << "the cursor behind a full row is shown on the next row";

  player().Line("");
  ASSERT_TRUE(player().Settle(&frame)) << session->Dump();
  EXPECT_EQ(frame.screen.Row(19), "");
  EXPECT_EQ(frame.screen.Row(20), "Redo from start");
  ExpectAskAt(frame, 21);
  EXPECT_EQ(frame.cursor_column, 3);
  ExpectEmptyRows(frame.screen, 22, 25);

  player().Answers({"6"});
  PlayToTheEnd();
  EXPECT_EQ(session->tmux().Screen().Row(1).rfind("Feigling!", 0), 0u) << session->Dump();
}

// "6" on a window of exactly 25 rows: the farewell stays whole, its first
// row too.
TEST_F(PlayThrough, TheFarewellStaysWholeOnExactly25Rows) {
  Start(Colours::kPalette256, "", "", 25);
  ToTheTitleMenu();
  player().Answers({"6"});
  const Frame last_wait = PlayToTheEnd();
  EXPECT_EQ(session->tmux().Screen().Row(1).rfind("Feigling! Komm", 0), 0u) << session->Dump();
  session->ExpectLastScreenKept(last_wait);
}

}  // namespace
