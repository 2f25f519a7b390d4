#include "console/terminal/small_window.hpp"

#include <optional>
#include <string_view>
#include <vector>

#include "console/utf8.hpp"

namespace console::terminal {
namespace {

int Width(std::string_view text) {
  return static_cast<int>(CharacterCount(text));
}

// The bytes of the first `characters` characters of a UTF-8 text.
std::size_t BytesOf(std::string_view text, int characters) {
  std::size_t at = 0;
  for (int n = 0; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && n++ == characters) break;
  }
  return at;
}

std::string Position(int row, int column) {
  return "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
}

// The wordings of the notice, the fullest first.
std::vector<std::string> Wordings(WindowSize size) {
  const std::string minimum = std::to_string(kColumns) + " x " + std::to_string(kRows);
  const std::string now =
      "(jetzt " + std::to_string(size.columns) + " x " + std::to_string(size.rows) + ")";
  return {
      "Bitte das Terminal auf mindestens " + minimum + " Zeichen vergrößern " + now + ".",
      "Mindestens " + minimum + " Zeichen " + now + ".",
      "Mindestens " + minimum + ".",
      minimum + "!",
      std::to_string(kColumns) + "x" + std::to_string(kRows),
  };
}

// The words of `text` on lines of the window's width, a word too long for a
// line split over as many as it needs; the last row takes one character
// less, so that nothing is written into its last column. Nothing when the
// lines would be more than the rows.
std::optional<std::vector<std::string>> Lines(std::string_view text, WindowSize size) {
  std::vector<std::string> lines;
  std::string line;
  const auto room = [&] {
    return static_cast<int>(lines.size()) == size.rows - 1 ? size.columns - 1 : size.columns;
  };
  const auto full = [&] {
    lines.push_back(line);
    line.clear();
    return static_cast<int>(lines.size()) >= size.rows;
  };
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    std::string_view word = text.substr(0, blank);
    text = blank == std::string_view::npos ? std::string_view{} : text.substr(blank + 1);
    for (;;) {
      if (line.empty()) {
        if (Width(word) <= room()) {
          line = word;
          break;
        }
        if (room() <= 0) return std::nullopt;
        const std::size_t cut = BytesOf(word, room());
        line = word.substr(0, cut);
        word.remove_prefix(cut);
        if (full()) return std::nullopt;
      } else if (Width(line) + 1 + Width(word) <= room()) {
        line += ' ';
        line += word;
        break;
      } else if (full()) {
        return std::nullopt;
      }
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

std::string SmallWindowNotice(WindowSize size) {
  std::string bytes = "\x1b[0m\x1b[?25l\x1b[H\x1b[2J";
  for (const std::string& wording : Wordings(size)) {
    const auto lines = Lines(wording, size);
    if (!lines) continue;
    const int count = static_cast<int>(lines->size());
    const int top = (size.rows - count) / 2 + 1;
    for (int i = 0; i < count; ++i) {
      const std::string& line = (*lines)[i];
      bytes += Position(top + i, (size.columns - Width(line)) / 2 + 1) + line;
    }
    break;
  }
  return bytes;
}

std::string SmallWindowLastScreen(const Screen& screen, WindowSize size) {
  int last = kRows;
  while (last > 0 && screen.VisibleRowText(last).empty()) --last;
  std::string bytes = "\x1b[0m\x1b[H\x1b[2J";
  for (int row = 1; row <= last; ++row) {
    const std::string text = screen.VisibleRowText(row);
    bytes.append(text, 0, BytesOf(text, size.columns));
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace console::terminal
