/*
 * Holds the visible and remembered layers and resets both of them. It also turns a heading into
 * its unit step and a month into its season, for the view and the weather.
 */
#include "ndv/world/view_layers.h"

#include <cstring>

namespace ndv {

ViewLayers view_layers;

namespace {

// Row 0 is left untouched. The memset makes byte 0 and byte 178 zero before byte 1 and the 88
// cells are filled.
void clear_layer(uint8_t (&layer)[kViewLayerRows][kViewLayerRowBytes]) {
  for (int y = 1; y < kViewLayerRows; ++y) {
    uint8_t* row = layer[y];
    std::memset(row, 0, kViewLayerRowBytes);
    row[1] = ' ';
    for (int x = 1; x <= 88; ++x) {
      row[2 * x] = ' ';
      row[2 * x + 1] = kNotSeenState;
    }
  }
}

// heading & 7 wraps any heading, so heading 9 acts as 1: dx 1, dy -1, one step north-east.
constexpr int kHeadingDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int kHeadingDy[8] = {0, -1, -1, -1, 0, 1, 1, 1};

}  // namespace

void clear_view_layers() {
  clear_layer(view_layers.visible_layer);
  clear_layer(view_layers.remembered_layer);
}

int heading_dx(int heading) { return kHeadingDx[heading & 7]; }
int heading_dy(int heading) { return kHeadingDy[heading & 7]; }

int season_of_month(int month) {
  switch (month) {
    case 4: case 5: return 1;
    case 6: case 7: return 2;
    case 8: case 9: case 10: return 3;
    case 1: case 2: case 3: case 11: case 12: return 4;
    default: return 0;
  }
}

}  // namespace ndv
