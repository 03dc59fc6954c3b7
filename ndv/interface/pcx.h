// Pictures: 256-colour run-length PCX pictures read from "GFX\NAME.PIC" (a
// three-byte prefix, then the PCX data) into back_buffer and shown, and the
// screen written as an 800x600 PCX on the template "pcxform.dat".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ndv {

// Options of load_pcx, set by a caller just before a call and cleared after.
struct PcxFlags {
  bool pic_variant = true;    // read NAME.PIC, the PCX data 3 bytes in
  bool keep_palette = false;  // neither read nor apply the picture's palette
  bool no_blit = false;       // leave the picture in back_buffer
  bool frame = false;         // frame the picture after showing it
  bool transparent = false;   // pixels of 255 are not written
  int scale = 0;              // 1: shrink to two thirds
  int recompute = 0;          // 1: pick the UI colours afresh and blank for a fade-in (cleared by load_pcx)
};
extern PcxFlags pcx_flags;
// Where pictures are found, for the whole run of the program.
struct PictureFolder {
  // Put in front of picture names without a backslash ("GFX" in play).
  std::string pic_dir;
};
extern PictureFolder picture_folder;

constexpr int kPicPrefixBytes = 3;
constexpr int kPcxHeaderBytes = 128;
constexpr int kPcxPaletteTailBytes = 769;  // marker 12, then 256 x R, G, B
constexpr uint8_t kPcxManufacturer = 10;
constexpr uint8_t kPcxPaletteMarker = 12;

// Reads and shows a picture; 1 when it was read, 0 when the name, the file or
// its contents are refused (a damaged or unfit file also gives a "!" note).
int load_pcx(const char* name, int x, int y);
// The palette of the game palette picture "SPAL.PCX" and the interface colours
// picked from it, nothing drawn.
void load_game_palette();
// Writes the screen as an 800x600 PCX with the template's header and palette;
// 1 when the file was written whole, 0 otherwise (no file is left behind).
int save_pcx(const char* file);
// One run: nothing for count 0; 192 + count and the value for a longer run or a
// value of 192 or more; else the value alone. Returns the bytes written.
int pcx_write_run(uint8_t value, int count, std::vector<uint8_t>& out);
// One row in runs of at most 63; returns the bytes written.
int pcx_encode_row(const uint8_t* row, int length, std::vector<uint8_t>& out);

}  // namespace ndv
