// Snapshots of the screen as files: the graphics frame as a PNG, the text
// screen as UTF-8 text plus its attributes in hex.
#include <png.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/record_file.h"
#include "platform/video.h"

namespace pc {
namespace {

// A snapshot name comes from a key script: one plain file name, never a path.
bool safe_name(const std::string& name) {
  // Refuses the empty name, "." and "..", and any name holding a slash, backslash, NUL or colon,
  // so the name stays one entry inside the folder.
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0' || c == ':') return false;
  return true;
}

// The io pointer given to png_set_write_fn is the output string, so the encoded bytes pile up in
// memory for write_record_file.
void append_png_bytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
// Nothing is buffered outside the string, so a flush has nothing to do.
void flush_nothing(png_structp) {}

// The frame through the current palette as PNG bytes.
bool encode_png(std::string* out) {
  std::vector<uint32_t> frame(size_t(kFrameWidth) * kFrameHeight);
  render_frame(frame.data());
  // render_frame gives 0xFFRRGGBB while the PNG rows are 8-bit RGB, so each pixel is split into
  // three bytes and the alpha byte dropped.
  std::vector<uint8_t> rgb(frame.size() * 3);
  for (size_t i = 0; i < frame.size(); ++i) {
    rgb[3 * i] = uint8_t(frame[i] >> 16);
    rgb[3 * i + 1] = uint8_t(frame[i] >> 8);
    rgb[3 * i + 2] = uint8_t(frame[i]);
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by longjmp back to this setjmp; both structs are then destroyed and
  // false returned.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_set_write_fn(png, out, append_png_bytes, flush_nothing);
  png_set_IHDR(png, info, kFrameWidth, kFrameHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Rows lie 800 * 3 = 2400 bytes apart in the RGB buffer.
  for (int y = 0; y < kFrameHeight; ++y) png_write_row(png, rgb.data() + size_t(y) * kFrameWidth * 3);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// The text screen as UTF-8 lines and its attributes as hex lines.
void encode_text(std::string* text, std::string* attributes) {
  static const char kHex[] = "0123456789ABCDEF";
  const uint8_t* cells = text_cells();
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      // Each cell is two bytes, character then attribute, so row 1, column 2 starts at (80 + 2) *
      // 2 = 164.
      const uint8_t* cell = cells + (row * kTextColumns + column) * 2;
      *text += cp437_to_utf8(cell[0]);
      *attributes += kHex[cell[1] >> 4];
      *attributes += kHex[cell[1] & 0x0F];
    }
    *text += '\n';
    *attributes += '\n';
  }
}

}  // namespace

bool write_snapshot(const std::string& folder, const std::string& name, std::string* why) {
  std::string ignored;
  // The body writes a reason on every failure, so a null why is pointed at a local that is thrown
  // away.
  if (!why) why = &ignored;
  if (!safe_name(name)) {
    *why = "not a plain file name";
    return false;
  }
  std::error_code error;
  // An empty folder means the current directory.
  std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder);
  std::filesystem::create_directories(dir, error);
  // The is_directory check also catches a path that exists but is not a folder.
  if (error || !std::filesystem::is_directory(dir)) {
    *why = "the folder cannot be made";
    return false;
  }
  if (video_mode() == VideoMode::kVesa800x600) {
    std::string png;
    if (!encode_png(&png)) {
      *why = "the picture cannot be encoded";
      return false;
    }
    return write_record_file((dir / (name + ".png")).string(), png, why);
  }
  std::string text, attributes;
  encode_text(&text, &attributes);
  // The text file is written first; should the attribute file then fail, the .txt stays and false
  // comes back with the second reason.
  return write_record_file((dir / (name + ".txt")).string(), text, why) &&
         write_record_file((dir / (name + ".attr.txt")).string(), attributes, why);
}

bool write_snapshot(const std::string& folder, const std::string& name) {
  return write_snapshot(folder, name, nullptr);
}

}  // namespace pc
