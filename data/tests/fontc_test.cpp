// Tests of fontc, the font compiler: a small font source goes in, the exact bytes
// of NDV.FNT and the exact rows of the generated C++ table come out; a faulty
// source is refused with its line number and writes nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/tests/tool_test_support.h"

namespace {

namespace fs = std::filesystem;

// In NDV.FNT each pixel takes one byte, so a glyph is 10 x 8 = 80 bytes and the 256 glyphs make
// 20480.
constexpr int kRowsPerGlyph = 10;
// The fixture has one comment line, then per glyph a header and ten rows.
constexpr int kLinesPerGlyph = 1 + kRowsPerGlyph;
int header_line(int code) { return 2 + code * kLinesPerGlyph; }
int row_line(int code, int row) { return header_line(code) + 1 + row; }

using Rows = std::vector<std::string>;

// A glyph whose rows differ from each other and from their mirror images, so
// that a swapped row, a flipped bit order or a shifted offset shows.
const Rows kStairs = {"#.......", ".#......", "..#.....", "...#....", "....#...",
                      ".....#..", "......#.", ".......#", "##......", "......##"};

// The tiny font: every glyph blank except these.
std::map<int, Rows> tiny_glyphs() {
  // Ink in glyph 0 and glyph 0xff marks the first and last offsets of the file, so a glyph placed
  // one slot off moves that ink.
  Rows corner(kRowsPerGlyph, "........");
  corner[0] = "#.......";
  Rows last(kRowsPerGlyph, "........");
  last[9] = "#......#";
  return {{0x00, corner}, {0x41, kStairs}, {0xff, last}};
}

// Glyphs come in code order, all 256 present, so vector index i is source line i + 1.
std::vector<std::string> font_lines(const std::map<int, Rows>& glyphs) {
  std::vector<std::string> lines = {"; test font"};
  char header[16];
  for (int code = 0; code < 256; ++code) {
    std::snprintf(header, sizeof header, "char 0x%02x", code);
    lines.push_back(header);
    auto it = glyphs.find(code);
    for (int row = 0; row < kRowsPerGlyph; ++row)
      lines.push_back(it != glyphs.end() ? it->second[row] : "........");
  }
  return lines;
}

std::string join(const std::vector<std::string>& lines, const std::string& end = "\n") {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

using tool_test::read_all;

struct FontcRun {
  int exit_code = -1;
  std::string errors;
  std::string font_file;  // NDV.FNT bytes
  std::string table;      // generated C++
  bool wrote_anything = false;
};

class FontcTest : public tool_test::FolderTest {
 protected:
  FontcTest() : FolderTest("fontc-test") {}

  fs::path source_path() const { return dir_ / "font.txt"; }

  // The text is written in binary mode so that CR LF endings reach the tool unchanged.
  FontcRun compile(const std::string& source_text) {
    std::ofstream(source_path(), std::ios::binary) << source_text;
    return compile_file(source_path());
  }

  // Both outputs go to the out folder, and wrote_anything is set if either exists, so a refused
  // run must leave both absent.
  FontcRun compile_file(const fs::path& source) {
    const fs::path fnt = dir_ / "out" / "NDV.FNT";
    const fs::path table = dir_ / "out" / "screen_font.cpp";
    const fs::path errors = dir_ / "errors.txt";
    std::string command = std::string("'") + NDV_FONTC + "' '" + source.string() + "' '" + fnt.string() +
                          "' '" + table.string() + "' 2> '" + errors.string() + "'";
    FontcRun run;
    run.exit_code = tool_test::run_command(command);
    run.errors = read_all(errors);
    run.wrote_anything = fs::exists(fnt) || fs::exists(table);
    if (fs::exists(fnt)) run.font_file = read_all(fnt);
    if (fs::exists(table)) run.table = read_all(table);
    return run;
  }
};

// In NDV.FNT each pixel is a byte of 1 for ink or 0 for blank, at c x 80 + row x 8 + column. In
// the table each row is a byte with the leftmost pixel as the high bit. So the stairs' "##......"
// is 0xc0 and "......##" is 0x03, and the last glyph's "#......#" is 0x81.
TEST_F(FontcTest, TinyFontGivesExactFontFileAndTable) {
  FontcRun run = compile(join(font_lines(tiny_glyphs())));
  ASSERT_EQ(run.exit_code, 0) << run.errors;

  std::string expected(20480, '\0');
  expected[0] = 1;  // glyph 0, row 0, leftmost pixel
  const int stairs_ink[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5},
                               {6, 6}, {7, 7}, {8, 0}, {8, 1}, {9, 6}, {9, 7}};
  for (const auto& [row, col] : stairs_ink) expected[0x41 * 80 + row * 8 + col] = 1;
  // 0xff x 80 + 72 is row 9, column 0, and + 79 below is row 9, column 7.
  expected[0xff * 80 + 72] = 1;  // last glyph, row 9, both ends
  expected[0xff * 80 + 79] = 1;
  EXPECT_EQ(run.font_file, expected);

  EXPECT_NE(run.table.find("/* 0x00 */ {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},\n"),
            std::string::npos);
  EXPECT_NE(run.table.find("/* 0x41 */ {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01, 0xc0, 0x03},\n"),
            std::string::npos);
  EXPECT_NE(run.table.find("/* 0xff */ {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x81},\n"),
            std::string::npos);
  EXPECT_NE(run.table.find("const uint8_t* screen_font_glyph(uint8_t ch)"), std::string::npos);
}

TEST_F(FontcTest, CommentsNotesAndLineEndsDoNotChangeTheOutput) {
  FontcRun plain = compile(join(font_lines(tiny_glyphs())));
  ASSERT_EQ(plain.exit_code, 0) << plain.errors;

  // The same font as an editor on another system might leave it: CR LF, notes
  // after the headers, upper-case hex, indented rows, blank lines and comments.
  std::vector<std::string> lines = font_lines(tiny_glyphs());
  // The vector is indexed from 0, so line n is element n - 1. The note after the header, the
  // upper-case X and the spaces around the row must all be ignored.
  lines[header_line(0x41) - 1] = "char 0X41 'A' stairs";
  lines[row_line(0x41, 4) - 1] = "  ....#...  ";
  std::vector<std::string> loose;
  // A blank line and a comment go before each header, which shifts every later line number away
  // from the plain fixture's.
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("char", 0) == 0) {
      loose.push_back("");
      loose.push_back("; next glyph");
    }
    loose.push_back(lines[i]);
  }
  FontcRun loose_run = compile(join(loose, "\r\n"));
  ASSERT_EQ(loose_run.exit_code, 0) << loose_run.errors;
  EXPECT_EQ(loose_run.font_file, plain.font_file);
  EXPECT_EQ(loose_run.table, plain.table);
}

struct BadSource {
  const char* name;
  std::function<void(std::vector<std::string>&)> spoil;  // edits the fixture's lines
  int line;                                              // where the error is reported
  std::string message;                                   // a part of the message
};

// Both helpers take line numbers that start at 1, as the tool reports them.
void set_line(std::vector<std::string>& lines, int line, const std::string& text) { lines[line - 1] = text; }
void erase_line(std::vector<std::string>& lines, int line) { lines.erase(lines.begin() + (line - 1)); }

TEST_F(FontcTest, FaultySourcesAreRefusedWithTheirLine) {
  // The full source is 1 + 256 x 11 = 2817 lines. Cutting glyph 0x7f's 11 lines leaves 2806, and
  // the fault is reported at that last line. A missing row is blamed on its glyph's header. A row
  // inserted at 0x11's header becomes an eleventh row of 0x10, and it sits on the line where that
  // header was.
  const int full_length = 1 + 256 * kLinesPerGlyph;
  const BadSource cases[] = {
      {"short row", [](auto& l) { set_line(l, row_line(0x42, 3), "#..#..."); }, row_line(0x42, 3),
       "row has 7 characters, expected 8"},
      {"long row", [](auto& l) { set_line(l, row_line(0x42, 9), "#..#....#"); }, row_line(0x42, 9),
       "row has 9 characters, expected 8"},
      {"bad character", [](auto& l) { set_line(l, row_line(0x42, 0), "#..x...."); }, row_line(0x42, 0),
       "bad character 'x' in column 4"},
      {"missing glyph",
       [](auto& l) { l.erase(l.begin() + (header_line(0x7f) - 1), l.begin() + (header_line(0x80) - 1)); },
       full_length - kLinesPerGlyph, "1 glyph is missing at the end of the file: 0x7f"},
      {"duplicate glyph", [](auto& l) { set_line(l, header_line(0x43), "char 0x42"); }, header_line(0x43),
       "glyph 0x42 is defined twice (first at line " + std::to_string(header_line(0x42)) + ")"},
      {"too few rows", [](auto& l) { erase_line(l, row_line(0x10, 5)); }, header_line(0x10),
       "glyph 0x10 has 9 rows, expected 10"},
      {"too many rows", [](auto& l) { l.insert(l.begin() + (header_line(0x11) - 1), "........"); },
       header_line(0x11), "glyph 0x10 has more than 10 rows"},
      {"bad header", [](auto& l) { set_line(l, header_line(0x20), "char 0x2"); }, header_line(0x20),
       "bad glyph header 'char 0x2'"},
      {"header without hex prefix", [](auto& l) { set_line(l, header_line(0x20), "char 32"); },
       header_line(0x20), "bad glyph header"},
      {"row before any glyph", [](auto& l) { l.insert(l.begin(), "#......."); }, 1,
       "row before the first 'char 0xHH' header"},
  };
  // Each case spoils a fresh copy of the fixture, so only one fault is present at a time.
  for (const BadSource& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = font_lines(tiny_glyphs());
    c.spoil(lines);
    FontcRun run = compile(join(lines));
    EXPECT_EQ(run.exit_code, 1);
    // The message must come after the source path exactly as given and the line number.
    const std::string where = source_path().string() + ":" + std::to_string(c.line) + ": ";
    EXPECT_NE(run.errors.find(where + c.message), std::string::npos)
        << "expected \"" << where << c.message << "\" in:\n"
        << run.errors;
    EXPECT_FALSE(run.wrote_anything);
  }
}

// The tool goes on past the first fault, so both lines show in one run.
TEST_F(FontcTest, EveryErrorIsReportedNotOnlyTheFirst) {
  std::vector<std::string> lines = font_lines(tiny_glyphs());
  set_line(lines, row_line(0x30, 1), "#.");
  set_line(lines, row_line(0x60, 2), "#......@");
  FontcRun run = compile(join(lines));
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.errors.find(":" + std::to_string(row_line(0x30, 1)) + ": "), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find(":" + std::to_string(row_line(0x60, 2)) + ": "), std::string::npos) << run.errors;
}

TEST_F(FontcTest, UnreadableSourceIsAnError) {
  FontcRun run = compile_file(source_path().parent_path() / "no-such-font.txt");
  // An unreadable file exits with 2, apart from the 1 given for faults in a source.
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_NE(run.errors.find("cannot read"), std::string::npos) << run.errors;
  EXPECT_FALSE(run.wrote_anything);
}

TEST_F(FontcTest, EmptySourceReportsAllGlyphsMissing) {
  FontcRun run = compile("");
  EXPECT_EQ(run.exit_code, 1);
  // With no lines at all, the missing glyphs are reported as one count rather than one by one.
  EXPECT_NE(run.errors.find("256 glyphs are missing"), std::string::npos) << run.errors;
  EXPECT_FALSE(run.wrote_anything);
}

}  // namespace
