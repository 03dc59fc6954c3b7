// The map view: 25 x 23 tiles of 18 x 20 pixels composed in memory (overlays,
// reflections, brightened and dotted tiles) and put on the screen in one pass;
// and the flood fill of the character screens.
#pragma once
#include <cstdint>

namespace ndv {

constexpr int kViewTileColumns = 25;
constexpr int kViewTileRows = 23;
constexpr int kViewWidth = kViewTileColumns * 18;   // 450
constexpr int kViewHeight = kViewTileRows * 20;     // 460
constexpr int kViewLeft = 15, kViewTop = 25;     // on the screen
constexpr uint32_t kViewBytes = uint32_t(kViewWidth) * kViewHeight;

// Tile modes of put_view_tile beyond "the slot as it is".
constexpr int kTileOverlay = -1;
constexpr int kTileBlack = 0;
constexpr int kTileGreyed = 8;  // remembered, out of sight
constexpr int kTileBrightest = 103;  // 100..103 brighten by mode - 99
constexpr int kTileDotsSparse = 201, kTileDotsDense = 203;
constexpr int kTileHatched = 300;

// The map view's own buffer; like the screen, it outlives a game.
struct MapViewState {
  uint8_t map_view_buffer[kViewBytes] = {};
  // Set before a tile that is to be drawn as a reflection; put_view_tile
  // clears it.
  bool view_reflection = false;
};
extern MapViewState map_view_state;

// Puts one tile (column 1..25, row 1..23) into the view buffer.
void put_view_tile(int column, int row, int slot, int mode);
void blit_map_view();
// Fills back_buffer round (x, y) in the drawing colour, up to the border colour.
void flood_fill(int x, int y, int border);

}  // namespace ndv
