// The page's keys as the program reads them: the number that the page's
// script sends for a key names its kind and character.
#include "console/web/page_protocol.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace console::web {
namespace {

// The page's number for a key of the name at `index` in the list.
int PageCode(const std::string& name, char32_t ch = 0) {
  std::istringstream names(PageKeyNames());
  int index = 0;
  for (std::string each; names >> each; ++index) {
    if (each == name) return index * kPageKeyStep + static_cast<int>(ch);
  }
  ADD_FAILURE() << "no key named " << name;
  return kPageNoKey;
}

TEST(PageKeys, ComeAsTheConsolesKeys) {
  const struct {
    std::string name;
    char32_t ch;
    Key key;
  } cases[] = {
      {"Character", U'ä', Key::Char(U'ä')},
      {"Enter", 0, Key::Named(KeyKind::kEnter)},
      {"Function", 12, Key::Function(12)},
      {"Alt", U'x', Key{KeyKind::kAlt, U'x'}},
      {"Break", 0, Key::Named(KeyKind::kBreak)},
      // Ctrl with a letter as a terminal sends it: Ctrl+M is Enter, Ctrl+I
      // Tab, Ctrl+H Backspace; the rest stay Ctrl.
      {"Control", 0x0D, Key::Named(KeyKind::kEnter)},
      {"Control", 0x09, Key::Named(KeyKind::kTab)},
      {"Control", 0x08, Key::Named(KeyKind::kBackspace)},
      {"Control", 0x03, Key::Ctrl('C')},
      {"Control", 0x0A, Key::Ctrl('J')},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyFromPage(PageCode(c.name, c.ch)), c.key)
        << c.name << " " << static_cast<unsigned>(c.ch);
  }
  EXPECT_EQ(KeyFromPage(kPageKeyStep * 1000), Key::Named(KeyKind::kOtherEditingKey));
}

}  // namespace
}  // namespace console::web
