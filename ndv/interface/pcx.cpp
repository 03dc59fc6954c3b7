/*
 * Reads and writes 256-colour PCX pictures, and a variant with a fixed prefix, to and from the
 * back buffer. load_pcx builds the path. read_picture checks the header and reads the run-length
 * data and the palette tail, and decode_runs expands the runs. place_picture copies the pixels
 * into the back buffer, clipped or scaled to two thirds, with 255 transparent when asked.
 * pcx_flags steer each step: palette kept or applied, UI colours recomputed once, blit and frame.
 * Damage is reported through report_note. save_pcx takes its header and palette tail from a
 * template file and encodes each screen row with pcx_encode_row.
 */
#include "ndv/interface/pcx.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "ndv/base/text_lines.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/note_calls.h"
#include "ndv/interface/palette.h"
#include "ndv/interface/screen_buffers.h"
#include "ndv/interface/vesa.h"
#include "platform/pc.h"

namespace ndv {

PcxFlags pcx_flags;
PictureFolder picture_folder;

namespace {

constexpr int kMaxPictureWidth = kScreenWidth + 10;
constexpr int kMaxPictureHeight = kScreenHeight + 10;
constexpr uint32_t kMaxPixels = kScreenBytes;
// A run never costs more than two bytes a pixel.
constexpr uint32_t kMaxEncodedBytes = 2 * kMaxPixels;
// A run's count is held in the low six bits of its marker byte, so 63 is the longest run.
constexpr int kMaxRun = 63;
constexpr const char* kTemplate = "pcxform.dat";

// Reads a little-endian 16-bit word.
int word_at(const uint8_t* p, int at) { return p[at] | p[at + 1] << 8; }

void damaged(const std::string& path, const char* why) {
  std::string note = "!The picture " + path + " " + why;
  report_note(note);
}

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // width x height, row by row
};

// Decodes `pixels` pixels into `decoded`; false when the runs end before the
// picture does.
bool decode_runs(const std::vector<uint8_t>& in, uint32_t pixels, std::vector<uint8_t>& decoded) {
  const uint32_t in_bytes = uint32_t(in.size());
  decoded.assign(pixels, 0);
  uint32_t out = 0, at = 0;
  while (out < pixels) {
    // If the data runs out before the picture is full, the picture counts as damaged.
    if (at >= in_bytes) return false;
    uint8_t b = in[at++];
    uint32_t count = 1;
    // A byte of 192 or more is a marker: its low six bits give the count and the next byte the
    // value, so 0xC5 0x07 gives five pixels of 7. A lower byte is one pixel of itself.
    if (b >= 192) {
      if (at >= in_bytes) return false;
      count = b & 0x3F;
      b = in[at++];
    }
    // Clipping the count keeps a long final run from writing past the picture.
    count = std::min(count, pixels - out);
    std::memset(decoded.data() + out, b, count);
    out += count;
  }
  return true;
}

void place_picture(int x, int y, const Picture& picture) {
  const int w = picture.width, h = picture.height;
  const uint8_t* decoded = picture.pixels.data();
  if (pcx_flags.scale == 1) {
    for (int r = 0; r < h; ++r)
      for (int s = 0; s < w; ++s)
        put_back_buffer_pixel(x + int(s / 1.5), y + int(r / 1.5), decoded[size_t(r) * size_t(w) + size_t(s)],
                              pcx_flags.transparent);
    return;
  }
  // Column 799 and row 599 stay as they are, as put_back_buffer_pixel keeps them.
  int first = std::max(0, -x), last = std::min(w, kScreenWidth - 1 - x);
  for (int r = 0; r < h && first < last; ++r) {
    int ty = y + r;
    // Rows above the screen, or at 599 and below, are skipped.
    if (ty < 0 || ty > kScreenHeight - 2) continue;
    const uint8_t* from = decoded + size_t(r) * size_t(w);
    uint8_t* to = screen_buffers.back_buffer + size_t(ty) * kScreenWidth + size_t(x);
    if (!pcx_flags.transparent) {
      std::memcpy(to + first, from + first, size_t(last - first));
    } else {
      for (int s = first; s < last; ++s)
        if (from[s] != 255) to[s] = from[s];
    }
  }
}

void draw_frame(int x, int y, int w, int h) {
  set_colour(0);
  draw_rect(x, y, x + w, y + h);
  draw_rect(x + 2, y + 2, x + w - 2, y + h - 2);
  set_colour(7);
  draw_rect(x + 1, y + 1, x + w - 1, y + h - 1);
}

// Reads the picture and its palette; 0 to stop.
int read_picture(const std::string& path, int data_start, Picture* picture, Palette* palette) {
  int h = pc::dos_open(path.c_str(), pc::kOpenRead | pc::kOpenBinary);
  // A missing file returns 0 without a note.
  if (h < 0) return 0;
  long length = pc::dos_filelength(h);
  uint8_t header[kPcxHeaderBytes];
  bool ok = length >= data_start + kPcxHeaderBytes + kPcxPaletteTailBytes &&
            pc::dos_lseek(h, data_start, pc::kDosSeekSet) == data_start &&
            pc::dos_read(h, header, kPcxHeaderBytes) == kPcxHeaderBytes;
  if (!ok) {
    pc::dos_close(h);
    // A file no longer than the prefix is skipped silently; any other short file is reported.
    if (length > data_start) damaged(path, "is too short.");
    return 0;
  }
  // A file whose manufacturer byte does not match is passed over silently.
  if (header[0] != kPcxManufacturer) {
    pc::dos_close(h);
    return 0;
  }
  // The picture must have 8 bits a pixel in a single plane.
  if (header[3] != 8 || header[65] != 1) {
    pc::dos_close(h);
    damaged(path, "has not 256 colours.");
    return 0;
  }
  int w = std::abs(word_at(header, 8) - word_at(header, 4)) + 1;
  int bytes_per_line = word_at(header, 66);
  // When the stored line length differs from the window's width, rows are decoded at the stored
  // line length.
  if (bytes_per_line != w) w = bytes_per_line;
  int ht = std::abs(word_at(header, 10) - word_at(header, 6)) + 1;
  if (w > kMaxPictureWidth || ht > kMaxPictureHeight) w = ht = 1;
  if (w <= 0 || uint32_t(w) * uint32_t(ht) > kMaxPixels) {
    pc::dos_close(h);
    damaged(path, "is too large.");
    return 0;
  }
  // Everything between the header and the palette tail is read as run data.
  long encoded_bytes = length - data_start - kPcxHeaderBytes - kPcxPaletteTailBytes;
  if (encoded_bytes > long(kMaxEncodedBytes)) {
    pc::dos_close(h);
    damaged(path, "is too long.");
    return 0;
  }
  uint8_t tail[kPcxPaletteTailBytes];
  std::vector<uint8_t> encoded(static_cast<size_t>(encoded_bytes));
  ok = pc::dos_read(h, encoded.data(), unsigned(encoded_bytes)) == encoded_bytes &&
       pc::dos_read(h, tail, kPcxPaletteTailBytes) == kPcxPaletteTailBytes;
  pc::dos_close(h);
  if (!ok) {
    damaged(path, "cannot be read.");
    return 0;
  }
  if (!decode_runs(encoded, uint32_t(w) * uint32_t(ht), picture->pixels)) {
    damaged(path, "is damaged.");
    return 0;
  }
  // The tail's first byte is skipped. The 8-bit channels are divided by 4 to fit the DAC's 0..63
  // range, so 255 becomes 63.
  for (int i = 0; i < kPaletteBytes; ++i) (*palette)[size_t(i)] = uint8_t(tail[i + 1] / 4);
  picture->width = w;
  picture->height = ht;
  return 1;
}

}  // namespace

int load_pcx(const char* name, int x, int y) {
  std::string path = name;
  // The picture folder is added only to a bare name. "map.pcx" with the folder "PICS" becomes
  // "PICS\MAP.PCX" after upper-casing, and the variant then reads "PICS\MAP.PIC" past its prefix.
  if (!picture_folder.pic_dir.empty() && path.find('\\') == std::string::npos) path = picture_folder.pic_dir + "\\" + path;
  path = ascii_upper(path);
  // Only names that contain ".PCX" are read.
  if (path.find(".PCX") == std::string::npos) return 0;
  int data_start = 0;
  if (pcx_flags.pic_variant) {
    path.replace(path.size() - 3, 3, "PIC");
    data_start = kPicPrefixBytes;
  }
  Picture picture;
  Palette palette;
  if (!read_picture(path, data_start, &picture, &palette)) return 0;

  grab_screen();
  place_picture(x, y, picture);
  if (!pcx_flags.keep_palette) {
    palette_state.ui_palette = palette;
    apply_ui_palette();
    // recompute acts only once. The UI colours are picked against the new palette, then the screen
    // goes black with that palette stored as fade_in's target, and the flag is cleared.
    if (pcx_flags.recompute == 1) {
      make_ui_colours();
      blank_palette();
      pcx_flags.recompute = 0;
    }
  }
  if (!pcx_flags.no_blit) show_back_buffer();
  // The frame is drawn at the picture's unscaled size.
  if (pcx_flags.frame) draw_frame(x, y, picture.width, picture.height);
  return 1;
}

int pcx_write_run(uint8_t value, int count, std::vector<uint8_t>& out) {
  if (count == 0) return 0;
  // Runs longer than one pixel are written as a pair, and so are single values of 192 or more,
  // which would otherwise read as markers: a lone 200 becomes 0xC1 0xC8. Returns the number of
  // bytes appended.
  if (count > 1 || value >= 192) {
    out.push_back(uint8_t(192 + count));
    out.push_back(value);
    return 2;
  }
  out.push_back(value);
  return 1;
}

int pcx_encode_row(const uint8_t* row, int length, std::vector<uint8_t>& out) {
  if (length <= 0) return 0;
  int written = 0;
  uint8_t value = row[0];
  int count = 1;
  for (int i = 1; i < length; ++i) {
    if (row[i] == value) {
      // A run is flushed when it reaches 63, so 130 equal pixels become runs of 63, 63 and 4. A
      // run flushed just before the value changes leaves a count of 0, which writes nothing.
      if (++count == kMaxRun) {
        written += pcx_write_run(value, count, out);
        count = 0;
      }
    } else {
      written += pcx_write_run(value, count, out);
      value = row[i];
      count = 1;
    }
  }
  return written + pcx_write_run(value, count, out);
}

void load_game_palette() {
  // The palette picture goes into the back buffer only, not to the screen. Its palette is applied
  // (unless keep_palette is set), and the UI colours are then picked from it.
  pcx_flags.no_blit = true;
  load_pcx("SPAL.PCX", 0, 0);
  pcx_flags.no_blit = false;
  make_ui_colours();
}

int save_pcx(const char* file) {
  grab_screen();
  uint8_t header[kPcxHeaderBytes], tail[kPcxPaletteTailBytes];
  int t = pc::dos_open(kTemplate, pc::kOpenRead | pc::kOpenBinary);
  if (t < 0) return 0;
  long length = pc::dos_filelength(t);
  bool ok = length >= kPcxHeaderBytes + kPcxPaletteTailBytes &&
            pc::dos_read(t, header, kPcxHeaderBytes) == kPcxHeaderBytes &&
            pc::dos_lseek(t, length - kPcxPaletteTailBytes, pc::kDosSeekSet) == length - kPcxPaletteTailBytes &&
            pc::dos_read(t, tail, kPcxPaletteTailBytes) == kPcxPaletteTailBytes;
  pc::dos_close(t);
  // Without a readable template, nothing is written.
  if (!ok) return 0;
  const int fields[] = {0, 0, kScreenWidth - 1, kScreenHeight - 1, kScreenWidth};
  for (int i = 0; i < 5; ++i) {
    // Little-endian words are written from offset 4: 0, 0, the last column, the last row, and then
    // the screen width.
    header[4 + 2 * i] = uint8_t(fields[i]);
    header[5 + 2 * i] = uint8_t(fields[i] >> 8);
  }
  std::vector<uint8_t> out(header, header + kPcxHeaderBytes);
  out.reserve(kMaxEncodedBytes + kPcxHeaderBytes + kPcxPaletteTailBytes);
  // Each row is encoded separately, so no run crosses the end of a row.
  for (int y = 0; y < kScreenHeight; ++y) pcx_encode_row(screen_buffers.back_buffer + y * kScreenWidth, kScreenWidth, out);
  out.insert(out.end(), tail, tail + kPcxPaletteTailBytes);

  int h = pc::dos_open(file, pc::kOpenReadWrite | pc::kOpenCreate | pc::kOpenTruncate | pc::kOpenBinary);
  if (h < 0) return 0;
  ok = pc::dos_write(h, out.data(), unsigned(out.size())) == int(out.size());
  if (pc::dos_close(h) != 0) ok = false;
  // A failed write or close deletes the file, so no partial picture is left behind. The function
  // returns 1 only on success.
  if (!ok) pc::dos_unlink(file);
  return ok;
}

}  // namespace ndv
