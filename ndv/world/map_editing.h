// Editing a map that may not be on screen: open it into the edit buffers,
// change cells and things, find a spot of some kind, and save it back; and the
// marks the game leaves on the world sheet the player is on.
#pragma once
#include <string>

#include "ndv/world/thing_list.h"

namespace ndv {

// The edit buffers, in map coordinates.
struct EditMap {
  std::string header;
  uint8_t cells[24][49] = {};  // row y (1..23), column x (1..48)
  ThingList things{};
  bool is_current = false;
  int spot_x = 0, spot_y = 0;  // the last spot found, (0, 0) when none
};
extern EditMap edit_map;

// Opens a map for editing: the current map from the grid and the thing list,
// another from the character directory (and the world directory when the
// character has no copy yet). False when it could not be read.
bool open_map_for_edit(const std::string& name);
// Writes the edit back: into the grid and the thing list, or into the
// character directory's files.
void save_edit_map(const std::string& name);
int glyph_on_edit_map(int terrain);
void set_edit_map_cell(int x, int y, int terrain);
// Adds to an equal thing of the same kind, cell and id, else into a free entry.
void add_edit_map_thing(int kind, int x, int y, int id, int count);
// Spot kinds: 1 field, 2 shore, 3 trees, 4 settlement ground, 5 open ground.
int find_spot_on_edit_map(int spot_kind);

// A fire (what = 100) or a trace of activity `what` at a spot of the kind on
// the player's world sheet; 1 when placed.
int place_world_sheet_object(int spot_kind, int what);

// The object file of a map: 200 things in map coordinates.
bool read_map_things(const std::string& path, ThingList* things);
// Writes it whole in place of the old one (under its work name first); false,
// the old one kept, when that failed.
bool write_map_things(const std::string& path, const ThingList& things);

}  // namespace ndv
