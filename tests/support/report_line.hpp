#pragma once
// The launcher's fatal-error line: "<message> in line 290 of module BRIMHOLT
// at address XXXX:XXXX", with four upper-case hexadecimal digits each side.

#include <string>
#include <string_view>

namespace launcher::testing {

// Where the report line for `message` starts in `text`, or npos.
inline std::size_t FindReportLine(std::string_view text, std::string_view message) {
  const std::string head = std::string(message) + " in line 290 of module BRIMHOLT at address ";
  const auto is_hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
  for (std::size_t at = text.find(head); at != std::string_view::npos;
       at = text.find(head, at + 1)) {
    const std::string_view address = text.substr(at + head.size(), 9);
    bool ok = address.size() == 9 && address[4] == ':';
    for (std::size_t i = 0; ok && i < 9; ++i) ok = i == 4 || is_hex(address[i]);
    if (ok) return at;
  }
  return std::string_view::npos;
}

}  // namespace launcher::testing
