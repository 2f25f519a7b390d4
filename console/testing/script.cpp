/*
 * Turns a test's script text into key items and turns keys back into script text. The parser
 * consumes the text from the front, one item per step, and hands whatever stands between braces to
 * a lookup that throws on a name it doesn't know. Both directions share one name table, so the
 * named keys are spelled the same way in scripts and in messages.
 */
#include "console/testing/script.hpp"

#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>

#include "console/utf8.hpp"

namespace console::testing {
namespace {

// std::less<> lets find take a string_view without building a string first.
const std::map<std::string, KeyKind, std::less<>>& NamedKeys() {
  static const std::map<std::string, KeyKind, std::less<>> names = {
      {"Enter", KeyKind::kEnter},
      {"Esc", KeyKind::kEscape},
      {"Tab", KeyKind::kTab},
      {"Bksp", KeyKind::kBackspace},
      {"Del", KeyKind::kDelete},
      {"Ins", KeyKind::kInsert},
      {"Home", KeyKind::kHome},
      {"End", KeyKind::kEnd},
      {"Left", KeyKind::kLeft},
      {"Right", KeyKind::kRight},
      {"Up", KeyKind::kUp},
      {"Down", KeyKind::kDown},
      {"PgUp", KeyKind::kPageUp},
      {"PgDn", KeyKind::kPageDown},
      {"Ctrl+Left", KeyKind::kCtrlLeft},
      {"Ctrl+Right", KeyKind::kCtrlRight},
      {"Ctrl+End", KeyKind::kCtrlEnd},
      {"Other", KeyKind::kOtherEditingKey},
      {"Break", KeyKind::kBreak},
  };
  return names;
}

// The view points into the static table, so it stays valid after the return.
std::string_view NameOf(KeyKind kind) {
  for (const auto& [text, named] : NamedKeys()) {
    if (named == kind) return text;
  }
  return "?";
}

std::string CodePoint(char32_t ch) {
  // "U+", at most eight hex digits and the terminator need 11 bytes. Short values are padded: 7
  // gives U+0007.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(ch));
  return buffer;
}

char32_t FirstCharacter(std::string_view text) {
  const auto decoded = DecodeUtf8(text);
  // The length is in bytes, so "ß" passes with 2 of 2, while "ab" decodes 1 of 2 and throws.
  if (!decoded || decoded->length != text.size()) {
    throw std::invalid_argument("one character expected: " + std::string(text));
  }
  return decoded->ch;
}

ScriptItem NamedItem(std::string_view name) {
  // A mark, not a key: its Key is only a filler.
  if (name == "Wait") return {Key{}, true};
  if (const auto it = NamedKeys().find(name); it != NamedKeys().end()) {
    return {Key::Named(it->second)};
  }
  if (name.size() >= 2 && name[0] == 'F') {
    const int number = std::stoi(std::string(name.substr(1)));
    // F0 and F13 fall through to the throw at the end.
    if (number >= 1 && number <= 12) return {Key::Function(number)};
  }
  if (name.starts_with("Ctrl+") && name.size() == 6) {
    const char c = name[5];
    if ((c >= 'A' && c <= 'Z') || (c >= '@' && c <= '_')) return {Key::Ctrl(c)};
  }
  if (name.starts_with("Alt+")) return {Key{KeyKind::kAlt, FirstCharacter(name.substr(4))}};
  throw std::invalid_argument("unknown key in script: {" + std::string(name) + "}");
}

}  // namespace

std::vector<ScriptItem> ParseScript(std::string_view script) {
  std::vector<ScriptItem> items;
  while (!script.empty()) {
    // Must come before the single brace, or "{{" would be read as the start of a name.
    if (script.starts_with("{{")) {
      items.push_back({Key::Char('{')});
      script.remove_prefix(2);
    } else if (script.front() == '{') {
      const std::size_t close = script.find('}');
      if (close == std::string_view::npos) throw std::invalid_argument("unclosed { in script");
      // For "{Up}x" close is 3: the name is the 2 characters from 1, and 4 are removed.
      items.push_back(NamedItem(script.substr(1, close - 1)));
      script.remove_prefix(close + 1);
    } else if (script.front() == '\n') {
      items.push_back({Key::Named(KeyKind::kEnter)});
      script.remove_prefix(1);
    } else {
      const auto decoded = DecodeUtf8(script);
      if (!decoded) throw std::invalid_argument("script is not UTF-8");
      items.push_back({Key::Char(decoded->ch)});
      script.remove_prefix(decoded->length);
    }
  }
  return items;
}

std::string WriteScript(std::span<const Key> keys) {
  std::string out;
  for (const Key& key : keys) {
    switch (key.kind) {
      case KeyKind::kCharacter:
        if (key.ch >= 0x20 && key.ch != 0x7F && key.ch != 0xFFFD && key.ch != '{') {
          AppendUtf8(out, key.ch);
        } else {
          out += key.ch == '{' ? "{{" : "{" + CodePoint(key.ch) + "}";
        }
        break;
      case KeyKind::kControl:
        // Control codes lie 0x40 below their letter: 3 is written as {Ctrl+C}.
        out += "{Ctrl+" + std::string(1, static_cast<char>(key.ch + 0x40)) + "}";
        break;
      case KeyKind::kFunction:
        out += "{F" + std::to_string(key.ch) + "}";
        break;
      case KeyKind::kAlt:
        out += "{Alt+" + CodePoint(key.ch) + "}";
        break;
      // The keys of the name table; a kind that it lacks comes out as {?}.
      default:
        out += "{" + std::string(NameOf(key.kind)) + "}";
        break;
    }
  }
  return out;
}

}  // namespace console::testing
