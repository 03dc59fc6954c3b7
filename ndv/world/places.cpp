/*
 * Builds the local maps of places (villages, settlements, camps, a new settled area, a dwelling)
 * in local_area_generation and saves them. A builder loads a piece into current_template with a
 * template_* call, then place_template finds a spot where it fits and records the box it took.
 * With the related flag set, put_generated_thing draws cells inside that box, so goods and keepers
 * land in the building just placed. Save writes the rows, the things and the place's description.
 */
#include "ndv/world/places.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ndv/base/map_descriptions.h"
#include "ndv/base/random.h"
#include "ndv/base/safe_file.h"
#include "ndv/base/text_lines.h"
#include "ndv/creatures/population.h"
#include "ndv/creatures/species.h"
#include "ndv/items/cultural_objects.h"
#include "ndv/items/object_database.h"
#include "ndv/world/generator_buffer.h"
#include "ndv/world/map_editing.h"
#include "ndv/world/terrain_types.h"
#include "platform/pc.h"

namespace ndv {

namespace {

constexpr const char* kCulture = "COMMON";
// The number of spots place_template tries for one template; when none of them fits, nothing is
// placed.
constexpr int kPlaceTries = 999;
constexpr int kThingTries = 10000;
// Draws of a cell or of a creature number before the thing is left out.
constexpr int kDrawLimit = 10000;
// Draws of a person before one the place does not hold yet is given up.
constexpr int kPersonDraws = 100;
// put_generated_thing keeps the last entries of the list free.
constexpr int kGeneratedThingEntries = 190;

// Shop types that a village's building draw may give; other draws repeat the
// last template.
bool is_shop_type(int b) { return (b >= 2 && b <= 7) || b == 9 || b == 10 || b == 12; }

// Counts the cells of a row before its first 0, at most kTemplateWidth: the row {'*', '*', '*'}
// gives 3.
int row_length(const TemplateRow& row) {
  int n = 0;
  while (n < kTemplateWidth && row[size_t(n)] != 0) ++n;
  return n;
}

void use_template(int number) { local_area_generation.current_template = kPlaceTemplates[size_t(number)]; }

// A template fits only when every cell it writes, footprint row included, lies inside
// 1..kMapColumns by 1..kMapRows and is still kGenSolid, so it never lands on a cell already set to
// anything else.
bool template_fits(int x, int y) {
  const PlaceTemplate& t = local_area_generation.current_template;
  for (int r = 0; r < kTemplateRows; ++r) {
    int length = row_length(t.rows[size_t(r)]);
    for (int c = 0; c < length; ++c) {
      if (y + r < 1 || y + r > kMapRows || x + c < 1 || x + c > kMapColumns) return false;
      if (gen_cell(x + c, y + r) != kGenSolid) return false;
    }
  }
  return true;
}

// Besides copying, records the spot and the size of the last non-empty row (usually the footprint)
// for related draws: a wide house at (10, 5) leaves last_rows 5 and last_width 6.
void copy_template(int x, int y) {
  LocalAreaGeneration& g = local_area_generation;
  const PlaceTemplate& t = g.current_template;
  g.last_x = x;
  g.last_y = y;
  g.last_rows = 0;
  g.last_width = 0;
  for (int r = 0; r < kTemplateRows; ++r) {
    int length = row_length(t.rows[size_t(r)]);
    if (length == 0) continue;
    g.last_rows = r + 1;
    g.last_width = length;
    for (int c = 0; c < length; ++c) set_gen_cell(x + c, y + r, t.rows[size_t(r)][size_t(c)]);
  }
}

// The try-th spot of a placing mode.
void pick_spot(int mode, int try_number, int* x, int* y) {
  // rnd(n) stays below n, as its use to index kVillageTrees and kTools shows. Mode 0 widens with
  // the tries, from x 19..28, y 8..15 at the first try to x 4..43, y 4..19 from the fourth on;
  // mode -1 always takes x 2..43, y 3..19.
  switch (mode) {
    case 0:
      if (try_number == 1) {
        *x = 19 + rnd(10);
        *y = 8 + rnd(8);
      } else if (try_number == 2) {
        *x = 16 + rnd(16);
        *y = 6 + rnd(12);
      } else if (try_number == 3) {
        *x = 12 + rnd(24);
        *y = 4 + rnd(16);
      } else {
        *x = 4 + rnd(40);
        *y = 4 + rnd(16);
      }
      break;
    case -1:
      *x = 2 + rnd(42);
      *y = 3 + rnd(17);
      break;
    // Steps from (20, 11) by 2 * try on each axis, either way or not at all, then clamps to x
    // 2..42, y 2..19: at try 5 x is 10, 20 or 30; at try 15 it is 2, 20 or 42.
    case -2: {
      *x = 20 + 2 * try_number * (rnd(3) - 1);
      *y = 11 + 2 * try_number * (rnd(3) - 1);
      if (*x > 42) *x = 42;
      if (*y < 2) *y = 2;
      if (*x < 2) *x = 2;
      if (*y > 19) *y = 19;
      break;
    }
    // Any other mode leaves the spot as it was passed in.
    default: break;
  }
}

// The culture's draw for a group, or an object template by name.
int culture_draw(const char* group) { return cultural_object(group, kCulture); }
int named_object(const char* name) { return find_object(std::string_view(name), 0); }
int group_object(const char* group) { return objfromgroup(group); }

// No item or creature is placed without a number: picked up it would be no
// object, loaded no creature.
bool placeable(int kind, int id) { return !((kind == kThingItem || kind == kThingCreature) && id == 0); }

// Whether the place holds the creature number already.
bool place_holds(int number) {
  for (const Thing& t : local_area_generation.things)
    if (t.kind == kThingCreature && t.id == number) return true;
  return false;
}

// A creature by `draw` that the place may take in: a person stands in a place
// once, so a person it holds already is drawn again (an animal's number is
// its kind's, and any number of them may come). 0 when no draw gives one.
template <typename Draw>
int newcomer(Draw draw) {
  for (int tries = 0; tries < kPersonDraws; ++tries) {
    const int number = draw();
    // A draw of 0, an animal, or a person the place does not hold yet is taken at once.
    if (number == 0 || !is_person_number(number) || !place_holds(number)) return number;
  }
  return 0;
}

// A creature number of a species, drawn again while the species gives none,
// that the place may take in.
int creature_of_species(const char* species) {
  return newcomer([species] {
    for (int tries = 0; tries < kDrawLimit; ++tries) {
      int number = random_creature_of_species(species, 0);
      if (number != 0) return number;
    }
    return 0;
  });
}

// A cell of open ground in the box (x0 + rnd(w), y0 + rnd(h)); false when none
// turns up.
bool draw_ground_cell(int x0, int w, int y0, int h, int* x, int* y) {
  for (int tries = 0; tries < kDrawLimit; ++tries) {
    *x = x0 + rnd(w);
    *y = y0 + rnd(h);
    if (gen_cell(*x, *y) == terrain_byte::kGround) return true;
  }
  return false;
}

// Returns the first empty entry (kind 0) among the first `entries`, or nullptr when all of them
// are taken.
Thing* first_free_thing(int entries) {
  ThingList& things = local_area_generation.things;
  for (int i = 0; i < entries; ++i) {
    if (things[size_t(i)].kind == 0) return &things[size_t(i)];
  }
  return nullptr;
}

void put_thing_merging(int entries, int kind, int x, int y, int id, int count) {
  ThingList& things = local_area_generation.things;
  // Non-creatures with the same number on the same cell merge by adding counts, while each
  // creature gets its own entry; when no entry is free, the thing is dropped.
  if (kind != kThingCreature) {
    for (int i = 0; i < entries; ++i) {
      Thing& t = things[size_t(i)];
      if (t.kind == kind && t.id == id && t.x == x && t.y == y) {
        t.count += count;
        return;
      }
    }
  }
  if (Thing* free = first_free_thing(entries)) *free = Thing{uint8_t(x), uint8_t(y), uint8_t(kind), count, id};
}

void put_items(int n, int cell, int (*draw)(const char*), const char* what, int count_base, int count_range) {
  for (int i = 0; i < n; ++i) {
    int id = draw(what);
    int count = count_base + rnd(count_range);
    put_generated_thing(cell, kThingItem, id, count);
  }
}

void put_outdoor_trash(int n) {
  for (int i = 0; i < n; ++i) put_generated_thing(terrain_byte::kGround, kThingItem, culture_draw("OUTDOOR_TRASH"), 1);
}

void scatter_one(uint8_t glyph) {
  int y = 2 + rnd(22);
  int x = 2 + rnd(46);
  set_gen_cell(x, y, glyph);
}

// A piece of fence at (x + rnd(x_range), y + rnd(y_range)).
struct FencePiece {
  // Type 1 is a piece across and 2 a piece down, as template_fence reads it.
  int type, x, x_range, y, y_range;
};

template <size_t N>
void place_fences(const FencePiece (&pieces)[N]) {
  for (const FencePiece& p : pieces) {
    template_fence(p.type);
    int x = p.x + rnd(p.x_range);
    int y = p.y + rnd(p.y_range);
    place_template(x, y);
  }
}

const char* header_of_kind(int kind) {
  return kind == kPlaceCave || kind == kPlaceHiddenCave ? "INTERIOR!" : "LOCAL!";
}

void write_map_rows(pc::DosFile* file, const uint8_t (*rows)[kMapColumns + 1]) {
  for (int y = 1; y <= kMapRows; ++y) {
    pc::dos_fwrite(rows[y], 1, kMapColumns + 1, file);
    pc::dos_fputc('\n', file);
  }
}

void write_debug_files() {
  const LocalAreaGeneration& g = local_area_generation;
  uint8_t marked[kMapRows + 1][kMapColumns + 1];
  std::memcpy(marked, g.cells, sizeof marked);
  // DEBUG.DAT lists each used entry's index, kind and cell; DEBUG.MAP is the map with '?' on those
  // cells that lie on the map.
  if (pc::DosFile* list = pc::dos_fopen("DEBUG.DAT", "w")) {
    for (int i = 0; i < kThingListSize; ++i) {
      const Thing& t = g.things[size_t(i)];
      if (t.kind == 0) continue;
      pc::dos_fprintf(list, "#%d %d %d,%d\n", i, t.kind, t.x, t.y);
      if (t.x >= 1 && t.x <= kMapColumns && t.y >= 1 && t.y <= kMapRows) marked[t.y][t.x] = '?';
    }
    pc::dos_fclose(list);
  }
  if (pc::DosFile* map = pc::dos_fopen("DEBUG.MAP", "w")) {
    write_map_rows(map, marked);
    pc::dos_fclose(map);
  }
}

}  // namespace

void clear_template() { local_area_generation.current_template = PlaceTemplate{}; }

void template_house() {
  clear_template();
  use_template(rnd(2) == 0 ? kTemplateHouseWide : kTemplateHouseNarrow);
}

void template_shop(int letter) {
  clear_template();
  use_template(kTemplateShop);
  for (TemplateRow& row : local_area_generation.current_template.rows) {
    for (uint8_t& c : row) {
      // build_village passes 96 + the shop type, so type 2 gets 'b' and type 12 gets 'l'.
      if (c == kShopLetterCell) c = uint8_t(letter);
    }
  }
}

void template_shed() { clear_template(), use_template(kTemplateShed); }
void template_yard() { clear_template(), use_template(kTemplateYard); }

void template_fence(int type) {
  clear_template();
  // rnd(2) is drawn even when a type is given, and any type other than 1 gives a piece down.
  int either = rnd(2);
  if (type == 0) type = either == 0 ? 1 : 2;
  use_template(type == 1 ? kTemplateFenceAcross : kTemplateFenceDown);
}

void template_tree() {
  clear_template();
  local_area_generation.current_template.rows[0][0] = kVillageTrees[rnd(3)];
}

void template_birch_grove() { clear_template(), use_template(kTemplateBirchGrove); }
void template_spruce_patch() { clear_template(), use_template(kTemplateSprucePatch); }
void template_thicket_patch() { clear_template(), use_template(kTemplateThicketPatch); }
void template_pond() { clear_template(), use_template(kTemplatePond); }
void template_cellar() { clear_template(), use_template(kTemplateCellar); }
void template_wide_hut() { clear_template(), use_template(kTemplateWideHut); }
void template_small_hut() { clear_template(), use_template(kTemplateSmallHut); }

// An x below 1 names a pick_spot mode, and each try takes a new spot; otherwise (x, y) is tried as
// given. When nothing fits, nothing is copied and the last_* box still holds the piece placed
// before it, where related draws then land.
void place_template(int x, int y) {
  for (int t = 1; t <= kPlaceTries; ++t) {
    int px = x, py = y;
    if (x < 1) pick_spot(x, t, &px, &py);
    if (template_fits(px, py)) {
      copy_template(px, py);
      return;
    }
  }
}

void put_generated_thing(int cell, int kind, int id, int count) {
  if (!placeable(kind, id)) return;
  const LocalAreaGeneration& g = local_area_generation;
  // Without related, cells come from x 1..47, y 1..23. With related, x runs from last_x + 1 to
  // last_x + last_width and y from last_y + 1 to last_y + last_rows, so a wide house at (10, 5)
  // gives x 11..16 and y 6..10. Only a cell whose byte equals `cell` is taken, into the first
  // kGeneratedThingEntries entries; otherwise the thing is left out.
  for (int tries = 0; tries < kThingTries; ++tries) {
    int x = 1 + rnd(47);
    int y = 1 + rnd(23);
    if (g.related) {
      x = g.last_x + 1 + rnd(g.last_width);
      y = g.last_y + 1 + rnd(g.last_rows);
    }
    if (gen_cell(x, y) == cell && y >= 1 && y <= kMapRows) {
      put_thing_merging(kGeneratedThingEntries, kind, x, y, id, count);
      return;
    }
  }
}

// Puts the thing at the given cell with no test of what the cell holds, into any entry of the
// list.
void add_gen_thing(int kind, int x, int y, int id, int count) {
  if (!placeable(kind, id)) return;
  put_thing_merging(kThingListSize, kind, x, y, id, count);
}

void scatter_bushes_and_birches() {
  for (int i = 0; i < 15; ++i) {
    scatter_one(terrain_byte::kBushes);
    scatter_one(terrain_byte::kBirch);
  }
}

// build_village calls this with related set, so the keeper and goods land on floor cells of the
// shop just placed. Goods come as 5 to 14 separate draws, each of 1 to 3 pieces.
void stock_shop(int shop_type) {
  put_generated_thing(terrain_byte::kGroundworkFloor, kThingCreature,
                      newcomer([] { return random_creature_of_species("SHOPKEEPER", 0); }), 1);
  auto goods = [] { return 5 + rnd(10); };
  auto bags = [](int n, const char* name) { put_items(n, terrain_byte::kGroundworkFloor, named_object, name, 1, 3); };
  switch (shop_type) {
    case 2: put_items(goods(), terrain_byte::kGroundworkFloor, culture_draw, "WEAPON", 1, 3); break;
    case 3:
      put_items(goods(), terrain_byte::kGroundworkFloor, culture_draw, "FOOD", 1, 3);
      bags(rnd(3), "BAG OF SALT");
      bags(rnd(2), "BAG OF TEA");
      bags(rnd(2), "BAG OF RYE-FLOUR");
      break;
    case 4:
      put_items(goods(), terrain_byte::kGroundworkFloor, group_object, "FISH", 1, 3);
      bags(rnd(3), "BAG OF SALT");
      break;
    case 5: put_items(goods(), terrain_byte::kGroundworkFloor, group_object, "SHIPWRIGHT", 1, 3); break;
    case 6:
      put_items(goods(), terrain_byte::kGroundworkFloor, culture_draw, "BOW", 1, 3);
      put_items(5, terrain_byte::kGroundworkFloor, named_object, "ARROW", 10, 20);
      break;
    case 7:
      for (int i = goods(); i > 0; --i) {
        int id = objfromgroup(rnd(3) == 2 ? "FUR" : "HIDEWORK");
        put_generated_thing(terrain_byte::kGroundworkFloor, kThingItem, id, 1 + rnd(3));
      }
      break;
    case 9:
      put_items(goods(), terrain_byte::kGroundworkFloor, group_object, "GRAIN", 1, 3);
      bags(1 + rnd(3), "BAG OF RYE-FLOUR");
      break;
    case 10: put_items(goods(), terrain_byte::kGroundworkFloor, named_object, "*RANDOM*", 1, 3); break;
    case 12: {
      // Pots and shovels come twice as often as the other tools.
      static constexpr const char* kTools[8] = {"POT",     "POT",   "SHOVEL", "SHOVEL",
                                                "HANDAXE", "KNIFE", "SICKLE", "GRAINFLAIL"};
      for (int i = goods(); i > 0; --i)
        put_generated_thing(terrain_byte::kGroundworkFloor, kThingItem, named_object(kTools[rnd(8)]), 1);
      break;
    }
    default: break;
  }
}

void place_culture_creatures(int least, int most, const std::string& group) {
  // Gives from least to most - 1 creatures: 1 and 5 give 1 to 4.
  int n = least + rnd(most - least);
  for (int i = 0; i < n; ++i) {
    int x, y;
    // The cell is drawn before the creature, in x 4..33, y 4..20; when no open ground turns up,
    // the rest of the creatures are given up.
    if (!draw_ground_cell(4, 30, 4, 17, &x, &y)) return;
    int id = newcomer([&group] { return cultural_object(group, kCulture); });
    if (!placeable(kThingCreature, id)) continue;
    // Written straight into the first free entry of the whole list, with no merging; a full list
    // drops the creature.
    if (Thing* free = first_free_thing(kThingListSize))
      *free = Thing{uint8_t(x), uint8_t(y), kThingCreature, 1, id};
  }
}

void build_village() {
  LocalAreaGeneration& g = local_area_generation;
  // Pieces of fence across, near the top and the bottom, and down, near the sides.
  static constexpr FencePiece kFences[] = {
      {1, 5, 10, 3, 0},  {1, 18, 10, 2, 0},  {1, 32, 10, 3, 0},  {1, 5, 35, 4, 0},  {1, 5, 35, 3, 0},
      {1, 5, 10, 21, 0}, {1, 18, 10, 22, 0}, {1, 32, 10, 21, 0}, {1, 5, 35, 19, 0}, {1, 5, 35, 22, 0},
      {2, 5, 0, 4, 16},  {2, 4, 0, 4, 16},   {2, 6, 0, 4, 16},   {2, 4, 0, 4, 16},  {2, 43, 0, 4, 16},
      {2, 44, 0, 4, 16}, {2, 43, 0, 4, 16},  {2, 42, 0, 4, 16},
  };
  // Fences go down first, so the houses and shops drawn after them must fit around the fences.
  place_fences(kFences);
  const int density = culture_draw("VDENSITY");
  for (int i = 0; i < density / 2; ++i) {
    template_house();
    place_template(0, 0);
  }
  for (int i = 0; i < density / 2; ++i) {
    int b = culture_draw("VBUILDING");
    // A draw of 0 gives a house and a shop type gives a shop; any other draw places again whatever
    // current_template still holds from the last placement.
    if (b == 0) template_house();
    if (is_shop_type(b)) template_shop(96 + b);
    place_template(0, 0);
    // related is on only while stocking, so nothing else is drawn into the shop.
    if (is_shop_type(b)) {
      g.related = true;
      stock_shop(b);
      g.related = false;
    }
  }
  template_yard();
  place_template(0, 0);
  // One animal number is drawn, and 1 to 3 of that animal are placed on open ground inside the
  // yard.
  g.related = true;
  {
    int n = 1 + rnd(3);
    int animal = culture_draw("ANIMAL");
    for (int i = 0; i < n; ++i) put_generated_thing(terrain_byte::kGround, kThingCreature, animal, 1);
  }
  g.related = false;
  template_shed();
  place_template(0, 0);
  // The sauna scoop and the tub go onto floor cells of the shed just placed.
  g.related = true;
  put_generated_thing(terrain_byte::kGroundworkFloor, kThingItem, named_object("SAUNA SCOOP"), 1);
  put_generated_thing(terrain_byte::kGroundworkFloor, kThingItem, named_object("WOODEN TUB OF WATER"), 1);
  g.related = false;
  // Adds 2 to 6 trees, groves, patches, ponds or fence pieces anywhere on the map (mode -1).
  for (int i = 2 + rnd(5); i > 0; --i) {
    switch (rnd(8)) {
      case 0:
      case 1: template_tree(); break;
      case 2: template_birch_grove(); break;
      case 3:
      case 4: template_spruce_patch(); break;
      case 5: template_thicket_patch(); break;
      case 6: template_pond(); break;
      default: template_fence(0); break;
    }
    place_template(-1, 0);
  }
  open_floor();
  place_culture_creatures(1, 5, "ANIMAL");
  place_culture_creatures(1, 3, "YVILLAGER");
  place_culture_creatures(1, 2, "ZVILLAGER");
  // Counts follow the density: at 12 there are 6 houses, 6 other buildings, 3 XVILLAGER and 6 to 8
  // VILLAGER.
  place_culture_creatures(density / 4, density / 3, "XVILLAGER");
  place_culture_creatures(int(std::ceil(0.5 * density)), int(0.75 * density), "VILLAGER");
  put_outdoor_trash(3 + rnd(5));
}

void build_settlement() {
  // A fence ring with corners at (3, 3) and (36, 21). The gaps cut next are its ways in: x 10..29
  // on the top and bottom, y 7..21 on the sides.
  for (int x = 3; x <= 36; ++x) {
    set_gen_cell(x, 3, terrain_byte::kFence);
    set_gen_cell(x, 21, terrain_byte::kFence);
  }
  for (int y = 3; y <= 21; ++y) {
    set_gen_cell(3, y, terrain_byte::kFence);
    set_gen_cell(36, y, terrain_byte::kFence);
  }
  for (int i = 2 + rnd(3); i > 0; --i) {
    set_gen_cell(10 + rnd(20), 3, terrain_byte::kGround);
    set_gen_cell(10 + rnd(20), 21, terrain_byte::kGround);
    set_gen_cell(3, 7 + rnd(15), terrain_byte::kGround);
    set_gen_cell(36, 7 + rnd(15), terrain_byte::kGround);
  }
  template_house();
  // The house, the huts and the cellar go near the centre (mode -2) and the rest anywhere; related
  // stays off, so no building here gets things.
  place_template(-2, 0);
  for (int i = 2 + rnd(3); i > 0; --i) {
    template_small_hut();
    place_template(-2, 0);
  }
  template_wide_hut();
  place_template(-1, 0);
  template_shed();
  place_template(-1, 0);
  template_yard();
  place_template(-1, 0);
  for (int i = 5 + rnd(15); i > 0; --i) {
    template_tree();
    place_template(-1, 0);
  }
  template_cellar();
  place_template(-2, 0);
  open_floor();
  place_culture_creatures(4, 8, "VILLAGER");
  put_outdoor_trash(5 + rnd(5));
}

void build_camp() {
  scatter_bushes_and_birches();
  for (int i = 3 + rnd(2); i > 0; --i) {
    int y = 3 + rnd(10);
    int x = 2 + rnd(44);
    set_gen_cell(x, y, terrain_byte::kShelter);
  }
  static constexpr FencePiece kFences[] = {
      {1, 5, 10, 3, 0},  {1, 18, 10, 2, 0},  {1, 32, 10, 3, 0}, {1, 5, 10, 21, 0}, {1, 18, 10, 22, 0},
      {1, 32, 10, 21, 0}, {2, 5, 0, 4, 8},   {2, 4, 0, 12, 6},  {2, 43, 0, 4, 8},  {2, 44, 0, 12, 6},
  };
  place_fences(kFences);
  for (int i = 0; i < 3; ++i) {
    template_shed();
    place_template(0, 0);
  }
  ThingList& things = local_area_generation.things;
  const int warriors = 5 + rnd(5);
  for (int i = 0; i < warriors; ++i) {
    int number = creature_of_species("NJERPEZ");
    int x = 20 + rnd(10);
    int y = 10 + rnd(6);
    // Warrior i is written straight into entry i, at x 20..29, y 10..15, with no test of the cell;
    // a failed draw leaves that entry as it was.
    if (placeable(kThingCreature, number)) things[size_t(i)] = Thing{uint8_t(x), uint8_t(y), kThingCreature, 1, number};
  }
  put_items(5 + rnd(5), terrain_byte::kGroundworkFloor, named_object, "*RANDOM*", 1, 0);
  open_floor();
}

void build_new_settled_area() {
  fill_gen_ground();
  scatter_bushes_and_birches();
  int x = 4 + rnd(40);
  int y = 3 + rnd(10);
  set_gen_cell(x, y, terrain_byte::kWallBottomLeft);
  add_gen_thing(kThingCreature, x, y + 5, creature_of_species("WOODSMAN"), 1);
}

void gen_dwelling() {
  fill_gen_ground();
  scatter_bushes_and_birches();
  // Copies only the wide house's first four rows, six cells each, to (15, 11), without its
  // footprint and with no fit test, over the bushes and birches.
  const PlaceTemplate& house = kPlaceTemplates[kTemplateHouseWide];
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 6; ++c) set_gen_cell(15 + c, 11 + r, house.rows[size_t(r)][size_t(c)]);
  }
}

// An empty place is found in every region, so it also gets the region back unchanged.
std::string generated_place_description(const std::string& place, const std::string& region) {
  // A place within the place it is made from (a cave's next level) keeps
  // that place's description: the levels of a cave share one name, and a
  // name never grows past what the game screen's region line shows.
  if (region.find(place) != std::string::npos) return region;
  // With place CAVE: region HILLS gives CAVE OF HILLS, region VILLAGE OF HILLS gives CAVE AT
  // VILLAGE OF HILLS, and that name again comes back as it is.
  if (region.find(" OF ") != std::string::npos) return place + " AT " + region;
  if (region.find(" AT ") != std::string::npos) return place + " ON " + region;
  return place + " OF " + (region.empty() ? std::string("UNKNOWN TERRITORY") : region);
}

void Save() {
  const LocalAreaGeneration& g = local_area_generation;
  // The header line marks an interior or a local map; each following line is a full buffer row,
  // from column 0.
  std::vector<std::string> lines{header_of_kind(g.place_kind)};
  for (int y = 1; y <= kMapRows; ++y) lines.emplace_back(reinterpret_cast<const char*>(g.cells[y]), kMapColumns + 1);
  // Under its work name first, and in place only when all of it was written:
  // a full disk leaves no place that could never be entered, only none.
  if (!write_saved_file(text_file(g.output_prefix + g.new_map_name + ".map", std::move(lines)))) return;
  // The things, the description and the debug files are written only after a map that was written
  // in full.
  write_map_things(g.output_prefix + g.new_map_name + ".dat", g.things);
  set_map_description(g.new_map_name, generated_place_description(g.place_text, g.region_description));
  write_debug_files();
}

}  // namespace ndv
