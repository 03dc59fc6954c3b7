/*
 * Loads the map being played into one 88 × 47 view grid: the map's own cells in the middle, and in
 * the border the facing edges of up to eight neighbour maps. load_map reads the character's copy
 * or the world's through read_map_header and read_whole_map, then calls load_neighbour_edges and
 * load_map_memory. get_terrain and set_terrain are the only way to reach loaded_map.map_grid, and
 * both ignore cells outside the grid. map_snapshot_files writes the grid and the remembered layer
 * back in the form read_whole_map and load_map_memory read. apply_season_to_map changes that same
 * grid in place.
 */
#include "ndv/world/map_grid.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ndv/base/character_dir.h"
#include "ndv/base/player.h"
#include "ndv/base/safe_file.h"
#include "ndv/base/text_lines.h"
#include "ndv/interface/exit_game.h"
#include "ndv/interface/notebox.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/view_layers.h"
#include "platform/pc.h"

namespace ndv {

LoadedMap loaded_map;

namespace {

constexpr int kRowLimit = 99;
constexpr int kMaxMapNameLength = 12;

// Bounds every access to map_grid; it is the same test as on_grid in the header.
bool inside_grid(int x, int y) { return x >= 1 && x <= kGridColumns && y >= 1 && y <= kGridRows; }

// Copies map columns first..last of a row line (character c is column c) into
// view row y, shifted by the offset; a short line leaves the rest alone.
void copy_row(const std::string& line, int y, int first, int last, int offset) {
  // Stops at the line's end, so a short neighbour row leaves the rest of its cells as they were.
  for (int column = first; column <= last && column < int(line.size()); ++column) {
    set_terrain(column + offset, y, static_cast<unsigned char>(line[size_t(column)]));
  }
}

// One neighbour's strip. rows_skipped rows are passed over after the header, then rows_read rows
// are copied. Columns first_column..last_column are shifted by column_offset and land from view
// row first_view_row down.
struct NeighbourEdge {
  int dx, dy;
  int rows_skipped, rows_read;
  int first_column, last_column, column_offset;
  int first_view_row;
};

// Example, north: 11 rows skipped, map rows 12..23 go to view rows 1..12, and columns 1..48 + 20
// become 21..68. North-west takes columns 29..48 - 28, which gives view columns 1..20. West reads
// all 23 rows into view rows 13..35. South reads map rows 1..12 into view rows 36..47.
constexpr NeighbourEdge kNeighbourEdges[8] = {
    {-1, -1, 11, 12, 29, 48, -28, 1},  // north-west
    {0, -1, 11, 12, 1, 48, 20, 1},     // north
    {1, -1, 11, 12, 1, 20, 68, 1},     // north-east
    {0, 1, 0, 12, 1, 48, 20, 36},      // south
    {-1, 1, 0, 12, 29, 48, -28, 36},   // south-west
    {1, 1, 0, 12, 1, 20, 68, 36},      // south-east
    {-1, 0, 0, 23, 29, 48, -28, 13},   // west
    {1, 0, 0, 23, 1, 20, 68, 13},      // east
};

// The map's info file goes along into the character directory the first time
// the map is read from the world's.
void copy_info_file(const std::string& name, const std::string& world_dir) {
  std::string own = map_file_path(current_character.char_dir, name, ".nfo");
  // Copies only when the character has no .nfo of his own yet, so his copy is never overwritten.
  if (pc::dos_exists(own.c_str())) return;
  pc::DosFile* from = pc::dos_fopen(map_file_path(world_dir, name, ".nfo").c_str(), "rb");
  if (!from) return;
  std::vector<std::string> lines;
  std::string line;
  while (read_text_line(from, 79, &line)) lines.push_back(line);
  pc::dos_fclose(from);
  if (!write_saved_file(text_file(own, std::move(lines))))
    print_note("!" + name + ".NFO could not be written to the character's folder: the disk may be full.");
}

// Water neighbours north, east, south, west as bits 1, 2, 4, 8 -> shore byte.
uint8_t shore_shape(int water_neighbours, uint8_t old) {
  // Example: water north and east gives 1 | 2 = 3, which is the 1 | 2 case. Three or four water
  // neighbours, and the opposite pairs 1 | 4 and 2 | 8, keep the old byte.
  switch (water_neighbours) {
    case 0: return 244;
    case 1: return 227;
    case 2: return 226;
    case 4: return 215;
    case 8: return 225;
    case 1 | 2: return 224;
    case 1 | 8: return 245;
    case 2 | 4: return 241;
    case 4 | 8: return 248;
    default: return old;
  }
}

}  // namespace

std::string map_file_path(const std::string& dir, const std::string& name, const char* extension) {
  return dir + "\\" + name + extension;
}

int get_terrain(int x, int y) { return inside_grid(x, y) ? loaded_map.map_grid[y][x] : kOffGridTerrain; }

void set_terrain(int x, int y, int terrain) {
  if (inside_grid(x, y)) loaded_map.map_grid[y][x] = uint8_t(terrain);
}

bool is_map_name(const std::string& name) { return is_plain_file_name(name, kMaxMapNameLength); }

bool read_map_header(pc::DosFile* file, std::string* header) {
  header->clear();
  // The line in pieces, however long the run-time's buffer is, until its end.
  constexpr int kPiece = 512;
  std::string piece;
  for (;;) {
    char buffer[kPiece + 1];
    // At the end of the file, a last line without a line end still counts when it is not empty; an
    // empty file gives false.
    if (!pc::dos_fgets(buffer, sizeof buffer, file)) return !header->empty();
    piece = buffer;
    const bool ended = !piece.empty() && piece.back() == '\n';
    if (ended) piece.pop_back();
    if (ended && !piece.empty() && piece.back() == '\r') piece.pop_back();
    // The check runs before each piece is appended, so a line over the limit returns false with an
    // empty header, and the stream is left partway through that line.
    if (header->size() + piece.size() > kLongestMapHeader) {
      header->clear();
      return false;
    }
    *header += piece;
    if (ended) return true;
  }
}

bool read_whole_map(const std::string& path, std::string* header, uint8_t (*rows)[kMapColumns + 1]) {
  pc::DosFile* file = pc::dos_fopen(path.c_str(), "rb");
  if (!file) return false;
  std::string line;
  bool whole = read_map_header(file, header) && !header->empty();
  for (int row = 1; row <= kMapRows && whole; ++row) {
    // A row must be longer than 48 characters. Character 0 is the leading column and is skipped,
    // and characters 1..48 go to rows[row][1..48].
    whole = read_text_line(file, kRowLimit, &line) && int(line.size()) > kMapColumns;
    if (whole) std::memcpy(rows[row] + 1, line.data() + 1, kMapColumns);
  }
  pc::dos_fclose(file);
  return whole;
}

void load_map(const std::string& name, const std::string& world_dir) {
  // Fills the grid with ground first, so any border cell no neighbour supplies reads as ground.
  std::memset(loaded_map.map_grid, terrain_byte::kGround, sizeof loaded_map.map_grid);
  const std::string world_path = map_file_path(world_dir, name, ".map");
  std::string header;
  uint8_t rows[kMapRows + 1][kMapColumns + 1] = {};
  // A map name from a save or a file never leads out of the game's folders.
  if (!is_map_name(name)) exit_game(world_path + " -- couldn't load!");
  // The character's copy first; a damaged one is passed over, so that it is
  // never saved back in its damaged form.
  const std::string own_path = map_file_path(current_character.char_dir, name, ".map");
  // Reads into local buffers, so a failed read of one copy leaves nothing half-loaded in the grid.
  const bool read = read_whole_map(own_path, &header, rows);
  const bool own_damaged = !read && pc::dos_exists(own_path.c_str());
  if (!read) {
    // The message names the file that could not be read: his own copy when
    // it is the only one (a place's map is made in his folder alone).
    if (!pc::dos_exists(world_path.c_str()))
      exit_game(own_damaged ? own_path + " is damaged -- couldn't load!"
                            : world_path + " -- couldn't load!");
    // The world's copy is only read after his own copy failed; the .nfo copy below happens only on
    // this path.
    if (!read_whole_map(world_path, &header, rows)) exit_game(world_path + " is empty or cut short -- couldn't load!");
    if (own_damaged) print_note("!" + name + ".MAP of this character is empty or cut short: the map is read afresh.");
    copy_info_file(name, world_dir);
  }
  loaded_map.map_header = header;
  for (int row = 1; row <= kMapRows; ++row)
    for (int column = 1; column <= kMapColumns; ++column)
      set_terrain(column + kMapOffsetX, row + kMapOffsetY, rows[row][column]);

  // The header decides the kind. LOCAL! is tested last, so it wins when both words are present;
  // neither word leaves an interior map.
  loaded_map.map_level = kInteriorMapKind;
  if (loaded_map.map_header.find("WILDERNES") != std::string::npos) loaded_map.map_level = kWorldMapKind;
  if (loaded_map.map_header.find("LOCAL!") != std::string::npos) loaded_map.map_level = kLocalMapKind;
  // Neighbour edges go after map_level is set, because load_neighbour_edges reads it.
  load_neighbour_edges(name, world_dir);
  load_map_memory(name);
}

bool map_can_be_loaded(const std::string& name, const std::string& world_dir) {
  // Rejects a bad name before any path is built from it; the lookup order then matches load_map.
  if (!is_map_name(name)) return false;
  std::string header;
  uint8_t rows[kMapRows + 1][kMapColumns + 1];
  return read_whole_map(map_file_path(current_character.char_dir, name, ".map"), &header, rows) ||
         read_whole_map(map_file_path(world_dir, name, ".map"), &header, rows);
}

std::string neighbour_map_path(int dx, int dy, const std::string& name, const std::string& world_dir) {
  std::string neighbour = name;
  // A name not starting with 'T' (but not empty) has its last two characters moved as letters. For
  // example, a sheet ending in "AB" with dx = 1 ends in "BB".
  if (!name.empty() && name[0] != 'T') {
    if (name.size() < 2) return "CANTOPEN";
    neighbour[name.size() - 2] = char(neighbour[name.size() - 2] + dx);
    neighbour[name.size() - 1] = char(neighbour[name.size() - 1] + dy);
  } else {
    // "T", the sheet's two letters, then column and row as two digits each.
    if (name.size() != 7) return "CANTOPEN";
    for (int i = 3; i < 7; ++i) {
      if (name[size_t(i)] < '0' || name[size_t(i)] > '9') return "CANTOPEN";
    }
    // Example: "TAB0510" with dx = -1 and dy = 1 gives column 4 and row 11, so the neighbour is
    // "TAB0411". Values outside 0..99 give no neighbour.
    int column = std::stoi(name.substr(3, 2)) + dx;
    int row = std::stoi(name.substr(5, 2)) + dy;
    if (column < 0 || column > 99 || row < 0 || row > 99) return "CANTOPEN";
    char digits[5];
    std::snprintf(digits, sizeof digits, "%02d%02d", column, row);
    neighbour = name.substr(0, 3) + digits;
  }
  // The built name must also pass is_map_name; the character's copy is preferred over the world's,
  // as in load_map.
  if (!is_map_name(neighbour)) return "CANTOPEN";
  std::string own = map_file_path(current_character.char_dir, neighbour, ".map");
  if (pc::dos_exists(own.c_str())) return own;
  std::string world = map_file_path(world_dir, neighbour, ".map");
  if (pc::dos_exists(world.c_str())) return world;
  return "CANTOPEN";
}

void load_neighbour_edges(const std::string& name, const std::string& world_dir) {
  // Only world and local maps have neighbours; the border of an interior map stays ground.
  if (loaded_map.map_level != kWorldMapKind && loaded_map.map_level != kLocalMapKind) return;
  for (const NeighbourEdge& edge : kNeighbourEdges) {
    std::string path = neighbour_map_path(edge.dx, edge.dy, name, world_dir);
    if (path == "CANTOPEN") continue;
    pc::DosFile* file = pc::dos_fopen(path.c_str(), "rb");
    if (!file) continue;
    std::string line;
    bool more = read_map_header(file, &line);
    for (int i = 0; i < edge.rows_skipped && more; ++i) more = read_text_line(file, kRowLimit, &line);
    for (int i = 0; i < edge.rows_read && more; ++i) {
      more = read_text_line(file, kRowLimit, &line);
      if (more) copy_row(line, edge.first_view_row + i, edge.first_column, edge.last_column, edge.column_offset);
    }
    pc::dos_fclose(file);
  }
}

void load_map_memory(const std::string& name) {
  // Clears first, so a map with no .PLM starts with an empty memory.
  clear_view_layers();
  const std::string path = map_file_path(current_character.char_dir, name, ".PLM");
  pc::DosFile* file = pc::dos_fopen(path.c_str(), "rb");
  // A map seen for the first time: what he remembers of it starts empty, and
  // goes to his folder with the save that keeps the map.
  if (!file) return;
  std::string line;
  // Each line is cut to kViewLayerTextLength and copied from column 1. Rows past the file's last
  // line stay cleared.
  for (int y = 1; y <= kGridRows && read_text_line(file, kViewLayerTextLength + 1, &line); ++y) {
    size_t length = std::min(line.size(), size_t(kViewLayerTextLength));
    std::memcpy(&view_layers.remembered_layer[y][1], line.data(), length);
  }
  pc::dos_fclose(file);
}

std::vector<std::string> remembered_rows() {
  std::vector<std::string> rows;
  for (int y = 1; y <= kGridRows; ++y)
    rows.emplace_back(reinterpret_cast<const char*>(&view_layers.remembered_layer[y][1]), kViewLayerTextLength);
  return rows;
}

std::vector<pc::SetFile> map_snapshot_files(const std::string& name) {
  std::vector<std::string> map{loaded_map.map_header};
  for (int y = kMapOffsetY + 1; y <= kMapOffsetY + kMapRows; ++y)
    map.push_back(" " + std::string(reinterpret_cast<const char*>(&loaded_map.map_grid[y][kMapOffsetX + 1]), kMapColumns));
  return {text_file(map_file_path(current_character.char_dir, name, ".PLM"), remembered_rows()),
          text_file(map_file_path(current_character.char_dir, name, ".MAP"), std::move(map))};
}

void apply_season_to_map() {
  const int month = player.month;
  // Winter is months 1–3, 11 and 12. Water freezes only on world and local maps, but ice thaws
  // back to water in months 4–10 on any map.
  const bool winter = (month >= 1 && month <= 3) || month == 11 || month == 12;
  for (int y = 1; y <= kGridRows; ++y) {
    for (int x = 1; x <= kGridColumns - 1; ++x) {
      if (winter && (loaded_map.map_level == kWorldMapKind || loaded_map.map_level == kLocalMapKind)) {
        if (terrain_has_flag(get_terrain(x, y), kTerrainWater)) set_terrain(x, y, terrain_byte::kIce);
      } else if (month >= 4 && month <= 10 && get_terrain(x, y) == terrain_byte::kIce) {
        set_terrain(x, y, terrain_byte::kWater);
      }
    }
  }
  auto water = [](int x, int y) { return terrain_has_flag(get_terrain(x, y), kTerrainWater) != 0; };
  // Shore shapes are chosen after the freeze and thaw pass, so ice counts as water when it carries
  // the kTerrainWater flag.
  for (int y = 2; y <= kGridRows; ++y) {
    for (int x = 1; x <= 71; ++x) {
      if (!water(x, y)) continue;
      int neighbours = (water(x, y - 1) ? 1 : 0) | (water(x + 1, y) ? 2 : 0) | (water(x, y + 1) ? 4 : 0) |
                       (water(x - 1, y) ? 8 : 0);
      set_terrain(x, y, shore_shape(neighbours, uint8_t(get_terrain(x, y))));
    }
  }
  // The scan stops at the first entry whose kind is 0, taken as the end of the list.
  for (int index = 0; index < kThingListSize && thing_list[index].kind != 0; ++index) {
    const Thing& thing = thing_list[index];
    if (thing.kind == kThingGone || (thing.kind == kThingItem && thing.id == 0)) remove_thing(index);
  }
}

}  // namespace ndv
