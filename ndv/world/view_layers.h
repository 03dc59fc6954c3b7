// The two layers of the map view: what is drawn now and what the player
// remembers of the current map, cell by cell as glyph and state; the headings'
// steps; and the season of a month, which the view's daylight reads.
#pragma once
#include <cstdint>

namespace ndv {

// Row y (1..47) of a layer is view row y. Byte 1 is a blank; the glyph of
// column x (1..88) is at 2x and its state at 2x + 1; byte 178 is 0, so from
// byte 1 on a row is a text of 177 characters.
constexpr int kViewLayerRows = 48;
constexpr int kViewLayerRowBytes = 179;
constexpr int kViewLayerTextLength = 177;
constexpr uint8_t kNotSeenState = ':';

// What the player sees of the map and what he remembers of it; the start of
// a game and every map entered fill them, so the reset leaves them alone.
struct ViewLayers {
  uint8_t visible_layer[kViewLayerRows][kViewLayerRowBytes] = {};
  uint8_t remembered_layer[kViewLayerRows][kViewLayerRowBytes] = {};
};
extern ViewLayers view_layers;

// Rows 1..47 of both layers: a blank and 88 cells of blank glyph, state ':'.
void clear_view_layers();

// One step in a heading: 0 east, counting counter-clockwise; y grows southwards.
int heading_dx(int heading);
int heading_dy(int heading);

// 1 spring (months 4, 5), 2 summer (6, 7), 3 autumn (8..10), 4 winter (1..3,
// 11, 12), 0 for anything else.
int season_of_month(int month);

}  // namespace ndv
