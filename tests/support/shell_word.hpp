#pragma once
// A word for the shell, for the tests that start the built programs through
// `sh`: in single quotes, with the quotes inside it escaped.

#include <string>
#include <string_view>

namespace support {

inline std::string ShellWord(std::string_view text) {
  std::string word = "'";
  for (const char c : text) {
    if (c == '\'') {
      word += "'\\''";
    } else {
      word += c;
    }
  }
  return word + "'";
}

}  // namespace support
