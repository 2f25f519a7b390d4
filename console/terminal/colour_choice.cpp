#include "console/terminal/colour_choice.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace console::terminal {
namespace {

// Where the system keeps its descriptions; an empty folder in
// $TERMINFO_DIRS stands for the last.
constexpr const char* kSystemFolders[] = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};

// The header's magic numbers: numbers of 16 bits, or of 32 bits in the newer
// format (that of this system's own xterm-256color).
constexpr int kShortNumbers = 0432;
constexpr int kLongNumbers = 01036;
constexpr int kHeaderBytes = 12;
constexpr int kColoursNumber = 13;  // "colors" among the numbers

// The numbers come after at most 512 bytes of names and a few dozen flags:
// the start of a description is enough.
constexpr std::size_t kBytesRead = 4096;

int Unsigned16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8;
}

// Plain system calls rather than stdio, whose code the programs leave
// unloaded otherwise: reading with it cost them about 250 KiB of memory.
std::optional<std::string> ReadStart(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes(kBytesRead, '\0');
  std::size_t size = 0;
  while (size < bytes.size()) {
    const ssize_t n = read(fd, bytes.data() + size, bytes.size() - size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    size += static_cast<std::size_t>(n);
  }
  close(fd);
  bytes.resize(size);
  return bytes;
}

}  // namespace

ColourMode ChooseColourMode(std::string_view term, std::string_view colorterm,
                            std::optional<int> colours) {
  if (colorterm == "truecolor" || colorterm == "24bit") return ColourMode::kTrueColour;
  if (term.ends_with("-256color") || colours.value_or(0) >= 256) return ColourMode::kPalette256;
  return ColourMode::kStandard16;
}

// Header: magic, then the sizes of the names, the flags, the numbers, the
// strings and the string table, each 16 bits, least significant byte first.
// The flags take one byte each; the numbers start at an even offset.
std::optional<int> ColoursInDescription(std::string_view compiled) {
  if (compiled.size() < kHeaderBytes) return std::nullopt;
  const int magic = Unsigned16(compiled, 0);
  if (magic != kShortNumbers && magic != kLongNumbers) return std::nullopt;
  const std::size_t number_bytes = magic == kShortNumbers ? 2 : 4;
  const int name_bytes = Unsigned16(compiled, 2);
  const int flags = Unsigned16(compiled, 4);
  const int numbers = Unsigned16(compiled, 6);
  constexpr int kLargest = 0x7FFF;  // the sizes are signed, negative ones mean a broken file
  if (name_bytes > kLargest || flags > kLargest || numbers > kLargest) return std::nullopt;
  if (numbers <= kColoursNumber) return std::nullopt;
  std::size_t at = kHeaderBytes + static_cast<std::size_t>(name_bytes + flags);
  at += at % 2;
  at += kColoursNumber * number_bytes;
  if (at + number_bytes > compiled.size()) return std::nullopt;
  std::int32_t value = Unsigned16(compiled, at);
  if (number_bytes == 2) {
    value = static_cast<std::int16_t>(value);
  } else {
    value =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(value) |
                                  static_cast<std::uint32_t>(Unsigned16(compiled, at + 2)) << 16);
  }
  // Negative: absent or cancelled.
  if (value < 0) return std::nullopt;
  return value;
}

std::vector<std::string> DescriptionFolders(const char* terminfo, const char* terminfo_dirs,
                                            const char* home) {
  std::vector<std::string> folders;
  if (terminfo && *terminfo) folders.emplace_back(terminfo);
  if (home && *home) folders.push_back(std::string(home) + "/.terminfo");
  if (terminfo_dirs && *terminfo_dirs) {
    std::string_view list = terminfo_dirs;
    for (;;) {
      const std::size_t colon = list.find(':');
      const std::string_view folder = list.substr(0, colon);
      folders.emplace_back(folder.empty() ? kSystemFolders[2] : folder);
      if (colon == std::string_view::npos) break;
      list.remove_prefix(colon + 1);
    }
  }
  folders.insert(folders.end(), std::begin(kSystemFolders), std::end(kSystemFolders));
  return folders;
}

// A description lies in a folder named by the first letter of its name, or
// by that letter's code in hexadecimal on systems whose file names ignore
// case. A name with a slash would lead out of the folders: none is looked up.
std::optional<int> DescribedColours(std::string_view term,
                                    const std::vector<std::string>& folders) {
  if (term.empty() || term.find('/') != std::string_view::npos) return std::nullopt;
  constexpr std::string_view kHexDigits = "0123456789abcdef";
  const auto first = static_cast<unsigned char>(term[0]);
  const char hex[2] = {kHexDigits[first >> 4], kHexDigits[first & 0xF]};
  for (const std::string& folder : folders) {
    for (const std::string_view letter :
         {std::string_view(term.data(), 1), std::string_view(hex, 2)}) {
      const auto bytes = ReadStart(folder + '/' + std::string(letter) + '/' + std::string(term));
      if (bytes) return ColoursInDescription(*bytes);
    }
  }
  return std::nullopt;
}

}  // namespace console::terminal
