/*
 * Edits a map sheet other than through the view. open_map_for_edit loads one sheet into edit_map:
 * from the loaded map, with thing coordinates shifted to sheet coordinates, from the edited_maps
 * cache, or from the character directory and then the world directory. save_edit_map writes the
 * sheet back to the loaded map or into the cache. edited_map_files turns the cache into .map and
 * .dat files, and edited_maps_saved empties it. edit_map holds one sheet at a time, so open, the
 * edits and save must all use the same name before another sheet is opened.
 */
#include "ndv/world/map_editing.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ndv/base/character_dir.h"
#include "ndv/base/player.h"
#include "ndv/base/random.h"
#include "ndv/base/safe_file.h"
#include "ndv/base/text_lines.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/terrain_types.h"
#include "platform/pc.h"

namespace ndv {

EditMap edit_map;
EditedMaps edited_maps;
const pc::RunStateReset reset_edited_maps("edited_maps", edited_maps);

namespace {

// Row length limit passed to read_text_line when a sheet row is read.
constexpr int kEditRowLimit = 59;
// A .dat file holds exactly kThingListSize records of kThingBytes each.
constexpr int kObjectFileBytes = kThingListSize * kThingBytes;
constexpr int kSpotTries = 10000;
// A 'what' of this value places a fire; any other value places an activity trace with that id.
constexpr int kFire = 100;

// Cells off the sheet count as dry, so the shore test at an edge looks only at the neighbours
// inside the sheet.
bool edit_cell_water(int x, int y) {
  if (x < 1 || x > kMapColumns || y < 1 || y > kMapRows) return false;
  return terrain_has_flag(edit_map.cells[y][x], kTerrainWater) != 0;
}

// Spot kinds: 1 field, 2 a dry cell with water on at least one of its four sides, 3 trees, 4
// settlement, 5 ground flag. Any other kind never fits.
bool spot_fits(int kind, int x, int y) {
  int terrain = edit_map.cells[y][x];
  switch (kind) {
    case 1: return terrain == terrain_byte::kField;
    case 2:
      return !edit_cell_water(x, y) && (edit_cell_water(x, y - 1) || edit_cell_water(x + 1, y) ||
                                        edit_cell_water(x, y + 1) || edit_cell_water(x - 1, y));
    case 3: return terrain_has_flag(terrain, kTerrainTrees) != 0;
    case 4: return terrain == terrain_byte::kSettlement;
    case 5: return terrain_has_flag(terrain, kTerrainGround) != 0;
    default: return false;
  }
}

bool read_edit_map_file(const std::string& dir, const std::string& name) {
  pc::DosFile* file = pc::dos_fopen(map_file_path(dir, name, ".MAP").c_str(), "rb");
  if (!file) return false;
  // Without its whole first line the rows cannot be told from it.
  if (!read_map_header(file, &edit_map.header)) {
    pc::dos_fclose(file);
    return false;
  }
  std::string line;
  // line[0] is skipped because column 0 is the row's blank. Short lines and missing rows keep the
  // blanks that open_map_for_edit set beforehand.
  for (int y = 1; y <= kMapRows && read_text_line(file, kEditRowLimit, &line); ++y) {
    for (int x = 1; x <= kMapColumns && x < int(line.size()); ++x) edit_map.cells[y][x] = uint8_t(line[size_t(x)]);
  }
  pc::dos_fclose(file);
  return true;
}

}  // namespace

// The result is true only for a file of full size. A shorter file still fills in the records it
// holds whole.
bool read_map_things(const std::string& path, ThingList* things) {
  *things = ThingList{};
  int handle = pc::dos_open(path.c_str(), pc::kOpenRead | pc::kOpenBinary);
  if (handle < 0) return false;
  uint8_t bytes[kObjectFileBytes] = {};
  int got = pc::dos_read(handle, bytes, sizeof bytes);
  pc::dos_close(handle);
  // A read error leaves the list empty.
  if (got < 0) return false;
  // A short file gives the records it holds whole; the rest stay empty.
  for (int i = 0; i < got / kThingBytes; ++i) {
    (*things)[size_t(i)] = read_thing(std::span<const uint8_t, kThingBytes>(bytes + i * kThingBytes, kThingBytes));
  }
  return got == kObjectFileBytes;
}

std::vector<uint8_t> map_things_bytes(const ThingList& things) {
  std::vector<uint8_t> bytes(kObjectFileBytes);
  for (int i = 0; i < kThingListSize; ++i)
    write_thing(things[size_t(i)], std::span<uint8_t, kThingBytes>(bytes.data() + i * kThingBytes, kThingBytes));
  return bytes;
}

bool write_map_things(const std::string& path, const ThingList& things) {
  const std::vector<uint8_t> bytes = map_things_bytes(things);
  // Written under its work name and then put in place: never left half written.
  return write_file_safely(path, bytes.data(), bytes.size());
}

bool open_map_for_edit(const std::string& name) {
  edit_map.is_current = name == field_text(player.map_name);
  // Blanks first, so any cell a file doesn't give reads as a space.
  std::memset(edit_map.cells, ' ', sizeof edit_map.cells);
  if (edit_map.is_current) {
    edit_map.header = loaded_map.map_header;
    for (int y = 1; y <= kMapRows; ++y) {
      // The loaded map is addressed in view coordinates, so each sheet cell is read at its offset.
      for (int x = 1; x <= kMapColumns; ++x) edit_map.cells[y][x] = uint8_t(get_terrain(x + kMapOffsetX, y + kMapOffsetY));
    }
    edit_map.things = thing_list;
    for (Thing& thing : edit_map.things) {
      // Free slots (kind 0) keep their coordinates unshifted.
      if (thing.kind == 0) continue;
      thing.x = uint8_t(thing.x - kMapOffsetX);
      thing.y = uint8_t(thing.y - kMapOffsetY);
    }
    return true;
  }
  // Names that fail is_plain_file_name(name, 12) open nothing.
  if (!is_plain_file_name(name, 12)) return false;
  // A cached copy takes priority over the files, so changes not yet saved are kept.
  for (const EditedMaps::Map& edited : edited_maps.maps) {
    if (edited.name != name) continue;
    edit_map.header = edited.header;
    std::memcpy(edit_map.cells, edited.cells, sizeof edit_map.cells);
    edit_map.things = edited.things;
    return true;
  }
  // A sheet of a world the character has not changed yet is read from the world.
  std::string dir = current_character.char_dir;
  if (!read_edit_map_file(dir, name)) {
    dir = field_text(player.world_dir);
    if (!read_edit_map_file(dir, name)) return false;
  }
  // The things are read from the same directory the map came from. The result is ignored, so a
  // missing or short .dat leaves an empty or partial list.
  read_map_things(map_file_path(dir, name, ".dat"), &edit_map.things);
  return true;
}

void save_edit_map(const std::string& name) {
  // The current map goes straight back into the loaded map and the thing list, with coordinates
  // shifted back by the offsets.
  if (edit_map.is_current) {
    loaded_map.map_header = edit_map.header;
    for (int y = 1; y <= kMapRows; ++y) {
      for (int x = 1; x <= kMapColumns; ++x) set_terrain(x + kMapOffsetX, y + kMapOffsetY, edit_map.cells[y][x]);
    }
    thing_list = edit_map.things;
    for (Thing& thing : thing_list) {
      if (thing.kind == 0) continue;
      thing.x = uint8_t(thing.x + kMapOffsetX);
      thing.y = uint8_t(thing.y + kMapOffsetY);
    }
    return;
  }
  if (!is_plain_file_name(name, 12)) return;
  EditedMaps::Map* kept = nullptr;
  for (EditedMaps::Map& edited : edited_maps.maps)
    if (edited.name == name) kept = &edited;
  // Each name has one cache entry: an existing entry is overwritten, otherwise a new one is
  // appended.
  if (!kept) kept = &edited_maps.maps.emplace_back();
  kept->name = name;
  kept->header = edit_map.header;
  std::memcpy(kept->cells, edit_map.cells, sizeof kept->cells);
  kept->things = edit_map.things;
}

// Names listed in gone are left out. Every other cached sheet yields a .dat and a .map in the
// character directory; the .map is the header followed by kMapRows rows, each starting with a
// blank.
std::vector<pc::SetFile> edited_map_files(const std::vector<std::string>& gone) {
  std::vector<pc::SetFile> files;
  for (const EditedMaps::Map& edited : edited_maps.maps) {
    if (std::find(gone.begin(), gone.end(), edited.name) != gone.end()) continue;
    std::vector<std::string> lines{edited.header};
    for (int y = 1; y <= kMapRows; ++y) {
      std::string row(reinterpret_cast<const char*>(edited.cells[y]), kMapColumns + 1);
      row[0] = ' ';
      lines.push_back(std::move(row));
    }
    files.push_back(bytes_file(map_file_path(current_character.char_dir, edited.name, ".dat"), map_things_bytes(edited.things)));
    files.push_back(text_file(map_file_path(current_character.char_dir, edited.name, ".map"), std::move(lines)));
  }
  return files;
}

// Must follow the writing of the files, or the next save writes the same sheets again.
void edited_maps_saved() { edited_maps.maps.clear(); }

// 1 as soon as any cell of the sheet holds the given terrain, otherwise 0.
int glyph_on_edit_map(int terrain) {
  for (int y = 1; y <= kMapRows; ++y) {
    for (int x = 1; x <= kMapColumns; ++x) {
      if (edit_map.cells[y][x] == terrain) return 1;
    }
  }
  return 0;
}

void set_edit_map_cell(int x, int y, int terrain) {
  if (x < 1 || x > kMapColumns || y < 1 || y > kMapRows) return;
  edit_map.cells[y][x] = uint8_t(terrain);
}

// A thing with the same kind, cell and id gets the count added to it. Otherwise the thing goes
// into the first free slot, and nothing is added when the list is full.
void add_edit_map_thing(int kind, int x, int y, int id, int count) {
  for (Thing& thing : edit_map.things) {
    if (thing.kind == kind && thing.x == x && thing.y == y && thing.id == id) {
      thing.count += count;
      return;
    }
  }
  for (Thing& thing : edit_map.things) {
    if (thing.kind == 0) {
      thing = Thing{uint8_t(x), uint8_t(y), uint8_t(kind), count, id};
      return;
    }
  }
}

// Cells are drawn as rnd(43)+3 and rnd(18)+3, which keeps them away from the edges. After
// kSpotTries misses the spot stays at 0,0 and the result is 0.
int find_spot_on_edit_map(int spot_kind) {
  edit_map.spot_x = 0;
  edit_map.spot_y = 0;
  for (int tries = 0; tries < kSpotTries; ++tries) {
    int x = rnd(43) + 3;
    int y = rnd(18) + 3;
    if (spot_fits(spot_kind, x, y)) {
      edit_map.spot_x = x;
      edit_map.spot_y = y;
      return 1;
    }
  }
  return 0;
}

// When no spot fits, the sheet isn't saved and 0 is returned. A fire gets a count of rnd(30)+60.
int place_world_sheet_object(int spot_kind, int what) {
  const std::string sheet = field_text(player.world_sheet);
  if (!open_map_for_edit(sheet)) return 0;
  if (!find_spot_on_edit_map(spot_kind)) return 0;
  if (what == kFire) {
    add_edit_map_thing(kThingFire, edit_map.spot_x, edit_map.spot_y, 0, rnd(30) + 60);
  } else {
    add_edit_map_thing(kThingActivityTrace, edit_map.spot_x, edit_map.spot_y, what, 1);
  }
  save_edit_map(sheet);
  return 1;
}

}  // namespace ndv
