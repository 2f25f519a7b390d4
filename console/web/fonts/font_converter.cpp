// Builds the page's screen font: the 256 glyphs of code page 850, 8 x 16
// pixels each, one byte per pixel row with the leftmost pixel in the top bit
// (4,096 bytes). Each glyph comes from the VGA console font when that font has
// the glyph's Unicode character, else from the fallback font, which is in the
// IBM 850 encoding; byte 0x00 stays blank.
//
//   font_converter VGA.psf FALLBACK.pcf OUT.font
//
// Both inputs are uncompressed: the build unpacks them first.
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "console/cp850.hpp"

namespace {

constexpr int kHeight = 16;
using Glyph = std::array<std::uint8_t, kHeight>;
using Bytes = std::vector<std::uint8_t>;

// Two beamed eighth notes: neither font has them, so they are drawn here.
constexpr int kBeamedNotes = 0x0E;
constexpr Glyph kBeamedNotesGlyph = {0x00, 0x00, 0x7F, 0x63, 0x7F, 0x63, 0x63, 0x63,
                                     0x63, 0x67, 0xE7, 0xE6, 0xC0, 0x00, 0x00, 0x00};

// Only a failed open throws here. An empty file comes back as no bytes, which both font readers
// then refuse.
Bytes ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(std::string("cannot read ") + path);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A little- or big-endian reader over a file, with bounds checks.
struct Reader {
  // The bytes are referred to, not copied, so they must outlive the reader. Copies of a reader
  // share them but move on separately.
  const Bytes& data;
  std::size_t at = 0;
  bool big_endian = false;

  // Takes 1 to 4 bytes and moves on only after the bounds check. The bytes 01 02 give 0x0201 in
  // little-endian order, since the loop starts from the last byte, and 0x0102 in big-endian order.
  std::uint32_t Unsigned(int size) {
    if (at + static_cast<std::size_t>(size) > data.size())
      throw std::runtime_error("font cut short");
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
      const std::uint32_t byte = data[at + static_cast<std::size_t>(big_endian ? i : size - 1 - i)];
      value = value << 8 | byte;
    }
    at += static_cast<std::size_t>(size);
    return value;
  }
  std::int32_t Int32() { return static_cast<std::int32_t>(Unsigned(4)); }
  // The cast restores the sign: FFFF reads as -1, which the metrics need for pixels left of the
  // origin.
  std::int16_t Int16() { return static_cast<std::int16_t>(Unsigned(2)); }
};

// PSF version 1 with its Unicode table: Unicode character -> glyph.
std::map<char32_t, Glyph> ReadPsf1(const Bytes& psf) {
  if (psf.size() < 4 || psf[0] != 0x36 || psf[1] != 0x04)
    throw std::runtime_error("not a PSF1 font");
  const int mode = psf[2];
  const int height = psf[3];
  if (height != kHeight) throw std::runtime_error("the console font is not 16 pixels high");
  if ((mode & 0x06) == 0) throw std::runtime_error("the console font has no Unicode table");
  const std::size_t count = (mode & 0x01) ? 512 : 256;
  // The Unicode table follows the four header bytes and all the bitmaps: with 256 glyphs it starts
  // at 4 + 256 * 16 = 4100. PSF1 stores it in little-endian order, the reader's default.
  Reader table{psf, 4 + count * kHeight};
  std::map<char32_t, Glyph> glyphs;
  for (std::size_t index = 0; index < count; ++index) {
    Glyph glyph{};
    for (int row = 0; row < kHeight; ++row) glyph[row] = psf[4 + index * kHeight + row];
    bool in_sequence = false;  // sequences of combining characters are not ours
    // The table has one list for each glyph, ended by FFFF, so each list must be read to its end,
    // even the part that is skipped, or the next glyph would get the wrong characters. Once FFFE
    // has come, the rest of the list is sequences. When two glyphs claim a character, emplace
    // keeps the first.
    for (;;) {
      const auto code = table.Unsigned(2);
      if (code == 0xFFFF) break;
      if (code == 0xFFFE) in_sequence = true;
      if (!in_sequence) glyphs.emplace(code, glyph);
    }
  }
  return glyphs;
}

// PCF: encoding -> glyph, drawn into the 16 rows at the font's baseline.
std::map<char32_t, Glyph> ReadPcf(const Bytes& pcf) {
  constexpr std::uint32_t kAccelerators = 1 << 1, kMetrics = 1 << 2, kBitmaps = 1 << 3,
                          kEncodings = 1 << 5, kBdfAccelerators = 1 << 8;
  Reader header{pcf};
  if (header.Unsigned(4) != 0x70636601) throw std::runtime_error("not a PCF font");
  std::map<std::uint32_t, std::size_t> tables;  // type -> offset
  const auto table_count = header.Int32();
  for (int i = 0; i < table_count; ++i) {
    const auto type = header.Unsigned(4);
    header.Unsigned(4);  // format, repeated at the table itself
    header.Unsigned(4);  // size
    tables[type] = header.Unsigned(4);
  }
  // Each table starts with its own format word, which is little-endian whatever follows; only
  // after it has been read may the byte order be switched. The offsets count from the start of the
  // file.
  const auto open = [&](std::uint32_t type) {
    if (!tables.count(type)) throw std::runtime_error("PCF table missing");
    Reader r{pcf, tables[type]};
    const auto format = r.Unsigned(4);
    r.big_endian = (format & 0x04) != 0;
    return std::pair{r, format};
  };

  Reader acc = open(tables.count(kBdfAccelerators) ? kBdfAccelerators : kAccelerators).first;
  acc.at += 8;  // flags and padding
  // The rows from the top of the cell down to the baseline; each glyph is placed by its own ascent
  // against this.
  const int font_ascent = acc.Int32();

  struct Metrics {
    int left, right, ascent;
  };
  std::vector<Metrics> metrics;
  auto [met, met_format] = open(kMetrics);
  // Compressed metrics are five single bytes with 0x80 added, so 0x88 means 8; the others are six
  // 16-bit numbers. The fields not needed here must still be read to reach the next entry.
  const bool compressed = (met_format & 0x100) != 0;
  const int metric_count = compressed ? met.Int16() : met.Int32();
  for (int i = 0; i < metric_count; ++i) {
    if (compressed) {
      const int left = static_cast<int>(met.Unsigned(1)) - 0x80;
      const int right = static_cast<int>(met.Unsigned(1)) - 0x80;
      met.Unsigned(1);  // width
      const int ascent = static_cast<int>(met.Unsigned(1)) - 0x80;
      met.Unsigned(1);  // descent
      metrics.push_back({left, right, ascent});
    } else {
      const int left = met.Int16(), right = met.Int16();
      met.Int16();
      const int ascent = met.Int16();
      met.Int16();
      met.Int16();
      metrics.push_back({left, right, ascent});
    }
  }

  auto [bmp, bmp_format] = open(kBitmaps);
  const int glyph_count = bmp.Int32();
  std::vector<std::size_t> offsets;
  for (int i = 0; i < glyph_count; ++i) offsets.push_back(static_cast<std::size_t>(bmp.Int32()));
  bmp.at += 16;  // the bitmap sizes for each padding
  // The offsets just read count from this point, behind the offset list and the four sizes.
  const std::size_t bitmap_start = bmp.at;
  const int pad = 1 << (bmp_format & 0x03);
  const bool msb_first = (bmp_format & 0x08) != 0;
  if (((bmp_format >> 4) & 0x03) != 0 && !msb_first) {
    throw std::runtime_error("PCF scan units wider than a byte are not read here");
  }

  Reader enc = open(kEncodings).first;
  // The low byte's range comes before the high byte's. Separate declarators are evaluated from
  // left to right, so the four reads keep the file's order.
  const int min2 = enc.Int16(), max2 = enc.Int16(), min1 = enc.Int16(), max1 = enc.Int16();
  enc.Int16();  // default character
  std::map<char32_t, Glyph> glyphs;
  for (int byte1 = min1; byte1 <= max1; ++byte1) {
    for (int byte2 = min2; byte2 <= max2; ++byte2) {
      // Read before any skip, so that the reader stays in step with the two loops. FFFF marks a
      // code without a glyph.
      const auto index = static_cast<std::uint16_t>(enc.Int16());
      if (index == 0xFFFF || index >= metrics.size() || index >= offsets.size()) continue;
      const Metrics& m = metrics[index];
      const int width = m.right - m.left;
      // Rows are padded to whole units of 1, 2, 4 or 8 bytes: a glyph 9 pixels wide needs 2 bytes,
      // and with a pad of 4 its rows lie 4 bytes apart.
      const int stride = ((width + 7) / 8 + pad - 1) / pad * pad;
      Glyph glyph{};
      for (int y = 0; y < kHeight; ++y) {
        // Lines the glyph up on the font's baseline: with a font ascent of 12 and a glyph ascent
        // of 9, the glyph's first row lands on row 3, and rows 0 to 2 stay blank.
        const int source_row = y - (font_ascent - m.ascent);
        if (source_row < 0) continue;
        for (int x = 0; x < width; ++x) {
          const std::size_t at =
              bitmap_start + offsets[index] + static_cast<std::size_t>(source_row * stride + x / 8);
          if (at >= pcf.size()) continue;
          const int bit = msb_first ? 7 - x % 8 : x % 8;
          // The left bearing shifts the pixel within the cell: with a bearing of 1, the first
          // pixel goes to column 1, bit 0x40. Pixels outside the eight columns are dropped.
          const int column = x + m.left;
          if ((pcf[at] >> bit & 1) && column >= 0 && column < 8) glyph[y] |= 0x80 >> column;
        }
      }
      // For a single-byte encoding the high byte is 0, so the key is the plain byte value by which
      // main looks a glyph up.
      glyphs.emplace(static_cast<char32_t>(byte1 << 8 | byte2), glyph);
    }
  }
  return glyphs;
}

}  // namespace

// Builds the whole font in memory before the output is opened, so an unreadable input or a missing
// glyph leaves an existing output file untouched. Returns 2 for wrong arguments and 1 for a
// failure.
int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: font_converter VGA.psf FALLBACK.pcf OUT.font\n");
    return 2;
  }
  try {
    const auto vga = ReadPsf1(ReadFile(argv[1]));
    const auto fallback = ReadPcf(ReadFile(argv[2]));
    Bytes out;
    std::string from_fallback;
    for (int byte = 0; byte < 256; ++byte) {
      Glyph glyph{};
      if (byte != 0) {
        const auto ch = console::Cp850ToUnicode(static_cast<std::uint8_t>(byte));
        // Tested before either font is searched, so the drawn notes are used even if a font has
        // them.
        if (byte == kBeamedNotes) {
          glyph = kBeamedNotesGlyph;
          from_fallback += " 0E (drawn)";
        } else if (const auto found = vga.find(ch); found != vga.end()) {
          // The two maps have different keys: the VGA font is searched by Unicode character, the
          // fallback by the code page byte itself.
          glyph = found->second;
        } else if (const auto other = fallback.find(static_cast<char32_t>(byte));
                   other != fallback.end()) {
          glyph = other->second;
          char name[8];
          std::snprintf(name, sizeof name, " %02X", byte);
          from_fallback += name;
        } else {
          throw std::runtime_error("no font has the glyph of byte " + std::to_string(byte));
        }
      }
      // Byte 0 adds its 16 blank rows too, which keeps each glyph at 16 times its byte: 0x41
      // starts at 1040.
      out.insert(out.end(), glyph.begin(), glyph.end());
    }
    std::ofstream file(argv[3], std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // A failed open is caught here as well, since the stream then stays in its failed state.
    if (!file) throw std::runtime_error(std::string("cannot write ") + argv[3]);
    std::printf("screen font: glyphs not from the VGA font:%s\n", from_fallback.c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "font_converter: %s\n", error.what());
    return 1;
  }
  return 0;
}
