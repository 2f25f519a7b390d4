// The game played in-process as the page's tests play it in the browser:
// the next answer and Enter at every ask, a space at every key wait. Writes
// the keys pressed and every frame shown, as JSON, for the page's tests to
// compare with the page's own frames cell by cell.
//
//   web_frames short|long [--keys-only]
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "console/cp850.hpp"
#include "console/program.hpp"
#include "console/web/page_protocol.hpp"
#include "game/engine.hpp"
#include "tests/support/long_way.hpp"
#include "tests/support/long_way_answers.hpp"

namespace {

// The name that the browser's keyboard gives a key.
std::string BrowserName(const console::Key& key) {
  if (key == console::Key::Named(console::KeyKind::kEnter)) return "Enter";
  if (key == console::Key::Char(' ')) return "Space";
  std::string utf8;
  console::AppendUtf8(utf8, key.ch);
  return utf8;
}

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

}  // namespace

int main(int argc, char* argv[]) try {
  const std::string_view way = argc > 1 ? argv[1] : "short";
  const bool keys_only = argc > 2 && std::string_view(argv[2]) == "--keys-only";
  game::testing::LongWayPlayer player(way == "long" ? game::testing::LongWayAnswers()
                                                    : game::testing::ShortWay());
  std::vector<std::string> pressed;
  player.OnEachKey([&](const console::Key& key) { pressed.push_back(BrowserName(key)); });
  std::vector<game::testing::Frame> frames;
  player.OnEachFrame([&](const console::Screen& screen, console::CursorShape cursor) {
    frames.push_back(game::testing::Frame{screen, cursor});
  });
  const int status =
      console::RunOnDevices(player, std::string(game::kModule),
                            [](console::Console& console) { game::RunGame(console); });
  if (status != console::exit_status::kNormal) {
    std::fprintf(stderr, "web_frames: the game did not end as a finished game\n");
    return 1;
  }

  std::string json = "{\"keys\":[";
  for (std::size_t i = 0; i < pressed.size(); ++i) {
    json += (i ? "," : "") + Quoted(pressed[i]);
  }
  json += "],\"frames\":[";
  for (std::size_t i = 0; i < frames.size() && !keys_only; ++i) {
    const auto& frame = frames[i];
    static constexpr char kHex[] = "0123456789abcdef";
    std::string cells;
    for (int row = 1; row <= console::kRows; ++row) {
      for (int column = 1; column <= console::kColumns; ++column) {
        for (const std::uint8_t byte :
             {frame.screen.At(row, column).ch, frame.screen.At(row, column).attr}) {
          cells += kHex[byte >> 4];
          cells += kHex[byte & 15];
        }
      }
    }
    json += (i ? ",\n" : "\n") + std::string("{\"cells\":\"") + cells +
            "\",\"row\":" + std::to_string(frame.screen.cursor.row) +
            ",\"column\":" + std::to_string(frame.screen.cursor.column) +
            ",\"cursor\":" + std::to_string(console::web::PageCursor(frame.cursor)) + "}";
  }
  json += "]}\n";
  std::fputs(json.c_str(), stdout);
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "web_frames: %s\n", error.what());
  return 1;
}
