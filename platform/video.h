// What the front ends need of the video hardware: which mode is shown, the
// 800x600 frame through the DAC, the text screen cells and cursor, and snapshots.
// The devices behind it (VGA DAC, VESA window, text screen, int 10h) have their
// own headers.
#pragma once
#include <cstdint>
#include <string>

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

// Writes the screen as it is now: NAME.png in graphics mode; NAME.txt (25 lines
// of 80 characters, UTF-8) and NAME.attr.txt in text mode. False on failure.
bool write_snapshot(const std::string& folder, const std::string& name);

}  // namespace pc
