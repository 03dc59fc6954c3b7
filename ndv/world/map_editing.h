// Editing a map that may not be on screen: open it into the edit buffers,
// change cells and things, find a spot of some kind, and save it back; and the
// marks the game leaves on the world sheet the player is on.
#pragma once
#include <string>
#include <vector>

#include "platform/pc.h"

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

// The maps edited off screen since the last save (the world sheet a local
// map's people leave their traces on, the news of a region, a hidden cave's
// second way in), each as its last edit left it: they wait for the next save,
// which writes them with his files (edited_map_files), and the next edit of
// one reads it from here. Reset with every game.
struct EditedMaps {
  struct Map {
    std::string name;
    std::string header;
    uint8_t cells[24][49] = {};
    ThingList things{};
  };
  std::vector<Map> maps;
};
extern EditedMaps edited_maps;

// Opens a map for editing: the current map from the grid and the thing list,
// another as it was last edited since the save, else from the character
// directory (and the world directory when the character has no copy yet).
// False when it could not be read.
bool open_map_for_edit(const std::string& name);
// Keeps the edit: in the grid and the thing list, or among the edited maps,
// for the next save.
void save_edit_map(const std::string& name);
// The files of the maps edited since the last save, as that save writes them
// in the character directory: the map and its things; none of the maps named
// in `gone`.
std::vector<pc::SetFile> edited_map_files(const std::vector<std::string>& gone);
// The save that wrote them went in.
void edited_maps_saved();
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
// Its bytes, each thing's record in turn, as a save writes them.
std::vector<uint8_t> map_things_bytes(const ThingList& things);
// Writes it whole in place of the old one (under its work name first); false,
// the old one kept, when that failed.
bool write_map_things(const std::string& path, const ThingList& things);

}  // namespace ndv
