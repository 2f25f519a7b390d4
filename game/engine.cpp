#include "game/engine.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "console/utf8.hpp"
#include "game/scenes.hpp"

namespace game {
namespace {

// Letters are stored here so that the spellings can point at them.
constexpr std::string_view kCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kSmalls = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kDigits = "0123456789";

std::string_view CapitalOf(char c) {
  return kCapitals.substr(static_cast<std::size_t>(c - 'A'), 1);
}
std::string_view SmallOf(char c) {
  return kSmalls.substr(static_cast<std::size_t>(c - 'A'), 1);
}

// A row of a death banner, put together without the heap. A row that fits
// the screen fits here, whatever its characters; anything beyond is dropped
// (and fails the layout tests, which see the row short).
class BannerRow {
 public:
  BannerRow& Add(std::string_view text) {
    const std::size_t n = std::min(text.size(), bytes_.size() - size_);
    std::copy_n(text.begin(), n, bytes_.begin() + static_cast<std::ptrdiff_t>(size_));
    size_ += n;
    return *this;
  }
  BannerRow& Repeat(char ch, std::size_t count) {
    const std::size_t n = std::min(count, bytes_.size() - size_);
    std::fill_n(bytes_.begin() + static_cast<std::ptrdiff_t>(size_), n, ch);
    size_ += n;
    return *this;
  }
  std::string_view text() const { return {bytes_.data(), size_}; }

 private:
  std::array<char, 4 * console::kColumns> bytes_{};  // UTF-8 takes at most 4 bytes a character
  std::size_t size_ = 0;
};

Scene PlaceScreen(Game& g, const char* code, int colour, std::string_view headline,
                  const Commands& commands) {
  auto& c = g.console;
  for (;;) {
    c.ClearScreen();
    if (code) g.LocationCode = *code;
    c.SetColour(colour, 0);
    c.WriteLine(headline);
    c.WriteLine();
    const Scene next = Choose(c.AskLine(),
                              {
                                  {Letter('B'), commands.move},
                                  {Letter('S'), commands.look},
                                  {Letter('H'), commands.talk},
                                  {Letter('G'), commands.item},
                                  {Letter('I'), commands.improvise},
                              },
                              Scene{});
    if (next.run) return next;
  }
}

}  // namespace

void RunScenes(Game& game, Scene scene) {
  console::RunScenes(game, scene, [&](Scene entered) {
    if (game.observer) game.observer->OnScene(game, entered);
  });
}

void RunGame(console::Console& console, SceneObserver* observer) {
  Game game{console, '0', observer};
  console.ClearScreen();
  RunScenes(game, DragonAttack);
}

Spellings Letter(char capital) {
  return {CapitalOf(capital), SmallOf(capital)};
}

Spellings Letters(std::string_view capitals) {
  Spellings s{};
  for (const char c : capitals) s = s.With(CapitalOf(c)).With(SmallOf(c));
  return s;
}

Spellings Digit(char digit) {
  return {kDigits.substr(static_cast<std::size_t>(digit - '0'), 1)};
}

Scene Choose(std::string_view answer, std::initializer_list<Rule> rules, Scene otherwise) {
  return console::ChooseScene(answer, rules, otherwise);
}

Scene MainScreen(Game& g, char code, int colour, std::string_view headline, Commands commands) {
  return PlaceScreen(g, &code, colour, headline, commands);
}

Scene RoomScreen(Game& g, int colour, std::string_view headline, Commands commands) {
  return PlaceScreen(g, nullptr, colour, headline, commands);
}

void Mark(Game& g, std::string_view name, int row, int column, int foreground, int background) {
  auto& c = g.console;
  c.PlaceCursor(row, column);
  c.SetColour(11, 5);
  c.WriteLine(name);
  c.SetColour(foreground, background);
}

void DeathBanner(Game& g, int indent, std::string_view message) {
  const std::size_t margin = static_cast<std::size_t>(indent);
  const std::size_t inner = console::CharacterCount(message) + 4;
  BannerRow stars;
  stars.Repeat(' ', margin).Repeat('*', inner + 2);
  BannerRow spaced;
  spaced.Repeat(' ', margin).Add("*").Repeat(' ', inner).Add("*");
  BannerRow middle;
  middle.Repeat(' ', margin).Add("*  ").Add(message).Add("  *");
  auto& c = g.console;
  c.WriteLine(stars.text());
  c.WriteLine(spaced.text());
  c.WriteLine(middle.text());
  c.WriteLine(spaced.text());
  c.WriteLine(stars.text());
}

}  // namespace game

namespace game {

Scene ReturnToLocation(Game& g) {
  switch (g.LocationCode) {
    case 'A':
      return Meadow;
    case 'B':
      return Pub;
    case 'C':
      return HutOutside;
    case 'D':
      return Village;
    case 'E':
      return Gorge;
    case 'F':
      return BlackMountain;
  }
  // Only a main screen leads here, and it has set the code; the meadow is the
  // sound place to wake up should that ever fail.
  return Meadow;
}

// Written below the answer row of a use-item prompt, in the place's colour.
Scene NotHelpful(Game& g) {
  auto& c = g.console;
  c.WriteLine();
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("Denk´ doch bitte mal scharf nach...");
  c.WaitKeys(1);
  c.WriteLine();
  c.WriteLine("                     DAS WIRD DIR HIER NICHT WEITERHELFEN!");
  c.WaitKeys(1);
  return ReturnToLocation;
}

}  // namespace game
