#include "console/testing/script.hpp"

#include <map>
#include <stdexcept>
#include <string>

#include "console/cp850.hpp"

namespace console::testing {
namespace {

const std::map<std::string, KeyName, std::less<>>& NamedKeys() {
  static const std::map<std::string, KeyName, std::less<>> names = {
      {"Enter", KeyName::kEnter},
      {"Esc", KeyName::kEscape},
      {"Tab", KeyName::kTab},
      {"Bksp", KeyName::kBackspace},
      {"Del", KeyName::kDelete},
      {"Ins", KeyName::kInsert},
      {"Home", KeyName::kHome},
      {"End", KeyName::kEnd},
      {"Left", KeyName::kLeft},
      {"Right", KeyName::kRight},
      {"Up", KeyName::kUp},
      {"Down", KeyName::kDown},
      {"PgUp", KeyName::kPageUp},
      {"PgDn", KeyName::kPageDown},
      {"Ctrl+Left", KeyName::kCtrlLeft},
      {"Ctrl+Right", KeyName::kCtrlRight},
      {"Ctrl+End", KeyName::kCtrlEnd},
      {"Other", KeyName::kOtherEditingKey},
      {"Break", KeyName::kBreak},
  };
  return names;
}

char32_t FirstCharacter(std::string_view text) {
  const auto decoded = DecodeUtf8(text);
  if (!decoded || decoded->length != text.size()) {
    throw std::invalid_argument("one character expected: " + std::string(text));
  }
  return decoded->ch;
}

ScriptItem NamedItem(std::string_view name) {
  if (name == "Wait") return {Key{}, true};
  if (const auto it = NamedKeys().find(name); it != NamedKeys().end()) {
    return {Key::Named(it->second)};
  }
  if (name.size() >= 2 && name[0] == 'F') {
    const int number = std::stoi(std::string(name.substr(1)));
    if (number >= 1 && number <= 12) return {Key::Function(number)};
  }
  if (name.starts_with("Ctrl+") && name.size() == 6) {
    const char c = name[5];
    if ((c >= 'A' && c <= 'Z') || (c >= '@' && c <= '_')) return {Key::Ctrl(c)};
  }
  if (name.starts_with("Alt+")) return {Key{KeyName::kAlt, FirstCharacter(name.substr(4))}};
  throw std::invalid_argument("unknown key in script: {" + std::string(name) + "}");
}

}  // namespace

std::vector<ScriptItem> ParseScript(std::string_view script) {
  std::vector<ScriptItem> items;
  while (!script.empty()) {
    if (script.starts_with("{{")) {
      items.push_back({Key::Char('{')});
      script.remove_prefix(2);
    } else if (script.front() == '{') {
      const std::size_t close = script.find('}');
      if (close == std::string_view::npos) throw std::invalid_argument("unclosed { in script");
      items.push_back(NamedItem(script.substr(1, close - 1)));
      script.remove_prefix(close + 1);
    } else if (script.front() == '\n') {
      items.push_back({Key::Named(KeyName::kEnter)});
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

}  // namespace console::testing
