// Local maps of world cells: when the player zooms into a cell, or an
// encounter or a scene takes place there, the cell's terrain becomes a map of
// 48 × 23 cells in the world directory, with wild plants by the season, rocks,
// branches and puddles, and the scene's or the encounter's things. A map that
// exists keeps its cells and only gains things.
#pragma once
#include <cstdint>
#include <string>

#include "ndv/world/map_grid.h"
#include "ndv/world/thing_list.h"

namespace ndv {

// The map being made: rows 1..23 (row 24 is never written).
struct TerrainMaking {
  std::string header;
  uint8_t cells[kMapRows + 2][kMapColumns + 1] = {};  // [y][x]; [y][0] is the row's blank
  ThingList things{};
  int month = 0;
  // The creature an encounter request placed, as its map's things hold it;
  // kind 0 when the last request placed none.
  Thing encounter{};
};
extern TerrainMaking terrain_making;

// Makes the map `new_name` of a terrain word ("CONIFEREOUS", "HILLS" ...) for a
// request kind "ZOOM", "ENCOUNTER" or "SCENE1".."SCENE5".
void terrain_make(const std::string& place_line, const std::string& world_dir, const std::string& new_name,
                  const std::string& request_kind, const std::string& number, const std::string& month,
                  const std::string& region);

// The first free entry gets the thing; false when all 200 are used (or the
// item or creature has no number).
bool add_terrain_thing(int kind, int x, int y, int id, int count);
// Things of the kind and id on cells of the byte, as many as the byte's share
// of the map, the season and the base give.
void scatter_seasonal_things(int base, int cell, int kind, int id);
// The wild plants of a plant letter.
void place_wild_plants(char letter);

}  // namespace ndv
