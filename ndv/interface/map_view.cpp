/*
 * Composes the map view in its own 450 x 460 buffer and copies it to the screen. put_view_tile
 * takes the work sprite, loaded from a slot or altered in place by the mode, and writes it at 18 x
 * 20 steps, upside down when the one-shot view_reflection flag was set; blit_map_view copies each
 * buffer row into the banked video window. flood_fill works apart from these, on back_buffer.
 */
#include "ndv/interface/map_view.h"

#include <cstring>

#include "ndv/base/random.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/screen_buffers.h"
#include "ndv/interface/sprites.h"
#include "ndv/interface/vesa.h"

namespace ndv {

MapViewState map_view_state;

namespace {

// Raises a shade within its ramp of 16: by k, else k / 2, else 2, else not.
uint8_t brighten(uint8_t p, int k) {
  // Shades below 16 or above 208 stay. With k = 4: 45 + 4 = 49 leaves ramp 2, 45 + 2 = 47 does
  // not, so 45 becomes 47.
  if (p < 16 || p > 208) return p;
  for (int step : {k, k / 2, 2})
    if ((p + step) / 16 == p / 16) return uint8_t(p + step);
  return p;
}

void sprinkle_dots(int spacing) {
  // Modes 201 to 203 give spacings 15, 10 and 5, each step lengthened by a random part.
  for (int i = 0; i < kSpriteBytes; i += spacing + rnd(spacing)) sprite_store.work_sprite[size_t(i)] = 1;
}

}  // namespace

void put_view_tile(int column, int row, int slot, int mode) {
  // The flag is taken and cleared before the range check, so even a refused tile uses it up.
  bool reflected = map_view_state.view_reflection;
  map_view_state.view_reflection = false;
  if (column < 1 || column > kViewTileColumns || row < 1 || row > kViewTileRows) return;

  // Black, dotted and hatched tiles work on what the work sprite holds.
  bool dotted = mode >= kTileDotsSparse && mode <= kTileDotsDense;
  if (mode != kTileBlack && !dotted && mode != kTileHatched) get_sprite(slot);
  if (mode == kTileBlack) sprite_store.work_sprite.fill(0);
  else if (mode == kTileGreyed) recolour_work_sprite(8);
  else if (mode >= 100 && mode <= kTileBrightest)
    for (auto& p : sprite_store.work_sprite) p = brighten(p, mode - 99);
  else if (dotted) sprinkle_dots(15 - 5 * (mode - kTileDotsSparse));
  else if (mode == kTileHatched)
    for (int i = 0; i < kSpriteBytes; i += 7) sprite_store.work_sprite[size_t(i)] = 5;

  const int x0 = 18 * (column - 1);
  for (int i = 0; i < kSpriteHeight; ++i) {
    // A reflection lands upside down one row lower; below the last tile row
    // there is no room for its top row.
    int buffer_row = reflected ? 20 * row - i : 20 * (row - 1) + i;
    if (buffer_row >= kViewHeight) continue;
    uint8_t* to = &map_view_state.map_view_buffer[size_t(buffer_row) * kViewWidth + size_t(x0)];
    const uint8_t* from = &sprite_store.work_sprite[size_t(i) * kSpriteWidth];
    if (mode == kTileOverlay) {
      for (int c = 0; c < kSpriteWidth; ++c)
        if (from[c] != kTransparent) to[c] = from[c];
    } else {
      std::memcpy(to, from, kSpriteWidth);
    }
  }
}

void blit_map_view() {
  for (int r = 0; r < kViewHeight; ++r) {
    uint32_t offset = uint32_t(kViewTop + r) * kScreenWidth + kViewLeft;
    const uint8_t* row = &map_view_state.map_view_buffer[size_t(r) * kViewWidth];
    // Bytes left in the current 64 KiB bank: a row starting with only 256 of them writes 256 bytes
    // there and the other 194 at the start of the next bank.
    uint32_t first_bank_bytes = kBankBytes - (offset & 0xFFFF);
    if (first_bank_bytes >= uint32_t(kViewWidth)) {
      if (int(offset >> 16) != video.current_bank) select_bank(int(offset >> 16));
      std::memcpy(video_window() + (offset & 0xFFFF), row, kViewWidth);
    } else {
      select_bank(int(offset >> 16));
      std::memcpy(video_window() + (offset & 0xFFFF), row, first_bank_bytes);
      select_bank(int(offset >> 16) + 1);
      std::memcpy(video_window(), row + first_bank_bytes, kViewWidth - first_bank_bytes);
    }
  }
  select_bank(0);
}

// Fills from row y downward, then upward, while column x is not the border colour, widening each
// row to the border; column 0 and row 0 are never painted, and a start on the border paints
// nothing.
void flood_fill(int x, int y, int border) {
  if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return;
  const uint8_t colour = uint8_t(get_colour());
  auto at = [](int px, int py) -> uint8_t& { return screen_buffers.back_buffer[size_t(py) * kScreenWidth + size_t(px)]; };
  auto fill_row = [&](int row) {
    for (int c = x; c >= 1 && at(c, row) != border; --c) at(c, row) = colour;
    for (int c = x + 1; c < kScreenWidth && at(c, row) != border; ++c) at(c, row) = colour;
  };
  for (int row = y; row < kScreenHeight && at(x, row) != border; ++row) fill_row(row);
  for (int row = y; row >= 1 && at(x, row) != border; --row) fill_row(row);
}

}  // namespace ndv
