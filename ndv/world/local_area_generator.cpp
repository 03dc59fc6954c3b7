#include "ndv/world/local_area_generator.h"

#include <cstdio>

#include "ndv/base/random.h"
#include "ndv/base/setup_record.h"
#include "ndv/base/text_lines.h"
#include "ndv/world/caves.h"
#include "ndv/world/generator_buffer.h"
#include "ndv/world/map_editing.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/places.h"
#include "ndv/world/terrain_maker.h"
#include "ndv/world/terrain_types.h"
#include "platform/pc.h"

namespace ndv {

namespace {

// The character directory as the game names it, its folder in the game's own
// ("C:\AINO" from a game started in "C:\"), or as a plain folder name: either
// keeps every file of the request inside the game's folders.
bool character_dir_allowed(const std::string& dir) {
  if (is_plain_file_name(dir, 8)) return true;
  const std::string base = game_path("");
  return !base.empty() && dir.size() > base.size() && dir.compare(0, base.size(), base) == 0 &&
         is_plain_file_name(dir.substr(base.size()), 8);
}

constexpr const char* kRequestFile = "RNDHOUSE.DAT";
// Draws of a cell for the second entrance before the map is left unmarked.
constexpr int kEntranceTries = 10000;

struct PlaceWord {
  const char* word;
  int kind;
};
// Looked for in this order; the last one found wins ("HIDDEN_CAVE" holds "CAVE").
constexpr PlaceWord kPlaceWords[] = {
    {.word = "CAVE", .kind = kPlaceCave},
    {.word = "HIDDEN_CAVE", .kind = kPlaceHiddenCave},
    {.word = "CAMP", .kind = kPlaceWarCamp},
    {.word = "NEW SETTLED AREA!", .kind = kPlaceNewSettledArea},
    {.word = "VILLAGE!", .kind = kPlaceVillage},
    {.word = "SETTLEMENT!", .kind = kPlaceSettlement},
    {.word = "DWELLING PLACE", .kind = kPlaceDwelling},
};

// The request's region line holds a description of the index whole (its
// lines are shorter than this).
constexpr int kRegionLineLimit = 80;

// One line of the request, whole, with at most limit - 2 characters kept: the
// limit counts the line end and the terminating zero. A longer line is cut
// rather than read on into the next one.
std::string request_line(pc::DosFile* file, int limit) {
  std::string line;
  for (int c = pc::dos_fgetc(file); c != pc::kDosEof && c != '\n'; c = pc::dos_fgetc(file)) line += char(c);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (int(line.size()) > limit - 2) line.resize(size_t(limit - 2));
  return line;
}

bool file_exists(const std::string& path) {
  int handle = pc::dos_open(path.c_str(), pc::kOpenRead | pc::kOpenBinary);
  if (handle < 0) return false;
  pc::dos_close(handle);
  return true;
}

void run_builder(int kind) {
  switch (kind) {
    case kPlaceCave: build_cave(); break;
    case kPlaceHiddenCave: build_hidden_cave(); break;
    case kPlaceWarCamp: build_camp(); break;
    case kPlaceNewSettledArea: build_new_settled_area(); break;
    case kPlaceVillage: build_village(); break;
    case kPlaceSettlement: build_settlement(); break;
    case kPlaceDwelling: gen_dwelling(); break;
    default: break;
  }
}

// A hidden cave's second way in: a hidden-cave cell on open ground of the map
// the player came from, and the exit marker that leads from that cell into the
// cave. The current map is marked in memory (the save that follows the entry
// writes it); any other map in its character-directory copy.
void mark_second_entrance(const std::string& from_map, const std::string& cave_name) {
  if (!open_map_for_edit(from_map)) return;
  int x = rnd(40) + 1, y = rnd(23) + 1;
  int tries = 1;
  while (edit_map.cells[y][x] != terrain_byte::kGround) {
    if (tries++ >= kEntranceTries) return;
    x = rnd(48) + 1;
    y = rnd(23) + 1;
  }
  set_edit_map_cell(x, y, terrain_byte::kHiddenCave);
  char marker[32];
  std::snprintf(marker, sizeof marker, ">%d,%d:", x + kMapOffsetX, y + kMapOffsetY);
  edit_map.header += marker + cave_name + "!";
  save_edit_map(from_map);
}

}  // namespace

bool read_map_request(MapRequest* request) {
  pc::DosFile* file = pc::dos_fopen(kRequestFile, "r");
  if (!file) return false;
  MapRequest& r = *request;
  r.place_line = request_line(file, 30);
  r.request_kind = request_line(file, 80);
  r.number = request_line(file, 80);
  r.month = request_line(file, 80);
  r.new_map_name = request_line(file, 10);
  r.character_dir = request_line(file, 80);
  r.world_dir = request_line(file, 80);
  r.current_map = request_line(file, 10);
  r.unused = request_line(file, 80);
  // Read whole, as the description index holds it: a place made from within a
  // place (a cave's next level) takes the description of the one it is made
  // from.
  r.region_description = request_line(file, kRegionLineLimit);
  pc::dos_fclose(file);
  return true;
}

int place_kind_of(const std::string& place_line) {
  int kind = kPlaceNone;
  for (const PlaceWord& p : kPlaceWords) {
    if (place_line.find(p.word) != std::string::npos) kind = p.kind;
  }
  return kind;
}

int build_local_map() {
  MapRequest request;
  if (!read_map_request(&request)) return 0;
  if (request.place_line.find('#') != std::string::npos) {
    std::string terrain = request.place_line;
    terrain.pop_back();
    terrain_make(terrain, request.world_dir, request.new_map_name, request.request_kind, request.number,
                 request.month, request.region_description);
    return 0;
  }
  LocalAreaGeneration& g = local_area_generation;
  init_gen_buffer();
  g.cave_level = 0;
  g.output_prefix = request.character_dir + "\\";
  g.new_map_name = request.new_map_name;
  g.place_text = request.place_line;
  if (g.place_text.find('!') != std::string::npos) g.place_text.pop_back();
  g.region_description = request.region_description;
  g.place_kind = place_kind_of(request.place_line);
  if (g.new_map_name.empty()) return 255;
  if (g.place_kind == kPlaceNone) return 0;
  // Every file made from the request stays inside the game's own folders.
  if (!is_plain_file_name(g.new_map_name, 8) || !character_dir_allowed(request.character_dir) ||
      !is_plain_file_name(request.world_dir, 8))
    return 0;
  // A place the world provides is never generated.
  if (file_exists(map_file_path(request.world_dir, g.new_map_name, ".map"))) return 0;
  if (g.place_kind == kPlaceCave) {
    g.cave_flag = true;
    const std::string& name = g.new_map_name;
    for (size_t i = name.size() < 2 ? 0 : name.size() - 2; i < name.size(); ++i) {
      if (name[i] < '0' || name[i] > '9') break;
      g.cave_level = g.cave_level * 10 + (name[i] - '0');
    }
  }
  run_builder(g.place_kind);
  Save();
  if (g.place_kind == kPlaceHiddenCave && !request.current_map.empty())
    mark_second_entrance(request.current_map, g.new_map_name);
  return 0;
}

}  // namespace ndv
