/*
 * Checks how the 80 by 25 screen model folds colours, moves its cursor and scrolls. Characters go
 * in through Put or straight into a cell, LineEnd or a wrap moves the cursor on, and Text and At
 * read the result back. Each screen test clears first, so that the cells start from a known state.
 * Rows and columns count from 1; rows 1 to 24 scroll while row 25 stands still.
 */
#include "console/screen.hpp"

#include <gtest/gtest.h>

#include <string>

namespace console {
namespace {

void Write(Screen& s, const std::string& ascii, Attribute attr = kStartAttribute) {
  for (const char c : ascii) s.Put(static_cast<std::uint8_t>(c), attr);
}

TEST(Attribute, ColourNumbersFoldAsTheAdapterShowsThem) {
  struct Case {
    int fg, bg;
    int shown_fg, shown_bg;
    bool blink;
  };
  // A foreground from 16 up blinks and loses 16, so 27 shows as 11; a background from 8 up loses
  // 8, so 13 shows as 5.
  for (const Case& c : std::vector<Case>{{7, 0, 7, 0, false},
                                         {0, 11, 0, 3, false},
                                         {9, 13, 9, 5, false},
                                         {18, 0, 2, 0, true},
                                         {27, 0, 11, 0, true},
                                         {20, 0, 4, 0, true},
                                         {31, 15, 15, 7, true}}) {
    const Attribute a = MakeAttribute(c.fg, c.bg);
    EXPECT_EQ(Foreground(a), c.shown_fg) << c.fg << " on " << c.bg;
    EXPECT_EQ(Background(a), c.shown_bg) << c.fg << " on " << c.bg;
    EXPECT_EQ(Blinks(a), c.blink) << c.fg << " on " << c.bg;
  }
}

TEST(Screen, WritingTheLastColumnDefersTheWrap) {
  Screen s;
  s.Clear(kStartAttribute);
  Write(s, std::string(80, 'x'));
  EXPECT_EQ(s.cursor, (Cursor{1, kPendingWrapColumn}));
  s.LineEnd(kStartAttribute);
  EXPECT_EQ(s.cursor, (Cursor{2, 1})) << "an 80-character line and its end take one row";
  // Eighty of these fill row 2 and leave the wrap pending; the 81st carries it out and lands in
  // row 3, column 1.
  Write(s, std::string(81, 'y'));
  EXPECT_EQ(s.Text(3, 1, 1), "y");
  EXPECT_EQ(s.cursor, (Cursor{3, 2}));
}

TEST(Screen, ALineEndOnRow24ScrollsTheWindowButNotRow25) {
  Screen s;
  s.Clear(MakeAttribute(7, 4));
  s.At(1, 1).ch = 'a';
  s.At(2, 1).ch = 'b';
  s.At(25, 1).ch = 'z';
  s.cursor = {24, 10};
  EXPECT_TRUE(s.LineEnd(MakeAttribute(7, 1)));
  EXPECT_EQ(s.cursor, (Cursor{24, 1}));
  EXPECT_EQ(s.Text(1, 1, 1), "b");
  EXPECT_EQ(s.Text(25, 1, 1), "z");
  EXPECT_EQ(s.At(25, 1).attr, MakeAttribute(7, 4)) << "row 25 keeps its colour";
  EXPECT_EQ(s.At(24, 40).attr, MakeAttribute(7, 1)) << "the new row has the colour in force";
  EXPECT_EQ(s.At(23, 40).attr, MakeAttribute(7, 4));
}

TEST(Screen, ACursorOnRow25ComesBackToRow24) {
  Screen s;
  s.Clear(kStartAttribute);
  s.At(2, 1).ch = 'b';
  s.cursor = {25, 5};
  s.LineEnd(kStartAttribute);
  EXPECT_EQ(s.cursor, (Cursor{24, 1}));
  EXPECT_EQ(s.Text(1, 1, 1), "b") << "the window scrolled";
}

TEST(Screen, TheWrapFromRow24Scrolls) {
  Screen s;
  s.Clear(kStartAttribute);
  s.cursor = {24, 79};
  // The a and b fill columns 79 and 80; c then sets off the wrap, whose scroll lifts "ab" to row
  // 23.
  Write(s, "abc");
  EXPECT_EQ(s.Text(23, 79, 2), "ab");
  EXPECT_EQ(s.Text(24, 1, 1), "c");
}

}  // namespace
}  // namespace console
