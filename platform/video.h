// What the front ends need of the video hardware: which mode is shown, the
// 800x600 frame through the DAC, the text screen cells and cursor, and snapshots.
// The devices behind it (VGA DAC, VESA window, text screen, int 10h) have their
// own headers.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

enum class VideoMode { kText80x25, kVesa800x600 };
VideoMode video_mode();

constexpr int kFrameWidth = 800;
constexpr int kFrameHeight = 600;
constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;

// The frame as 0xFFRRGGBB pixels, row by row (800 x 600), DAC values shown as
// v * 255 / 63.
void render_frame(uint32_t* argb);
// Whether the frame (its 800 x 600 colour indices and the DAC) differs from
// `seen`, which then becomes a copy of it: the cheap test before render_frame.
bool frame_changed(std::vector<uint8_t>* seen);
// The 16 text colours as 0xFFRRGGBB.
uint32_t text_colour(int index);
// Cells of the adapter in use (B800h colour, B000h mono): character, attribute.
const uint8_t* text_cells();
struct TextCursor {
  int column = 1;  // 1..80
  int row = 1;     // 1..25
  bool visible = true;
};
TextCursor text_cursor();

// Writes the screen as it is now into `folder` (made when missing). False on
// failure, or when NAME is not a plain file name (a path, "..", empty).
//   graphics mode: NAME.png, 800 x 600 8-bit RGB, the frame through the DAC.
//   text mode:     NAME.txt, 25 lines of 80 characters, code page 437 shown as
//                  UTF-8 (character 0 as a blank), each line ending in "\n";
//                  NAME.attr.txt, 25 lines of 160 upper-case hex digits, two a
//                  cell (the attribute byte: background digit, then
//                  foreground), each line ending in "\n".
// Each file is written under a temporary name and renamed into place (see
// platform/record_file.h): a link at the name is replaced, never followed, and
// a failed write leaves no file.
bool write_snapshot(const std::string& folder, const std::string& name);
// The same, with the reason for a failure in *why.
bool write_snapshot(const std::string& folder, const std::string& name, std::string* why);

}  // namespace pc
