// fontc: compiles the readable screen font source (data/font/cp437.txt) into the
// game's font file NDV.FNT and into the C++ table of the virtual PC's text font.
//
//   fontc SOURCE.txt NDV.FNT screen_font.cpp
//
// NDV.FNT: 256 glyphs of 80 bytes, glyph c at offset 80 * c, 10 rows of 8 bytes
// left to right, a byte 1 where there is ink and 0 where there is none.
// The C++ file defines pc::screen_font_glyph: ten bytes per glyph, bit 7 the
// leftmost pixel. Exit code 0 on success, 1 when the source has errors (each
// reported as "file:line: message"), 2 on a usage or output error. Nothing is
// written unless the whole source is sound.
//
// This tool must not link the platform library: the library is built from its output.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "data/tools/support/datatool.h"

namespace {

constexpr int kGlyphCount = 256;
constexpr int kGlyphWidth_px = 8;
constexpr int kGlyphHeight_px = 10;
// One byte per pixel: 256 glyphs × 8 × 10 = 20480 bytes, the exact size font_file_bytes reserves
// and fills.
constexpr size_t kFontFileBytes = size_t{kGlyphCount} * kGlyphWidth_px * kGlyphHeight_px;

using GlyphRows = std::array<std::string, kGlyphHeight_px>;

struct Glyph {
  // Line numbers start at 1, so 0 is free to mark an undefined code; begin_glyph uses it to spot
  // duplicates and check_all_defined to list gaps.
  int header_line = 0;  // 0: not defined
  int row_count = 0;
  GlyphRows rows;
};

// The 8-byte buffer fits "0x", two digits and the terminating zero for every code 0..255;
// hex_code(65) gives "0x41".
std::string hex_code(int code) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02x", code);
  return text;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "char" must end the line or be followed by a blank, so a line such as "chars" is not a header
// and goes to add_row as a row.
bool is_header(std::string_view line) {
  return line.substr(0, 4) == "char" && (line.size() == 4 || line[4] == ' ' || line[4] == '\t');
}

// "char 0xHH" with an optional note after whitespace; the code, or nothing.
std::optional<int> parse_header(std::string_view line) {
  // For "char 0x41 A", rest is "0x41 A": high 4, low 1, result 65. Exactly two digits keep the
  // code within 0..255, the range of glyphs_.
  std::string_view rest = datatool::trim(line.substr(4));
  if (rest.size() < 4 || rest[0] != '0' || (rest[1] != 'x' && rest[1] != 'X')) return std::nullopt;
  int high = hex_digit(rest[2]);
  int low = hex_digit(rest[3]);
  if (high < 0 || low < 0) return std::nullopt;
  // Refuses a third digit ("0x411") or a note not set off by whitespace.
  if (rest.size() > 4 && rest[4] != ' ' && rest[4] != '\t') return std::nullopt;
  return high * 16 + low;
}

class FontSource {
 public:
  FontSource(const datatool::Source& source, datatool::Diagnostics& diag) : name_(source.name), diag_(diag) {
    for (const datatool::Line& raw : source.lines) {
      std::string_view line = datatool::trim(raw.text);
      if (line.empty() || line[0] == ';') continue;
      if (is_header(line)) {
        begin_glyph(raw.number, line);
      } else {
        add_row(raw.number, line);
      }
    }
    finish_glyph();
    if (diag_.ok()) check_all_defined(std::max(int(source.lines.size()), 1));
  }

  // Callers use this only once diag has no errors. By then every glyph has ten rows of eight '#'
  // or '.' characters.
  bool ink(int code, int row, int col) const { return glyphs_[code].rows[row][col] == '#'; }

 private:
  void error(int line, std::string message) { diag_.error(name_, line, std::move(message)); }

  void begin_glyph(int line_no, std::string_view line) {
    finish_glyph();
    std::optional<int> code = parse_header(line);
    if (!code) {
      error(line_no, "bad glyph header '" + std::string(line) +
                         "': expected 'char 0xHH' with two hex digits");
      // Rows up to the next header are then ignored, so one bad header yields one error, not one
      // per row.
      swallowing_rows_ = true;  // its rows belong to no glyph; don't report each of them
      return;
    }
    // The code is in 0..255, so this index is in range.
    Glyph& g = glyphs_[*code];
    if (g.header_line != 0) {
      error(line_no, "glyph " + hex_code(*code) + " is defined twice (first at line " +
                         std::to_string(g.header_line) + ")");
      swallowing_rows_ = true;
      return;
    }
    g.header_line = line_no;
    current_ = *code;
  }

  void add_row(int line_no, std::string_view line) {
    if (swallowing_rows_) return;
    if (current_ < 0) {
      error(line_no, "row before the first 'char 0xHH' header");
      swallowing_rows_ = true;
      return;
    }
    Glyph& g = glyphs_[current_];
    // An eleventh row is reported once; the rest of the glyph's rows are swallowed.
    if (g.row_count == kGlyphHeight_px) {
      error(line_no, "glyph " + hex_code(current_) + " has more than " +
                         std::to_string(kGlyphHeight_px) + " rows");
      swallowing_rows_ = true;
      return;
    }
    if (line.size() != size_t{kGlyphWidth_px}) {
      error(line_no, "row has " + std::to_string(line.size()) + " characters, expected " +
                         std::to_string(kGlyphWidth_px));
    } else if (size_t bad = line.find_first_not_of("#."); bad != std::string_view::npos) {
      error(line_no, "bad character '" + std::string(1, line[bad]) + "' in column " +
                         std::to_string(bad + 1) + ": rows use '#' for ink and '.' for none");
    }
    // A faulty row is still stored and counted. The glyph then reaches ten rows and finish_glyph
    // adds no "too few rows" error for the same fault.
    g.rows[g.row_count++] = std::string(line);
  }

  void finish_glyph() {
    // A glyph whose rows were swallowed has already been reported and is not checked again. After
    // a bad or duplicate header, current_ is -1 anyway.
    if (current_ >= 0 && !swallowing_rows_) {
      const Glyph& g = glyphs_[current_];
      if (g.row_count < kGlyphHeight_px) {
        error(g.header_line, "glyph " + hex_code(current_) + " has " +
                                 std::to_string(g.row_count) + (g.row_count == 1 ? " row" : " rows") +
                                 ", expected " + std::to_string(kGlyphHeight_px));
      }
    }
    // Resetting here lets the next header start a fresh glyph with row reporting on again.
    current_ = -1;
    swallowing_rows_ = false;
  }

  void check_all_defined(int last_line) {
    std::string missing;
    int count = 0;
    for (int code = 0; code < kGlyphCount; ++code) {
      if (glyphs_[code].header_line != 0) continue;
      // Only the first eight missing codes are named. With ten missing, eight codes appear, then
      // ", ...", and the count says 10.
      if (++count <= 8) missing += (missing.empty() ? "" : ", ") + hex_code(code);
    }
    if (count == 0) return;
    if (count > 8) missing += ", ...";
    error(last_line, std::to_string(count) + (count == 1 ? " glyph is" : " glyphs are") +
                         " missing at the end of the file: " + missing +
                         " (every code 0x00-0xff needs a 'char' entry)");
  }

  std::string name_;
  datatool::Diagnostics& diag_;
  std::array<Glyph, kGlyphCount> glyphs_;
  int current_ = -1;
  bool swallowing_rows_ = false;
};

// Glyph-major, then row, then column, so glyph c starts at byte 80 × c and pixel (row, col) is at
// 80 × c + 8 × row + col.
std::string font_file_bytes(const FontSource& font) {
  std::string bytes;
  bytes.reserve(kFontFileBytes);
  for (int code = 0; code < kGlyphCount; ++code)
    for (int row = 0; row < kGlyphHeight_px; ++row)
      for (int col = 0; col < kGlyphWidth_px; ++col) bytes.push_back(font.ink(code, row, col) ? 1 : 0);
  return bytes;
}

std::string screen_font_source(const FontSource& font, const std::string& source_name) {
  std::ostringstream out;
  out << "// The built-in screen font of the virtual PC, made by fontc from " << source_name << ".\n"
      << "// Generated at build time: change the font source, not this file.\n"
      << "#include \"platform/screen_font.h\"\n\n"
      << "namespace pc {\n"
      << "namespace {\n\n"
      << "// Ten rows per glyph, bit 7 the leftmost pixel.\n"
      << "constexpr uint8_t kGlyphRows[256][kGlyphHeight] = {\n";
  for (int code = 0; code < kGlyphCount; ++code) {
    out << "    /* " << hex_code(code) << " */ {";
    for (int row = 0; row < kGlyphHeight_px; ++row) {
      unsigned bits = 0;
      for (int col = 0; col < kGlyphWidth_px; ++col)
        if (font.ink(code, row, col)) bits |= 0x80u >> col;
      char cell[8];
      std::snprintf(cell, sizeof cell, "0x%02x", bits);
      out << (row ? ", " : "") << cell;
    }
    out << "},\n";
  }
  out << "};\n\n"
      << "}  // namespace\n\n"
      << "const uint8_t* screen_font_glyph(uint8_t ch) { return kGlyphRows[ch]; }\n\n"
      << "}  // namespace pc\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  datatool::Diagnostics diag("fontc");
  if (argc != 4) return diag.usage("fontc SOURCE.txt NDV.FNT screen_font.cpp");
  std::optional<datatool::Source> source = datatool::read_source(argv[1], diag);
  if (!source) return diag.exit_code();
  FontSource font(*source, diag);
  if (!diag.ok()) return diag.report();
  // Only the file name, not the path given on the command line, goes into the generated file's
  // first comment.
  std::string source_name = std::filesystem::path(argv[1]).filename().string();
  // NDV.FNT is written first. If that fails, screen_font.cpp is not attempted. If the second write
  // fails, NDV.FNT has already been written.
  if (!datatool::write_output(argv[2], font_file_bytes(font), diag) ||
      !datatool::write_output(argv[3], screen_font_source(font, source_name), diag))
    return diag.exit_code();
  return 0;
}
