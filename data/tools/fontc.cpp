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
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kGlyphCount = 256;
constexpr int kGlyphWidth_px = 8;
constexpr int kGlyphHeight_px = 10;
constexpr size_t kFontFileBytes = size_t{kGlyphCount} * kGlyphWidth_px * kGlyphHeight_px;
// Past this many errors the rest are usually echoes of the first ones.
constexpr size_t kMaxReportedErrors = 20;

using GlyphRows = std::array<std::string, kGlyphHeight_px>;

struct Glyph {
  int header_line = 0;  // 0: not defined
  int row_count = 0;
  GlyphRows rows;
};

struct SourceError {
  int line;
  std::string message;
};

std::string hex_code(int code) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02x", code);
  return text;
}

std::string_view trim(std::string_view s) {
  const char* space = " \t\r\f\v";
  size_t first = s.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  size_t last = s.find_last_not_of(space);
  return s.substr(first, last - first + 1);
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool is_header(std::string_view line) {
  return line.substr(0, 4) == "char" && (line.size() == 4 || line[4] == ' ' || line[4] == '\t');
}

// "char 0xHH" with an optional note after whitespace; the code, or nothing.
std::optional<int> parse_header(std::string_view line) {
  std::string_view rest = trim(line.substr(4));
  if (rest.size() < 4 || rest[0] != '0' || (rest[1] != 'x' && rest[1] != 'X')) return std::nullopt;
  int high = hex_digit(rest[2]);
  int low = hex_digit(rest[3]);
  if (high < 0 || low < 0) return std::nullopt;
  if (rest.size() > 4 && rest[4] != ' ' && rest[4] != '\t') return std::nullopt;
  return high * 16 + low;
}

class FontSource {
 public:
  explicit FontSource(std::string name) : name_(std::move(name)) {}

  // Reads the whole text; afterwards errors() lists what is wrong with it.
  void parse(const std::string& text) {
    std::istringstream in(text);
    std::string raw;
    int line_no = 0;
    while (std::getline(in, raw)) {
      ++line_no;
      std::string_view line = trim(raw);
      if (line_no == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line = trim(line.substr(3));
      if (line.empty() || line[0] == ';') continue;
      if (is_header(line)) {
        begin_glyph(line_no, line);
      } else {
        add_row(line_no, line);
      }
    }
    finish_glyph();
    if (errors_.empty()) check_all_defined(std::max(line_no, 1));
    std::stable_sort(errors_.begin(), errors_.end(),
                     [](const SourceError& a, const SourceError& b) { return a.line < b.line; });
  }

  const std::vector<SourceError>& errors() const { return errors_; }
  const std::string& name() const { return name_; }
  bool ink(int code, int row, int col) const { return glyphs_[code].rows[row][col] == '#'; }

 private:
  void error(int line, std::string message) { errors_.push_back({line, std::move(message)}); }

  void begin_glyph(int line_no, std::string_view line) {
    finish_glyph();
    std::optional<int> code = parse_header(line);
    if (!code) {
      error(line_no, "bad glyph header '" + std::string(line) +
                         "': expected 'char 0xHH' with two hex digits");
      swallowing_rows_ = true;  // its rows belong to no glyph; don't report each of them
      return;
    }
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
    g.rows[g.row_count++] = std::string(line);
  }

  void finish_glyph() {
    if (current_ >= 0 && !swallowing_rows_) {
      const Glyph& g = glyphs_[current_];
      if (g.row_count < kGlyphHeight_px) {
        error(g.header_line, "glyph " + hex_code(current_) + " has " +
                                 std::to_string(g.row_count) + (g.row_count == 1 ? " row" : " rows") +
                                 ", expected " + std::to_string(kGlyphHeight_px));
      }
    }
    current_ = -1;
    swallowing_rows_ = false;
  }

  void check_all_defined(int last_line) {
    std::string missing;
    int count = 0;
    for (int code = 0; code < kGlyphCount; ++code) {
      if (glyphs_[code].header_line != 0) continue;
      if (++count <= 8) missing += (missing.empty() ? "" : ", ") + hex_code(code);
    }
    if (count == 0) return;
    if (count > 8) missing += ", ...";
    error(last_line, std::to_string(count) + (count == 1 ? " glyph is" : " glyphs are") +
                         " missing at the end of the file: " + missing +
                         " (every code 0x00-0xff needs a 'char' entry)");
  }

  std::string name_;
  std::array<Glyph, kGlyphCount> glyphs_;
  int current_ = -1;
  bool swallowing_rows_ = false;
  std::vector<SourceError> errors_;
};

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

std::optional<std::string> read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

// Writes beside the target and renames, so a failed run never leaves a cut-off
// file that the build would take as up to date.
bool write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::filesystem::path temp = path;
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
      std::cerr << "fontc: cannot write " << temp.string() << ": " << std::strerror(errno) << "\n";
      out.close();
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::cerr << "fontc: cannot write " << path.string() << ": " << ec.message() << "\n";
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: fontc SOURCE.txt NDV.FNT screen_font.cpp\n";
    return 2;
  }
  const std::filesystem::path source_path = argv[1];
  std::optional<std::string> text = read_file(source_path);
  if (!text) {
    std::cerr << "fontc: cannot read " << source_path.string() << ": " << std::strerror(errno) << "\n";
    return 2;
  }

  FontSource font(source_path.string());
  font.parse(*text);
  if (!font.errors().empty()) {
    size_t shown = 0;
    for (const SourceError& e : font.errors()) {
      if (shown++ == kMaxReportedErrors) {
        std::cerr << font.name() << ": too many errors, stopping\n";
        break;
      }
      std::cerr << font.name() << ":" << e.line << ": " << e.message << "\n";
    }
    return 1;
  }

  std::string source_name = source_path.filename().string();
  if (!write_file(argv[2], font_file_bytes(font))) return 2;
  if (!write_file(argv[3], screen_font_source(font, source_name))) return 2;
  return 0;
}
