// The map being played, in view coordinates: the 48 × 23 cells of the map in
// the middle of an 88 × 47 grid whose border holds the facing edges of the eight
// neighbour maps. Loading a map (the character's own copy before the world's),
// its neighbours' edges, the explored-map memory, saving the map back, and the
// seasonal pass that freezes water and shapes shores.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ndv/base/random.h"
#include "ndv/base/safe_file.h"
#include "ndv/world/map_kinds.h"
#include "platform/pc.h"

namespace ndv {

// Map coordinates run 1..48 × 1..23; map cell (x, y) is view cell
// (x + 20, y + 12), so the centre map is columns 21..68, rows 13..35.
constexpr int kMapColumns = 48;
constexpr int kMapRows = 23;
constexpr int kGridColumns = 88;
constexpr int kGridRows = 47;
constexpr int kMapOffsetX = 20;
constexpr int kMapOffsetY = 12;
// Whether the cell lies off the map being played, on a neighbour's edge.
inline bool off_centre_map(int x, int y) {
  return x <= kMapOffsetX || x > kMapOffsetX + kMapColumns || y <= kMapOffsetY || y > kMapOffsetY + kMapRows;
}
// A random column and a random row of the centre map, one draw each.
inline int random_centre_x() { return rnd(kMapColumns) + kMapOffsetX + 1; }
inline int random_centre_y() { return rnd(kMapRows) + kMapOffsetY + 1; }
// The longest header the game writes: a marker is added only within it. An
// older save may hold a longer one, which is read whole up to
// kLongestMapHeader.
constexpr int kMapHeaderLimit = 499;
constexpr size_t kLongestMapHeader = 64 * 1024;

constexpr uint8_t kOffGridTerrain = 32;  // what get_terrain gives outside the grid

// The map being played. The start of a game and every map entry load it, so the
// reset of a game leaves it alone.
struct LoadedMap {
  // Row y, column x; only columns 1..88 of rows 1..47 are used.
  uint8_t map_grid[48][100]{};
  // The current map's first line: type words and exit markers.
  std::string map_header;
  // kWorldMapKind, kLocalMapKind or kInteriorMapKind.
  uint8_t map_level = kInteriorMapKind;
};
extern LoadedMap loaded_map;

// A cell of the grid: columns 1..88, rows 1..47.
constexpr bool on_grid(int x, int y) { return x >= 1 && x <= kGridColumns && y >= 1 && y <= kGridRows; }

int get_terrain(int x, int y);
void set_terrain(int x, int y, int terrain);

// Reads a map: the character's copy, else the world's; its header and all its
// rows must be there. A damaged copy of the character is passed over with a
// note (the world's is read); the game ends when no whole map is left. Then
// the neighbours' edges and the map memory.
void load_map(const std::string& name, const std::string& world_dir);
// Reads the header, a map file's first line, whole (without its line end),
// so that the rows start on the next line; false at the end of the file, or
// for a line longer than kLongestMapHeader, of which nothing is kept.
bool read_map_header(pc::DosFile* file, std::string* header);
// Reads a map file whole: its header and 23 rows of 48 cells (each after a
// leading column). False when the file is missing, has no header or is cut
// short.
bool read_whole_map(const std::string& path, std::string* header, uint8_t (*rows)[kMapColumns + 1]);
// Whether a name can be a map's: a plain file name of at most 12 letters,
// which never leads out of the game's folders.
bool is_map_name(const std::string& name);
// Whether load_map would find a whole copy of the map: the character's, or
// the world's.
bool map_can_be_loaded(const std::string& name, const std::string& world_dir);
void load_neighbour_edges(const std::string& name, const std::string& world_dir);
// Path of the neighbour (dx, dy) of a map, or "CANTOPEN".
std::string neighbour_map_path(int dx, int dy, const std::string& name, const std::string& world_dir);

// Clears the view layers and reads the map's ".PLM" into the remembered layer
// (writing it from the cleared layer first when it is missing).
void load_map_memory(const std::string& name);
// The ".PLM" and the map itself, as files of the character directory.
std::vector<pc::SetFile> map_snapshot_files(const std::string& name);
// The rows of the ".PLM" those files hold: what he remembers of the map now.
std::vector<std::string> remembered_rows();

// Ice in winter, water again in spring, and the shapes of the shores; things
// used up or without an item go. Reads the month of the game clock.
void apply_season_to_map();

// Paths of a map's files: "<dir>\<name><extension>".
std::string map_file_path(const std::string& dir, const std::string& name, const char* extension);

}  // namespace ndv
