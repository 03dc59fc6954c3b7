// sightlines: writes "linedist.arr", the relative lengths of the view's 46
// sight lines, from the table of their step bits (ndv/world/sight_line_bits.h,
// read as text: the 230 hexadecimal bytes of kSightLineBits in order).
//
//   sightlines sight_line_bits.h linedist.arr
//
// A line that makes b side steps in its 40 steps runs 40 cells along its main
// axis and b across, so its cells lie sqrt(1 + (b/40)^2) times as far out as
// the main axis alone; its value is the inverse, so that every line ends at the
// same distance and the seen area is round: 1.0 for the straight line, 0.7071
// for the diagonal. One value a line, in the C locale, CR LF line ends.
// Exit code 0 on success, 1 when the table is not 46 lines of 5 bytes, 2 on a
// usage or output error.
#include <bit>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "data/tools/support/datatool.h"

namespace {

constexpr int kLines = 46;
constexpr int kBytesPerLine = 5;

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  datatool::Diagnostics diag("sightlines");
  if (argc != 3) return diag.usage("sightlines sight_line_bits.h linedist.arr");
  std::optional<datatool::Source> src = datatool::read_source(argv[1], diag);
  if (!src) return diag.exit_code();

  // The bytes of the table: every 0xNN after the line naming kSightLineBits, up
  // to the "};" that closes it.
  std::vector<int> bytes;
  bool in_table = false, closed = false;
  for (const datatool::Line& line : src->lines) {
    if (!in_table) {
      in_table = line.text.find("kSightLineBits[") != std::string::npos;
      continue;
    }
    if (datatool::trim(line.text).substr(0, 2) == "};") {
      closed = true;
      break;
    }
    const std::string& t = line.text;
    for (size_t i = 0; i + 3 < t.size() + 1; ++i) {
      if (t[i] != '0' || i + 1 >= t.size() || (t[i + 1] != 'x' && t[i + 1] != 'X')) continue;
      const int hi = i + 2 < t.size() ? hex_digit(t[i + 2]) : -1;
      const int lo = i + 3 < t.size() ? hex_digit(t[i + 3]) : -1;
      if (hi < 0 || lo < 0 || (i + 4 < t.size() && hex_digit(t[i + 4]) >= 0)) {
        diag.error(src->name, line.number, "a step byte is 0x and two hexadecimal digits");
        continue;
      }
      bytes.push_back(hi * 16 + lo);
      i += 3;
    }
  }
  if (!in_table || !closed) diag.error(src->name, 0, "no table kSightLineBits[...] = { ... };");
  else if (bytes.size() != size_t(kLines * kBytesPerLine))
    diag.error(src->name, 0, "the table holds " + std::to_string(bytes.size()) + " bytes, not " +
                                 std::to_string(kLines * kBytesPerLine));
  if (!diag.ok()) return diag.report();

  std::string out;
  for (int line = 0; line < kLines; ++line) {
    int side_steps = 0;
    for (int b = 0; b < kBytesPerLine; ++b)
      side_steps += std::popcount(unsigned(bytes[size_t(line * kBytesPerLine + b)]));
    const double across = side_steps / 40.0;
    char text[32];
    std::snprintf(text, sizeof text, "%.6f\r\n", 1.0 / std::sqrt(1.0 + across * across));
    out += text;
  }
  return datatool::write_output(argv[2], out, diag) ? 0 : diag.exit_code();
}
