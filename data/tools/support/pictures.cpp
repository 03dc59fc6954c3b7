// 256-colour PCX pictures and ndv's PIC form of them.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "data/tools/support/datatool.h"

namespace datatool {
namespace {

constexpr int kMaxRun = 63;
constexpr uint8_t kRunMark = 0xC0;
constexpr uint8_t kPaletteMark = 12;

// A count of zero writes nothing. A single byte below 192 is written bare; anything else is 192 +
// count, then the byte. For example, 5 three times gives C3 05, and 200 once gives C1 C8.
void put_run(std::string& out, uint8_t value, int count) {
  if (count == 0) return;
  if (count > 1 || value >= kRunMark) out.push_back(char(kRunMark + count));
  out.push_back(char(value));
}

}  // namespace

std::string pcx_encode_row(std::span<const uint8_t> row) {
  std::string out;
  if (row.empty()) return out;
  uint8_t value = row[0];
  int count = 1;
  for (size_t i = 1; i < row.size(); ++i) {
    // Runs stop at 63 because 192 + 63 is 255, the largest marker. A row of 100 zeros becomes FF
    // 00 E5 00.
    if (row[i] == value && count < kMaxRun) {
      ++count;
    } else {
      put_run(out, value, count);
      value = row[i];
      count = 1;
    }
  }
  put_run(out, value, count);
  return out;
}

std::string pcx_bytes(const Picture& picture) {
  const int w = picture.width, h = picture.height;
  if (w < 1 || h < 1 || w > 0xFFFF || h > 0xFFFF || picture.pixels.size() != size_t(w) * size_t(h) ||
      picture.palette.size() != 768)
    return {};
  // Rounds the width up to even, e.g. 5 becomes 6.
  const uint16_t bytes_per_line = uint16_t((w + 1) & ~1);
  Bytes out;
  out.u8(10).u8(5).u8(1).u8(8);                   // manufacturer, version 5, RLE, 8 bits
  out.u16(0).u16(0).u16(uint16_t(w - 1)).u16(uint16_t(h - 1));  // Xmin, Ymin, Xmax, Ymax
  out.u16(uint16_t(w)).u16(uint16_t(h));          // resolution fields
  out.zeros(48);                                  // the 16-colour map, unused
  out.u8(0).u8(1).u16(bytes_per_line).u16(1);     // reserved, planes, bytes per line, colour
  out.u16(uint16_t(w)).u16(uint16_t(h));          // screen size
  // The fields so far take 74 bytes; 54 zeros complete the 128-byte header.
  out.zeros(128 - out.size());
  // The row is zeroed once and only its first w bytes are overwritten, so the padding byte stays
  // index 0 in every row.
  std::vector<uint8_t> row(bytes_per_line, 0);
  for (int y = 0; y < h; ++y) {
    std::copy_n(picture.pixels.begin() + ptrdiff_t(y) * w, w, row.begin());
    out.raw(pcx_encode_row(row));
  }
  // The 768 palette bytes follow the marker 12 after the last row.
  out.u8(kPaletteMark).raw(std::span<const uint8_t>(picture.palette));
  return out.str();
}

std::string pic_bytes(const Picture& picture) {
  std::string pcx = pcx_bytes(picture);
  if (pcx.empty()) return {};
  return std::string(kPicPrefix, sizeof kPicPrefix) + pcx;
}

std::optional<PictureSize> game_picture(const std::filesystem::path& sources, std::string_view name) {
  // The name is cut at its first dot and lower-cased, so "VALE.PCX" looks up vale.txt. Any
  // character other than a letter, digit or underscore gives nothing, so the name cannot reach
  // outside the folder.
  std::string base(name.substr(0, name.find('.')));
  if (base.empty()) return std::nullopt;
  for (char& c : base) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return std::nullopt;
    c = char(std::tolower(static_cast<unsigned char>(c)));
  }
  std::ifstream in(sources / (base + ".txt"));
  std::string line;
  // The first line whose first word is "size" decides, and later lines are not read. If that line
  // lacks two numbers, the result is nothing. A missing source reads no lines and gives nothing.
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string word;
    PictureSize size;
    if (words >> word && word == "size")
      return words >> size.width >> size.height ? std::optional<PictureSize>(size) : std::nullopt;
  }
  return std::nullopt;
}

}  // namespace datatool
