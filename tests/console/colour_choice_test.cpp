/*
 * Checks how the number of colours a terminal can show is found out, from the bottom up. The pure
 * choice between the modes comes first, then the reading of a compiled terminfo description from
 * bytes, the order of the folders searched, the lookup of files in them, and last the whole path
 * from the environment variables to a mode. Descriptions are built in memory by the helpers here,
 * and the file tests write them to a temporary folder. Tests that change the environment hold a
 * SetVariables object, which puts the old values back.
 */
#include "console/terminal/colour_choice.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/terminal/terminal.hpp"
#include "tests/support/temp_folder.hpp"

namespace console::terminal {
namespace {

namespace fs = std::filesystem;

TEST(ColourChoice, FollowsColortermThenTermThenTheDescription) {
  struct Case {
    const char* term;
    const char* colorterm;
    std::optional<int> colours;
    ColourMode mode;
  };
  // COLORTERM wins when it is "truecolor" or "24bit", even over a description of 8 colours;
  // another value such as "yes" is ignored. Next, a name that ends in "-256color" is enough
  // without a description. Otherwise the number decides: 256 or more gives the palette, so
  // 0x1000000 does not mean true colour, and 88 falls back to 16.
  const std::vector<Case> cases = {
      {"xterm-256color", "", 256, ColourMode::kPalette256},
      {"xterm-256color", "truecolor", 256, ColourMode::kTrueColour},
      {"xterm-256color", "24bit", std::nullopt, ColourMode::kTrueColour},
      {"xterm", "truecolor", 8, ColourMode::kTrueColour},
      {"xterm", "", 8, ColourMode::kStandard16},
      {"xterm", "yes", 8, ColourMode::kStandard16},
      {"", "", std::nullopt, ColourMode::kStandard16},
      {"linux", "", 8, ColourMode::kStandard16},
      {"screen", "", 8, ColourMode::kStandard16},
      {"rxvt-88color", "", 88, ColourMode::kStandard16},
      // Sessions that do not pass COLORTERM on, and descriptions without the suffix.
      {"tmux-256color", "", std::nullopt, ColourMode::kPalette256},
      {"screen-256color", "", std::nullopt, ColourMode::kPalette256},
      {"alacritty", "", 256, ColourMode::kPalette256},
      {"xterm-direct", "", 0x1000000, ColourMode::kPalette256},
      {"xterm-256colour", "", std::nullopt, ColourMode::kStandard16},
      {"xterm-256color-italic", "", std::nullopt, ColourMode::kStandard16},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseColourMode(c.term, c.colorterm, c.colours), c.mode)
        << "TERM=" << c.term << " COLORTERM=" << c.colorterm << " colours "
        << c.colours.value_or(-1);
  }
}

// A compiled description: the names, `flags` flags, and the numbers, each of
// 2 bytes or (`long_numbers`) 4.
std::string Description(const std::string& names, int flags, const std::vector<int>& numbers,
                        bool long_numbers = false) {
  std::string bytes;
  // Low byte first, as the format wants it. A negative value keeps its two's complement form, so
  // -1 becomes FF FF and -2 becomes FE FF.
  const auto add16 = [&](int value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
  };
  // The leading number, in octal, tells the reader whether the numbers take two or four bytes, so
  // it has to agree with the loop below.
  add16(long_numbers ? 01036 : 0432);
  // The size includes the zero byte that ends the names.
  add16(static_cast<int>(names.size()) + 1);
  add16(flags);
  add16(static_cast<int>(numbers.size()));
  add16(0);  // strings
  add16(0);  // string table
  bytes += names;
  bytes += '\0';
  // All flags are set, so a reader that took a wrong offset would meet ones and not harmless
  // zeros.
  bytes.append(static_cast<std::size_t>(flags), '\1');
  // The numbers must start at an even offset. For "x256|some terminal" with 38 flags, the 12 bytes
  // of header, 19 of names and 38 of flags make 69, so one byte of padding follows.
  if (bytes.size() % 2 == 1) bytes += '\0';
  for (const int number : numbers) {
    add16(number);
    // The upper half follows the lower one: 0x1000000 is written as 0 and then 0x100.
    if (long_numbers) add16(number >> 16);
  }
  return bytes;
}

// The number of colours sits at index 13, so the list has to reach at least that far. The other
// entries are -1, the mark for an absent value; one more follows the colours, so they are not the
// last thing in the file.
std::vector<int> NumbersWithColours(int colours) {
  std::vector<int> numbers(15, -1);
  numbers[0] = 80;  // columns
  numbers[2] = 24;  // lines
  numbers[13] = colours;
  return numbers;
}

TEST(ColourChoice, ReadsTheColoursOfACompiledDescription) {
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<int> colours;
  };
  // Also the source of the damaged copies below. It is 100 bytes long with the colours in bytes 96
  // and 97, so cutting three bytes takes the last number and half of the colours. The negative
  // size replaces bytes 2 and 3, the length of the names. The case with 13 numbers ends just
  // before index 13, and its eights would show up if a neighbour were read instead.
  const std::string full = Description("x256|some terminal", 38, NumbersWithColours(256));
  const std::vector<Case> cases = {
      {"256 colours", full, 256},
      {"names of odd length", Description("x8|odd", 3, NumbersWithColours(8)), 8},
      {"32-bit numbers", Description("xd|direct", 2, NumbersWithColours(0x1000000), true),
       0x1000000},
      {"colours absent", Description("xm|mono", 2, NumbersWithColours(-1)), std::nullopt},
      {"colours cancelled", Description("xc|cancel", 2, NumbersWithColours(-2)), std::nullopt},
      {"too few numbers", Description("xs|short", 2, std::vector<int>(13, 8)), std::nullopt},
      {"cut short", full.substr(0, full.size() - 3), std::nullopt},
      {"no description", std::string(64, 'x'), std::nullopt},
      {"empty", "", std::nullopt},
      {"a negative size", full.substr(0, 2) + "\xFF\xFF" + full.substr(4), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ColoursInDescription(c.bytes), c.colours) << c.name;
  }
}

TEST(ColourChoice, SearchesTheFoldersInTheLibrariesOrder) {
  const std::vector<std::string> system = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};
  EXPECT_EQ(DescriptionFolders(nullptr, nullptr, nullptr), system);
  // The folder of TERMINFO comes first, then the one under the home folder, then the list. The
  // empty entry between the two colons stands for /usr/share/terminfo, which therefore appears
  // twice, as duplicates are kept.
  std::vector<std::string> all = {"/mine", "/home/p/.terminfo", "/a", "/usr/share/terminfo", "/b"};
  all.insert(all.end(), system.begin(), system.end());
  EXPECT_EQ(DescriptionFolders("/mine", "/a::/b", "/home/p"), all);
}

// Gives a test its own tree of descriptions. Paths are relative to the root, and Folder just
// builds a name without creating anything, which is how a test gets a folder that does not exist.
class DescriptionFiles : public ::testing::Test {
 protected:
  std::string Folder(const std::string& name) const { return (root_ / name).string(); }
  void Put(const std::string& path, int colours) const {
    fs::create_directories((root_ / path).parent_path());
    // The stream is a temporary, so the file is written out and closed at the end of the
    // statement, before a test reads it.
    std::ofstream(root_ / path, std::ios::binary)
        << Description("t|test", 1, NumbersWithColours(colours));
  }

  // Must stay above root_, which is initialised from it; members are initialised in the order of
  // their declaration.
  support::TempFolder folder_{"terminfo"};
  const fs::path root_ = folder_.path();
};

// The first description found counts, under the letter or its hex code; a
// name that would lead out of the folders is never looked up.
TEST_F(DescriptionFiles, TheFirstFoundCounts) {
  // The second "foo-term" has 8 colours to show that the search stops at the first. "bar" lies
  // under 62, the hex code of "b". A file does exist where "f/x" would lead, so finding nothing
  // there proves that the name was refused, not that the file was missing.
  Put("first/f/foo-term", 256);
  Put("second/f/foo-term", 8);
  Put("second/62/bar", 88);
  Put("first/f/f/x", 256);
  const std::vector<std::string> folders = {Folder("none"), Folder("first"), Folder("second")};
  EXPECT_EQ(DescribedColours("foo-term", folders), 256);
  EXPECT_EQ(DescribedColours("bar", folders), 88);
  EXPECT_EQ(DescribedColours("baz", folders), std::nullopt);
  EXPECT_EQ(DescribedColours("f/x", folders), std::nullopt);
  EXPECT_EQ(DescribedColours("", folders), std::nullopt);
}

// Environment variables set for a test, and as they were again after it.
class SetVariables {
 public:
  // Set does not save anything itself, so each variable that a test changes must be in this list.
  SetVariables() {
    for (const char* name : {"TERM", "COLORTERM", "TERMINFO", "TERMINFO_DIRS", "NO_COLOR"}) {
      const char* value = std::getenv(name);
      // The value is copied, because a later setenv may invalidate the pointer from getenv. Unset
      // and empty are kept apart, so that an unset variable is removed again and not left empty.
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  ~SetVariables() {
    for (const auto& [name, value] : saved_) Set(name, value ? value->c_str() : nullptr);
  }
  // A copy would restore the variables a second time, at a moment of its own.
  SetVariables(const SetVariables&) = delete;
  SetVariables& operator=(const SetVariables&) = delete;

  // Null unsets.
  static void Set(const char* name, const char* value) {
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// The environment as the programs read it: a name that says nothing, with a
// description of 256 colours in $TERMINFO.
TEST_F(DescriptionFiles, TheProgramsFollowTheEnvironment) {
  Put("b/brimholt-test", 256);
  struct Case {
    const char* term;
    const char* colorterm;
    const char* terminfo;
    ColourMode mode;
  };
  // The cases hold pointers into this string, so it must live as long as they do.
  const std::string terminfo = root_.string();
  const std::vector<Case> cases = {
      {"xterm", nullptr, nullptr, ColourMode::kStandard16},
      {"xterm", "truecolor", nullptr, ColourMode::kTrueColour},
      {"xterm-256color", nullptr, nullptr, ColourMode::kPalette256},
      {"xterm-256color", "24bit", nullptr, ColourMode::kTrueColour},
      {nullptr, nullptr, nullptr, ColourMode::kStandard16},
      {"brimholt-test", nullptr, terminfo.c_str(), ColourMode::kPalette256},
      {"brimholt-test", "truecolor", terminfo.c_str(), ColourMode::kTrueColour},
      {"brimholt-test", nullptr, nullptr, ColourMode::kStandard16},
  };
  // Has to come before the first Set, or the changed values would be taken for the old ones.
  const SetVariables variables;
  // These two are cleared so that the settings of the machine running the test cannot change the
  // results.
  SetVariables::Set("TERMINFO_DIRS", nullptr);
  SetVariables::Set("NO_COLOR", nullptr);
  for (const Case& c : cases) {
    SetVariables::Set("TERM", c.term);
    SetVariables::Set("COLORTERM", c.colorterm);
    SetVariables::Set("TERMINFO", c.terminfo);
    EXPECT_EQ(ColourModeFromEnvironment(), c.mode)
        << "TERM=" << (c.term ? c.term : "(unset)")
        << " COLORTERM=" << (c.colorterm ? c.colorterm : "(unset)")
        << (c.terminfo ? " with its description" : "");
  }
}

// NO_COLOR with any value but the empty one goes before all that the
// terminal says about itself.
TEST_F(DescriptionFiles, NoColourGoesFirst) {
  Put("b/brimholt-test", 256);
  struct Case {
    const char* no_color;
    const char* term;
    const char* colorterm;
    ColourMode mode;
  };
  // The value itself is not read: "0" switches colour off just like "1". An empty one counts as
  // unset, so the terminal's own details decide again.
  const std::vector<Case> cases = {
      {"1", "xterm", nullptr, ColourMode::kMonochrome},
      {"1", "xterm-256color", "truecolor", ColourMode::kMonochrome},
      {"0", "xterm-256color", nullptr, ColourMode::kMonochrome},
      {"yes", "brimholt-test", nullptr, ColourMode::kMonochrome},
      {"1", nullptr, nullptr, ColourMode::kMonochrome},
      {"", "xterm-256color", "truecolor", ColourMode::kTrueColour},
      {"", "xterm", nullptr, ColourMode::kStandard16},
      {nullptr, "brimholt-test", nullptr, ColourMode::kPalette256},
  };
  const SetVariables variables;
  SetVariables::Set("TERMINFO_DIRS", nullptr);
  SetVariables::Set("TERMINFO", root_.c_str());
  for (const Case& c : cases) {
    SetVariables::Set("NO_COLOR", c.no_color);
    SetVariables::Set("TERM", c.term);
    SetVariables::Set("COLORTERM", c.colorterm);
    EXPECT_EQ(ColourModeFromEnvironment(), c.mode)
        << "NO_COLOR=" << (c.no_color ? c.no_color : "(unset)")
        << " TERM=" << (c.term ? c.term : "(unset)")
        << " COLORTERM=" << (c.colorterm ? c.colorterm : "(unset)");
  }
}

// The system's own descriptions, where it has them.
TEST(ColourChoice, ReadsTheSystemsDescriptions) {
  const auto folders = DescriptionFolders(nullptr, nullptr, nullptr);
  const auto xterm_256 = DescribedColours("xterm-256color", folders);
  // Leaves the test here when the system has no such description, so the checks below run just
  // where there is one to read.
  if (!xterm_256) GTEST_SKIP() << "no description of xterm-256color on this system";
  EXPECT_EQ(xterm_256, 256);
  EXPECT_EQ(DescribedColours("xterm", folders), 8);
}

}  // namespace
}  // namespace console::terminal
