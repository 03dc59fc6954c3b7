/*
 * Makes the local map for a place line and writes it with its thing file. terrain_make resets
 * terrain_making to a ground-filled grid. It picks a fill from the last terrain-class word found
 * in the line, runs that fill, then adds ground extras or reads back the existing things, runs a
 * scene, and writes the map and its description unless a whole map already exists. After that it
 * places an encounter creature on request and writes the things. Every helper writes the shared
 * terrain_making: cells are [y][x] with columns from 1 and column 0 a space, and a thing slot with
 * kind 0 is free. The order of rnd calls fixes where everything lands.
 */
#include "ndv/world/terrain_maker.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "ndv/base/map_descriptions.h"
#include "ndv/base/random.h"
#include "ndv/base/safe_file.h"
#include "ndv/base/text_case.h"
#include "ndv/base/text_lines.h"
#include "ndv/creatures/species.h"
#include "ndv/items/cultural_objects.h"
#include "ndv/items/object_database.h"
#include "ndv/world/map_editing.h"
#include "ndv/world/terrain_maker_tables.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/weather_state.h"
#include "platform/pc.h"

namespace ndv {

TerrainMaking terrain_making;

namespace {

// The first line of every map file written here. The mountains fill sets it too, and terrain_make
// sets it again after every fill.
constexpr const char* kLocalHeader = "LOCAL!~EXIT~";
// Words of places that the place builders make, never the terrain maker.
constexpr const char* kPlaceWords[] = {"VILLAGE", "SETTLEME", "CAMP", "DWELL", "CAVE", "SINGLE"};
// Draws before a crop or a creature is given up.
constexpr int kDrawLimit = 10000;
// Draws of a cell for a seasonal thing before it is left out.
constexpr int kSeasonalDrawLimit = 100000;
// How much of a map file is looked at for its lines: a whole map has all of
// them well before this, however long its header has grown.
constexpr int kMapFileLookBytes = 65536;

uint8_t cell(int x, int y) {
  // Reads outside the grid give 0 and writes there are dropped, so placements near the edges, such
  // as a cluster reaching x + 4, never spill. Row kMapRows + 1 is inside the range.
  if (x < 1 || x > kMapColumns || y < 1 || y > kMapRows + 1) return 0;
  return terrain_making.cells[y][x];
}
void set_cell(int x, int y, uint8_t glyph) {
  if (x < 1 || x > kMapColumns || y < 1 || y > kMapRows + 1) return;
  terrain_making.cells[y][x] = glyph;
}

// A cell anywhere and an inner cell, the row drawn first.
void anywhere(uint8_t glyph) {
  // The row is drawn before the column; swapping the two draws would move every glyph for the same
  // sequence of numbers.
  int y = 1 + rnd(23);
  int x = 1 + rnd(48);
  set_cell(x, y, glyph);
}
void inner(uint8_t glyph) {
  int y = 2 + rnd(22);
  int x = 2 + rnd(46);
  set_cell(x, y, glyph);
}
void cluster(int n, uint8_t glyph) {
  // Up to n glyphs in a 5 × 5 block at a random corner; repeated cells just overwrite, so fewer
  // may show.
  int y = 2 + rnd(15);
  int x = 2 + rnd(41);
  for (int i = 0; i < n; ++i) {
    int dy = rnd(5);
    int dx = rnd(5);
    set_cell(x + dx, y + dy, glyph);
  }
}
void many(int n, uint8_t glyph) {
  for (int i = 0; i < n; ++i) anywhere(glyph);
}

void fill_all(uint8_t glyph) {
  // Only rows 1..kMapRows are filled; the extra row kMapRows + 1 keeps its ground.
  for (int y = 1; y <= kMapRows; ++y) std::memset(&terrain_making.cells[y][1], glyph, kMapColumns);
}

void wetland(uint8_t glyph) {
  // Fifteen rounds, each a 15-glyph cluster with one spruce, one bush and one still-water cell.
  for (int i = 0; i < 15; ++i) {
    cluster(15, glyph);
    inner(terrain_byte::kSpruce);
    inner(terrain_byte::kBushes);
    inner(terrain_byte::kStillWater);
  }
}

void run_fill(TerrainFill fill) {
  switch (fill) {
    // Most fills lay their glyphs over the ground and thicket and then scatter the wild plants of
    // their letter. Mountains, the two wetlands and water scatter no plants.
    case TerrainFill::kConifer: many(300, terrain_byte::kSpruce), place_wild_plants('N'); break;
    case TerrainFill::kOpenArea:
      for (int i = 0; i < 10; ++i) inner(terrain_byte::kBushes), inner(terrain_byte::kBirch);
      place_wild_plants('P');
      break;
    case TerrainFill::kGrove: many(300, terrain_byte::kBirch), place_wild_plants('L'); break;
    case TerrainFill::kHills:
      for (int i = 0; i < 10; ++i)
        cluster(10, terrain_byte::kFoothills), inner(terrain_byte::kBirch), inner(terrain_byte::kBushes);
      place_wild_plants('H');
      break;
    case TerrainFill::kBushes:
      for (int i = 0; i < 10; ++i)
        cluster(10, terrain_byte::kBushes), inner(terrain_byte::kBirch), inner(terrain_byte::kFoothills);
      place_wild_plants('B');
      break;
    case TerrainFill::kMountains: {
      // The whole map becomes mountain with only 10 growth cells on it.
      terrain_making.header = kLocalHeader;
      fill_all(terrain_byte::kMountains);
      static constexpr uint8_t kGrowth[3] = {terrain_byte::kSpruce, terrain_byte::kBirch, terrain_byte::kBushes};
      for (int i = 0; i < 10; ++i) anywhere(kGrowth[rnd(3)]);
      break;
    }
    case TerrainFill::kPineSwamp: wetland(terrain_byte::kPineSwamp); break;
    case TerrainFill::kField: {
      many(200, terrain_byte::kPreparedSoil);
      for (int i = 0; i < 15; ++i)
        inner(terrain_byte::kBushes), inner(terrain_byte::kBigRock), inner(terrain_byte::kBirch);
      int crop = 0;
      // Draws from the "FRUIT" group until a nonzero object comes up or kDrawLimit draws are
      // spent; with none found, the field gets no crops.
      for (int tries = 0; crop == 0 && tries < kDrawLimit; ++tries) crop = objfromgroup("FRUIT");
      if (crop != 0) scatter_seasonal_things(100 + rnd(100), terrain_byte::kPreparedSoil, kThingCrop, crop);
      break;
    }
    case TerrainFill::kHeathland: many(300, terrain_byte::kHeath), place_wild_plants('F'); break;
    case TerrainFill::kRuggedHeathland: many(300, terrain_byte::kRuggedHeath), place_wild_plants('N'); break;
    case TerrainFill::kBackwoods: many(300, terrain_byte::kBackwoods), place_wild_plants('N'); break;
    case TerrainFill::kOpenBog: wetland(terrain_byte::kOpenBog); break;
    case TerrainFill::kWater: fill_all(terrain_byte::kWater); break;
  }
}

// An item by name (not exact); none when the catalogue has no such thing.
void add_item(const char* name, int x, int y, int count) {
  // find_object is called with 0 here, while ground_extras passes 1. A number of 0 makes
  // add_terrain_thing refuse the item.
  add_terrain_thing(kThingItem, x, y, find_object(std::string_view(name), 0), count);
}
void add_creature(int number, int x, int y) { add_terrain_thing(kThingCreature, x, y, number, 1); }

void ground_extras() {
  // All counts are drawn first, in a fixed order, before anything is placed. Trunks number t − 2,
  // so draws of 0 to 2 place none and a draw of 4 places two.
  const int rocks = rnd(20);
  const int branches = rnd(20);
  rnd(2);  // drawn and never used
  const int big_rocks = rnd(4);
  const int rock = find_object(std::string_view("ROCK"), 1);
  const int branch = find_object(std::string_view("BRANCH"), 1);
  const int trunk = find_object(std::string_view("TREE TRUNK"), 1);
  for (int i = 0; i < big_rocks; ++i) {
    int y = 2 + rnd(21);
    int x = 2 + rnd(38);
    set_cell(x, y, terrain_byte::kBigRock);
  }
  const int t = rnd(5);
  for (int i = 0; i < t - 2; ++i) {
    int x = 1 + rnd(48);
    int y = 1 + rnd(23);
    add_terrain_thing(kThingItem, x, y, trunk, 1);
  }
  // Rocks and branches land only on plain ground, and misses are not retried, so their counts are
  // upper bounds.
  auto on_ground = [](int tries, int id) {
    for (int i = 0; i < tries; ++i) {
      int x = 1 + rnd(48);
      int y = 1 + rnd(23);
      if (cell(x, y) == terrain_byte::kGround) add_terrain_thing(kThingItem, x, y, id, 1);
    }
  };
  on_ground(rocks, rock);
  on_ground(branches, branch);
  // rnd(2) is drawn only when it is not raining. Either way, one or two still-water cells are
  // added.
  if (weather.raining || rnd(2) == 1) {
    for (int i = 1 + rnd(2); i > 0; --i) {
      int y = 2 + rnd(21);
      int x = 2 + rnd(38);
      set_cell(x, y, terrain_byte::kStillWater);
    }
  }
}

// A woodsman near column 20, four blood marks between columns 18 and 21, and an animal of one of
// the four attacking species nearby.
void scene_animal_attack() {
  static constexpr const char* kAttackers[4] = {"WOLF", "BEAR", "GLUTTON", "LYNX"};
  const int animal = random_creature_of_species(kAttackers[rnd(4)], 1);
  const int woodsman = random_creature_of_species("WOODSMAN", 0);
  add_creature(woodsman, 20, 10 + rnd(3));
  for (int i = 0; i < 4; ++i) {
    int y = 10 + rnd(3);
    int x = 18 + rnd(4);
    add_terrain_thing(kThingBlood, x, y, 1, 1);
  }
  int y = 10 + rnd(3);
  int x = 15 + rnd(10);
  add_creature(animal, x, y);
}

void scene_trap_fence() {
  int x = 5 + rnd(10);
  // The fence runs down every row, drifting right by rnd(2) per row. Row 15 and rows where rnd(10)
  // draws 5 get a gap with a trap, whose count is 10 when rnd(3) draws 0, else 0.
  for (int row = 1; row <= kMapRows; ++row) {
    set_cell(x, row, terrain_byte::kFence);
    if (rnd(10) == 5 || row == 15) {
      set_cell(x, row, terrain_byte::kGround);
      add_terrain_thing(kThingTrap, x, row, 1, rnd(3) == 0 ? 10 : 0);
    }
    x += rnd(2);
  }
}

void scene_camp_site() {
  for (int y = 12; y <= 15; ++y) {
    for (int x = 16; x <= 19; ++x) set_cell(x, y, terrain_byte::kGround);
  }
  set_cell(18, 13, terrain_byte::kShelter);
  add_item("FIREWOOD", 17, 12, 30);
  add_item("TREE TRUNK", 19, 14, 1);
  add_item("TREE TRUNK", 17, 14, 1);
  add_item("*RANDOM*", 18, 12, 1);
  add_item("*RANDOM*", 18, 15, 1);
}

void scene_woodsman() {
  const int woodsman = random_creature_of_species("WOODSMAN", 0);
  add_creature(woodsman, 20, 10 + rnd(3));
}

void scene_building_site() {
  for (int y = 10; y <= 13; ++y) {
    for (int x = 17; x <= 22; ++x) set_cell(x, y, terrain_byte::kGroundworkFloor);
  }
  add_terrain_thing(kThingGroundwork, 20, 13, 49, 1);
  set_cell(18, 13, terrain_byte::kWallBottom), set_cell(19, 13, terrain_byte::kWallBottom);
  set_cell(18, 14, terrain_byte::kGround), set_cell(20, 14, terrain_byte::kGround),
      set_cell(17, 14, terrain_byte::kGround), set_cell(23, 13, terrain_byte::kGround);
  int count = 10 + rnd(10);
  add_item("LOG", 18, 14, count);
  add_item("HANDAXE", 17, 14, 1);
  count = 10 + rnd(10);
  add_item("LOG", 23, 13, count);
  for (int y = 16; y <= 19; ++y) {
    for (int x = 25; x <= 28; ++x) set_cell(x, y, terrain_byte::kGroundworkFloor);
  }
  add_terrain_thing(kThingGroundwork, 27, 19, 50, 1);
  set_cell(26, 19, terrain_byte::kWallBottom), set_cell(25, 19, terrain_byte::kWallBottomLeft);
  set_cell(25, 18, terrain_byte::kWallVertical);
  set_cell(27, 20, terrain_byte::kGround), set_cell(25, 20, terrain_byte::kGround),
      set_cell(28, 20, terrain_byte::kGround), set_cell(29, 18, terrain_byte::kGround);
  count = 10 + rnd(10);
  add_item("LOG", 25, 20, count);
  count = 10 + rnd(10);
  add_item("LOG", 28, 20, count);
  count = 1 + rnd(20);
  add_item("LOG", 29, 18, count);
}

void run_scene(const std::string& request_kind) {
  // Only these five request kinds add a scene; any other kind adds nothing.
  if (request_kind == "SCENE1") scene_animal_attack();
  if (request_kind == "SCENE2") scene_trap_fence();
  if (request_kind == "SCENE3") scene_camp_site();
  if (request_kind == "SCENE4") scene_woodsman();
  if (request_kind == "SCENE5") scene_building_site();
}

// A cell on one side of the map, by rnd(4).
void encounter_cell(bool again, int* x, int* y) {
  // One of four side bands. On a retry the east band starts at column 42 instead of 40.
  switch (rnd(4)) {
    case 0: *x = 5 + rnd(40), *y = 3 + rnd(3); break;
    case 1: *x = 5 + rnd(40), *y = 20 + rnd(3); break;
    case 2: *x = 3 + rnd(3), *y = 3 + rnd(19); break;
    default: *x = (again ? 42 : 40) + rnd(3), *y = 3 + rnd(19); break;
  }
}

void place_encounter_creature(int number) {
  // A number of 0 means a random encounter creature is drawn, for up to kDrawLimit tries.
  int creature = number;
  for (int tries = 0; creature == 0 && tries < kDrawLimit; ++tries) creature = random_encounter_creature(0);
  if (creature == 0) return;  // nobody to place
  int x, y;
  encounter_cell(false, &x, &y);
  int picks = 0;
  // Only a water or ground cell will do; after 100 re-picks the creature is not placed.
  while (cell(x, y) != terrain_byte::kWater && cell(x, y) != terrain_byte::kGround) {
    if (++picks > 100) return;
    encounter_cell(true, &x, &y);
  }
  // The encounter is recorded only when the thing list had room for it.
  if (add_terrain_thing(kThingCreature, x, y, creature, 10))
    terrain_making.encounter = Thing{uint8_t(x), uint8_t(y), kThingCreature, 10, creature};
}

// An optional leading minus, then digits up to the first non-digit. Accumulation stops once the
// value reaches 100000. For example, "12x" gives 12, "-7" gives -7, "" gives 0 and "1234567" gives
// 123456.
int decimal(const std::string& text) {
  int value = 0;
  size_t i = 0;
  bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 100000; ++i)
    value = value * 10 + (text[i] - '0');
  return negative ? -value : value;
}

bool map_exists(const std::string& path) {
  int handle = pc::dos_open(path.c_str(), pc::kOpenRead | pc::kOpenBinary);
  if (handle < 0) return false;
  pc::dos_close(handle);
  return true;
}

// A map file that a failed write left empty or cut short: fewer lines than
// its header and its rows. (How long its header is does not count: a map
// whose header has grown long is whole.)
bool map_cut_short(const std::string& path) {
  int handle = pc::dos_open(path.c_str(), pc::kOpenRead | pc::kOpenBinary);
  if (handle < 0) return false;
  std::vector<char> bytes(kMapFileLookBytes);
  const int got = pc::dos_read(handle, bytes.data(), unsigned(bytes.size()));
  pc::dos_close(handle);
  // Counts the newlines in the first kMapFileLookBytes bytes. A whole map has its header plus
  // kMapRows row lines, and a failed read counts as zero lines.
  const long lines = got > 0 ? long(std::count(bytes.begin(), bytes.begin() + got, '\n')) : 0;
  return lines < kMapRows + 1;
}

}  // namespace

// Takes the first free slot, the first with kind 0, and returns false when every slot is taken.
bool add_terrain_thing(int kind, int x, int y, int id, int count) {
  // No item or creature without a number: picked up it would be no object,
  // loaded no creature.
  if ((kind == kThingItem || kind == kThingCreature) && id == 0) return false;
  for (Thing& thing : terrain_making.things) {
    if (thing.kind == 0) {
      thing = Thing{uint8_t(x), uint8_t(y), uint8_t(kind), count, id};
      return true;
    }
  }
  return false;
}

void scatter_seasonal_things(int base, int glyph, int kind, int id) {
  TerrainMaking& t = terrain_making;
  int cells = 0;
  for (int y = 1; y <= kMapRows; ++y) {
    // Counts the cells holding the glyph in columns 1..kMapColumns − 1.
    for (int x = 1; x < kMapColumns; ++x) cells += cell(x, y) == glyph;
  }
  const int month = t.month;
  const double season = month >= 1 && month <= 12 ? kSeasonFactors[size_t(month - 1)] : 0.0;
  // For example, 460 matching cells, a season factor of 0.5 and a base of 100 give n = 25. A month
  // outside 1..12 gives 0.
  const int n = int(double(cells) / 920.0 * season * double(base));
  for (int i = 0; i < n; ++i) {
    // A full list takes no more.
    bool room = false;
    for (const Thing& thing : t.things) room = room || thing.kind == 0;
    if (!room) return;
    int x = 0, y = 0, failed = 0;
    for (;;) {
      x = 1 + rnd(48);
      y = 1 + rnd(23);
      if (cell(x, y) == glyph) break;
      if (++failed >= kSeasonalDrawLimit) return;
      // Every 100 failed draws plant the glyph on a random cell (column at most 40), so a map with
      // too few such cells gains some before the draw limit ends the scatter.
      if (failed % 100 == 0) {
        int py = 1 + rnd(23);
        int px = 1 + rnd(40);
        set_cell(px, py, uint8_t(glyph));
      }
    }
    // The count is month − 1 + rnd(4). For a crop, this is the month age_map_things compares with
    // the current month.
    add_terrain_thing(kind, x, y, id, month - 1 + rnd(4));
  }
}

void place_wild_plants(char letter) {
  for (const WildPlantRule& rule : kWildPlantRules) {
    if (std::strchr(rule.letters, letter) == nullptr) continue;
    // The base rnd(base_range) − base_offset may come out 0 or below, which scatters none of that
    // plant.
    scatter_seasonal_things(rnd(rule.base_range) - rule.base_offset, rule.cell, kThingCrop, rule.object);
  }
}

void terrain_make(const std::string& place_line, const std::string& world_dir, const std::string& new_name,
                  const std::string& request_kind, const std::string& number, const std::string& month,
                  const std::string& region) {
  TerrainMaking& t = terrain_making;
  // Everything from any earlier request is cleared first, because every helper writes into
  // terrain_making.
  t.things = ThingList{};
  t.encounter = Thing{};
  t.header = kLocalHeader;
  std::memset(t.cells, 0, sizeof t.cells);
  for (int y = 1; y <= kMapRows + 1; ++y) {
    // Column 0 of each row is a space and is written as the first character of each map line.
    t.cells[y][0] = ' ';
    std::memset(&t.cells[y][1], terrain_byte::kGround, kMapColumns);
  }
  t.month = decimal(month);
  // Every file made from the request stays inside the game's own folders.
  if (!is_plain_file_name(world_dir, 8) || !is_plain_file_name(new_name, 8)) return;
  const std::string map_path = map_file_path(world_dir, new_name, ".map");
  const std::string things_path = map_file_path(world_dir, new_name, ".dat");
  // A map of this maker's that a failed write of an older game left empty or
  // cut short is drawn again (no game could enter it: its cells were lost
  // already); what its object file holds stays, as for a map that exists.
  const bool made = map_exists(map_path);
  const bool exists = made && !map_cut_short(map_path);
  const bool keeps_things = exists || (made && map_exists(things_path));
  const std::string word = ascii_upper(place_line);
  for (const char* place : kPlaceWords) {
    // A place line naming a village, settlement, camp, dwelling, cave or single place is left to
    // the place builders; nothing is written.
    if (word.find(place) != std::string::npos) return;
  }
  const TerrainClassRow* found = nullptr;
  std::string text = kUnclassedTerrainText;
  for (const TerrainClassRow& row : kTerrainClasses) {
    // There is no break, so the last matching row decides the fill. Its text replaces the default
    // only when the row has one.
    if (word.find(row.word) == std::string::npos) continue;
    found = &row;
    if (row.text) text = row.text;
  }
  const TerrainFill fill = found ? found->fill : TerrainFill::kOpenArea;
  const bool water = found && found->terrain_class == kWaterClass;
  // The 100 thicket cells go down before the fill, so fills such as mountains or water cover them.
  many(100, terrain_byte::kThicket);
  run_fill(fill);
  if (found && fill == TerrainFill::kOpenArea) text = kOpenAreaText;
  t.header = kLocalHeader;
  // Extras are added only for a fresh thing list and never on water.
  if (!keeps_things && !water) ground_extras();
  if (keeps_things) read_map_things(things_path, &t.things);
  // The scene runs on every request, also when the map exists, adding its things to the ones read
  // back.
  run_scene(request_kind);
  const std::string description = text_upper(text + " AT " + region);
  if (!exists) {
    if (!water) {
      // On land, four cells round (24, 12) are cleared to ground before the map is written.
      set_cell(24, 11, terrain_byte::kGround), set_cell(24, 12, terrain_byte::kGround),
          set_cell(25, 12, terrain_byte::kGround), set_cell(24, 13, terrain_byte::kGround);
    }
    std::vector<std::string> lines{t.header};
    // Each row is written from column 0, which gives kMapColumns + 1 characters starting with the
    // space.
    for (int y = 1; y <= kMapRows; ++y) lines.emplace_back(reinterpret_cast<const char*>(t.cells[y]), kMapColumns + 1);
    // Under its work name first, and in place only when all of it was
    // written: a full disk leaves no map that no game could enter, only none,
    // and the next request makes it.
    if (!write_saved_file(text_file(map_path, std::move(lines)))) return;
    set_map_description(new_name, description);
  } else if (get_map_description(new_name, "") == "UNKNOWN") {
    // Made, but stopped before its description was written.
    set_map_description(new_name, description);
  }
  // The encounter is placed only on an ENCOUNTER request. The thing file is then written whether
  // or not the map was written this time.
  if (request_kind == "ENCOUNTER") place_encounter_creature(decimal(number));
  write_map_things(things_path, t.things);
}

}  // namespace ndv
