// text_screen_png TEXT ATTRIBUTES OUT.png: a headless text snapshot (NAME.txt
// and NAME.attr.txt) drawn as the window draws the text screen, in our screen
// font, into a PNG. Used by tools/make-pictures.sh for the README's pictures.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/frontend/text_raster.h"
#include "platform/video.h"

namespace {

// Reads the whole file as bytes; `ok` reports only whether it could be opened.
std::string read_all(const char* path, bool* ok) {
  std::ifstream in(path, std::ios::binary);
  *ok = bool(in);
  // The two stream iterators copy every byte up to end of file, so an empty file gives an empty
  // string with `ok` still true.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Value 0 to 15 of one hex digit in either case, or -1 for any other character.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The 80 x 25 cells of a snapshot; false with `why` when the files are not one.
bool read_cells(const std::string& text, const std::string& attributes, std::vector<uint8_t>* cells,
                std::string* why) {
  // Two bytes per cell, character then attribute, in row-major order, starting zeroed.
  cells->assign(size_t(pc::kTextColumns) * pc::kTextRows * 2, 0);
  std::string_view rest = text;
  for (int row = 0; row < pc::kTextRows; ++row) {
    for (int column = 0; column < pc::kTextColumns; ++column) {
      // Decodes one UTF-8 character from the front of what is left; a newline here means the line
      // ended before column 80.
      const pc::Utf8Char c = pc::utf8_first(rest);
      if (c.state != pc::Utf8Char::kOk || c.code_point == '\n') {
        *why = "line " + std::to_string(row + 1) + " of the text is short or not UTF-8";
        return false;
      }
      // Characters with no code page 437 form come back negative and are drawn as '?'.
      const int ch = pc::cp437_from_unicode(uint32_t(c.code_point));
      (*cells)[size_t(row * pc::kTextColumns + column) * 2] = uint8_t(ch < 0 ? '?' : ch);
      rest.remove_prefix(c.length);
    }
    // Exactly 80 characters must be followed by a newline, so the last line needs one too;
    // anything after the 25th line is ignored.
    if (rest.empty() || rest.front() != '\n') {
      *why = "line " + std::to_string(row + 1) + " of the text is longer than 80 characters";
      return false;
    }
    rest.remove_prefix(1);
  }
  // Each attribute line is 160 digits plus its newline, 161 bytes, so the file must be exactly
  // 4025 bytes with nothing after the last newline.
  const size_t line = size_t(pc::kTextColumns) * 2 + 1;
  if (attributes.size() != line * pc::kTextRows) {
    *why = "the attributes are not 25 lines of 160 hex digits";
    return false;
  }
  for (int row = 0; row < pc::kTextRows; ++row)
    for (int column = 0; column < pc::kTextColumns; ++column) {
      // Row 2, column 3 starts at byte 2 * 161 + 3 * 2 = 328.
      const size_t at = size_t(row) * line + size_t(column) * 2;
      // Two digits make one attribute byte: "1F" gives 1 << 4 | 15 = 31.
      const int high = hex_digit(attributes[at]), low = hex_digit(attributes[at + 1]);
      if (high < 0 || low < 0) {
        *why = "line " + std::to_string(row + 1) + " of the attributes holds a non-hex digit";
        return false;
      }
      (*cells)[size_t(row * pc::kTextColumns + column) * 2 + 1] = uint8_t(high << 4 | low);
    }
  return true;
}

bool write_png(const char* path, const std::vector<uint32_t>& argb) {
  FILE* out = std::fopen(path, "wb");
  if (!out) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng jumps back here on any later write error, so this one branch frees the structures and
  // closes the file.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    std::fclose(out);
    return false;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, pc::kTextPixelWidth, pc::kTextPixelHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<uint8_t> row(size_t(pc::kTextPixelWidth) * 3);
  for (int y = 0; y < pc::kTextPixelHeight; ++y) {
    for (int x = 0; x < pc::kTextPixelWidth; ++x) {
      // Bits 16 to 23, 8 to 15 and 0 to 7 become red, green and blue; the top byte is dropped
      // because the image is RGB.
      const uint32_t p = argb[size_t(y) * pc::kTextPixelWidth + x];
      row[size_t(x) * 3] = uint8_t(p >> 16);
      row[size_t(x) * 3 + 1] = uint8_t(p >> 8);
      row[size_t(x) * 3 + 2] = uint8_t(p);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The close result counts, since buffered bytes may fail to reach the disk only then.
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: text_screen_png NAME.txt NAME.attr.txt OUT.png\n");
    return 2;
  }
  bool text_ok = false, attributes_ok = false;
  const std::string text = read_all(argv[1], &text_ok);
  const std::string attributes = read_all(argv[2], &attributes_ok);
  if (!text_ok || !attributes_ok) {
    // When both reads fail, only the text file is named.
    std::fprintf(stderr, "text_screen_png: cannot read %s\n", text_ok ? argv[2] : argv[1]);
    return 1;
  }
  std::vector<uint8_t> cells;
  std::string why;
  if (!read_cells(text, attributes, &cells, &why)) {
    std::fprintf(stderr, "text_screen_png: %s: %s\n", argv[1], why.c_str());
    return 1;
  }
  uint32_t palette[16];
  // Builds the 16-entry palette that the rasteriser indexes with an attribute's colour numbers.
  for (int i = 0; i < 16; ++i) palette[i] = pc::text_colour(i);
  pc::TextRasterInput input;
  input.cells = cells.data();
  input.palette = palette;
  // Hides the cursor so the picture shows only the text.
  input.cursor.visible = false;
  std::vector<uint32_t> argb(size_t(pc::kTextPixelWidth) * pc::kTextPixelHeight);
  // Fills the whole buffer, one row every kTextPixelWidth pixels, which is why it is sized width
  // times height.
  pc::raster_text_screen(input, argb.data(), pc::kTextPixelWidth);
  if (!write_png(argv[3], argb)) {
    std::fprintf(stderr, "text_screen_png: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
