// The buffer in which the place builders make a map: 23 text rows of a blank
// and 48 cell bytes, a list of the things placed on it, and what the request
// said about the place. The passes that prepare and finish the buffer.
#pragma once
#include <cstdint>
#include <string>

#include "ndv/world/map_grid.h"
#include "ndv/world/place_template_table.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"

namespace ndv {

// Cell bytes that mean something while a place is built.
enum GenGlyph : uint8_t {
  kGenSolid = terrain_byte::kHardRock,  // rock, or ground not built on yet: templates go only here
  kGenBorder = terrain_byte::kVeryHardRock,
  kGenFloor = '1',  // room floor, and the footprint of a template
  kGenTunnel = '2',
  kGenEarthen = terrain_byte::kSurfaceOfTheEarth,  // earthen floor style
};

// Kinds of place a request asks for.
enum PlaceKind : int {
  kPlaceNone = 0,
  kPlaceVillage = 6,
  kPlaceCave = 9,
  kPlaceWarCamp = 10,
  kPlaceHiddenCave = 11,
  kPlaceSettlement = 14,
  kPlaceNewSettledArea = 15,
  kPlaceDwelling = 16,
};

constexpr int kGenBufferRows = 25;  // rows 0..24; rows 1..23 are the map

// The place being built.
struct LocalAreaGeneration {
  int place_kind = kPlaceNone;
  bool cave_flag = false;  // set by the first cave and kept
  int cave_level = 0;
  std::string output_prefix;  // the character directory and a backslash
  std::string new_map_name;
  std::string place_text;          // the place line without its "!"
  std::string region_description;  // of the map the player comes from
  std::string header;              // used when a second entrance is marked
  // cells[y][x]: column x (1..48) of row y; cells[y][0] is the row's blank.
  uint8_t cells[kGenBufferRows][kMapColumns + 1] = {};
  ThingList things{};  // map coordinates; kind 0 is free
  // The template about to be placed, and where the last one went.
  PlaceTemplate current_template{};
  int last_x = 0, last_y = 0, last_rows = 0, last_width = 0;
  // While set, things are put only inside the last placed template.
  bool related = false;
};
extern LocalAreaGeneration local_area_generation;

// The cell (x, y) of the buffer; the byte 0 outside it.
uint8_t gen_cell(int x, int y);
// Sets a cell; nothing outside the buffer.
void set_gen_cell(int x, int y, int glyph);

// Empties the thing list; rows 1..23 become solid inside a border of "#".
void init_gen_buffer();
// Rows 1..24 become open ground.
void fill_gen_ground();
// Solid cells, the border and footprints become open ground.
void open_floor();
// The last pass of a cave: marks become ground, rough walls are smoothed and
// the border is drawn again.
void finish_gen_map();

}  // namespace ndv
