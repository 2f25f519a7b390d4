// The game played in-process as the page's tests play it in the browser:
// the next answer and Enter at every ask, a space at every key wait. Writes
// the keys pressed and every frame shown, as JSON, for the page's tests to
// compare with the page's own frames cell by cell.
//
//   web_frames short|long [--keys-only]
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "console/cp850.hpp"
#include "game/engine.hpp"
#include "long_way.hpp"
#include "long_way_answers.hpp"

namespace {

using console::Key;
using console::KeyName;
using console::ReadKind;

// Types answers and spaces, and remembers every key by the name that the
// browser's keyboard gives it.
class AnsweringPlayer final : public console::Keyboard {
 public:
  explicit AnsweringPlayer(std::vector<std::string> answers) : answers_(std::move(answers)) {}

  Key ReadKey() override {
    if (next_ == typed_.size()) {
      typed_.clear();
      next_ = 0;
      if (next_read_ == ReadKind::kAskStart && answered_ < answers_.size()) {
        const std::string& answer = answers_[answered_++];
        for (std::size_t at = 0; at < answer.size();) {
          const auto decoded = console::DecodeUtf8(std::string_view(answer).substr(at));
          typed_.push_back({Key::Char(decoded->ch), answer.substr(at, decoded->length)});
          at += decoded->length;
        }
        typed_.push_back({Key::Named(KeyName::kEnter), "Enter"});
      } else if (next_read_ == ReadKind::kAskStart) {
        throw console::ProgramExit{console::ExitReason::kEndOfInput, 1};
      } else {
        typed_.push_back({Key::Char(' '), "Space"});
      }
    }
    pressed_.push_back(typed_[next_].browser_name);
    return typed_[next_++].key;
  }
  void DiscardTypeAhead() override { typed_.clear(), next_ = 0; }
  bool IsTerminal() const override { return true; }
  void Expect(ReadKind kind) override { next_read_ = kind; }

  const std::vector<std::string>& pressed() const { return pressed_; }

 private:
  struct Typed {
    Key key;
    std::string browser_name;
  };
  std::vector<std::string> answers_;
  std::size_t answered_ = 0;
  std::vector<Typed> typed_;
  std::size_t next_ = 0;
  ReadKind next_read_ = ReadKind::kKeyWait;
  std::vector<std::string> pressed_;
};

class FrameRecorder final : public console::Display {
 public:
  void Show(const console::Screen& screen, console::CursorShape cursor) override {
    frames.push_back({screen, cursor});
  }
  void Beep() override {}
  bool IsTerminal() const override { return true; }
  std::vector<game::testing::Frame> frames;
};

// The page's names of the cursor shapes; the program's end shows the
// player's cursor, an underline.
int PageCursor(console::CursorShape shape) {
  switch (shape) {
    case console::CursorShape::kHidden:
      return 0;
    case console::CursorShape::kBlock:
      return 2;
    default:
      return 1;
  }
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

int main(int argc, char* argv[]) {
  const std::string_view way = argc > 1 ? argv[1] : "short";
  const bool keys_only = argc > 2 && std::string_view(argv[2]) == "--keys-only";
  AnsweringPlayer player(way == "long" ? game::testing::LongWayAnswers()
                                       : game::testing::ShortWay());
  FrameRecorder display;
  console::Console console(player, display, "BRIMHOL");
  int status = -1;
  try {
    game::RunGame(console);
  } catch (const console::ProgramExit& end) {
    status = end.status;
  }
  if (status != 0) {
    std::fprintf(stderr, "web_frames: the game did not end as a finished game\n");
    return 1;
  }

  std::string json = "{\"keys\":[";
  for (std::size_t i = 0; i < player.pressed().size(); ++i) {
    json += (i ? "," : "") + Quoted(player.pressed()[i]);
  }
  json += "],\"frames\":[";
  for (std::size_t i = 0; i < display.frames.size() && !keys_only; ++i) {
    const auto& frame = display.frames[i];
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
            ",\"cursor\":" + std::to_string(PageCursor(frame.cursor)) + "}";
  }
  json += "]}\n";
  std::fputs(json.c_str(), stdout);
  return 0;
}
