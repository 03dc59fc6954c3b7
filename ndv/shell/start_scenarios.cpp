/*
 * Starts a new character's game by the pending scenario number: it reshapes the terrain around the
 * player, gives or takes away objects, or zooms into a fixed scene. AnyObj loads an object into
 * object_store.current_object, and carried and give read that shared record right after the call.
 * The stripping loops go row by row through the pack, and drop_row packs the pack each time, so an
 * emptied row is filled by the next object and must be read again.
 */
#include "ndv/shell/start_scenarios.h"

#include <cstdio>
#include <string>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/creatures/hit_location.h"
#include "ndv/creatures/skill_roll.h"
#include "ndv/creatures/wounds.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/player_log.h"
#include "ndv/items/inventory.h"
#include "ndv/items/object_database.h"
#include "ndv/items/status_drawing.h"
#include "ndv/world/area_entry_state.h"
#include "ndv/world/arrival.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/map_transitions.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/view.h"
#include "ndv/world/view_layers.h"

namespace ndv {

namespace {

// The object in a row: its class and weight.
struct Carried {
  int object_class;
  float weight;
};
// The class and weight are copied out at once, because the next AnyObj call overwrites
// current_object.
Carried carried(int row) {
  AnyObj(player.inventory_ids[row]);
  return {object_store.current_object.object_class, object_store.current_object.weight};
}

// Empties the row and packs the pack; the next object moves into the row.
void drop_row(int row) {
  player.inventory_ids[row] = 0;
  player.inventory_counts[row] = 0;
  pack_inventory();
}

void give(const char* name, int count, int exact) {
  const int id = find_object(std::string_view(name), exact);
  // find_object gives 0 when no object matches, and then nothing is given and no note is shown.
  if (id == 0) return;
  give_object(id, count);
  AnyObj(id);
  const std::string told = plural_name(count, object_store.current_object.name);
  char note[80];
  // The name is cut at 40 characters so the note fits its 80 bytes.
  std::snprintf(note, sizeof note, ":You have %d %.40s.", count, told.c_str());
  print_note(note);
  draw_status();  // the load he carries now
}

void terrain_at(int dx, int dy, int terrain) { set_terrain(player_position.player_x + dx, player_position.player_y + dy, terrain); }

}  // namespace

// The fox trap's name as the catalogue spells it.
constexpr const char* kFoxTrap = "\"K\x84p\x84l\x84lauta\"-Fox trap";

// A camp: the first weapon and the first three pieces of clothing stay.
void strip_to_camp_kit() {
  int weapons = 0, clothes = 0;
  // The row advances only past an empty or a kept row, because a dropped row now holds the next
  // object.
  for (int row = 0; row < kInventoryRows;) {
    if (player.inventory_ids[row] == 0) {
      ++row;
      continue;
    }
    const Carried c = carried(row);
    // The post-increments keep only the first matches: the first weapon passes 0 < 1 and the
    // second fails 1 < 1; clothing passes at counts 0, 1 and 2.
    const bool keep = (c.object_class == kClassWeapon && weapons++ < 1) ||
                      (c.object_class == kClassClothing && clothes++ < 3);
    if (keep) ++row;
    else drop_row(row);
  }
}

// Robbed: clothing only, and of it no more than two light pieces.
void strip_to_clothes() {
  int light = 0;
  for (int row = 0; row < kInventoryRows;) {
    if (player.inventory_ids[row] == 0) {
      ++row;
      continue;
    }
    const Carried c = carried(row);
    bool keep = false;
    if (c.object_class == kClassClothing) {
      // A light piece is counted before the test, so the third one is dropped. For light, heavy,
      // light, light, heavy the result is keep, keep, keep, drop, drop, because heavy pieces also
      // go once three light ones have been met.
      if (c.weight < 3.0f) ++light;
      keep = light < 3;
    }
    if (keep) ++row;
    else drop_row(row);
  }
}

void enter_beast_victim_scene() {
  zoom_into_scene(1);
  area_entry.scene_casualty = 1;
}

void enter_casualty_scene_4() {
  zoom_into_scene(4);
  area_entry.scene_casualty = 4;
}

void start_scenario() {
  const int scenario = player.pending_scenario;
  // The number is cleared before the switch, so the scenario runs once; numbers outside 1..11
  // reach the default and set up nothing.
  player.pending_scenario = 0;
  switch (scenario) {
    case 1: {
      // In season 4 the two water tiles are ice, otherwise still water; the tiles are placed at
      // offsets from the player.
      const int water = season_of_month(player.month) == 4 ? terrain_byte::kIce : terrain_byte::kStillWater;
      terrain_at(0, -1, terrain_byte::kVillage);
      terrain_at(-1, -1, water);
      terrain_at(1, -1, terrain_byte::kField);
      terrain_at(0, -2, terrain_byte::kRoad);
      terrain_at(1, -2, terrain_byte::kRoad);
      terrain_at(2, -2, water);
      update_view();
      break;
    }
    case 2:
      terrain_at(0, 0, terrain_byte::kCamp);
      strip_to_camp_kit();
      update_view();
      arrival_state.last_step_heading = -1;
      enter_place();
      break;
    case 3: enter_beast_victim_scene(); break;
    case 4: zoom_into_scene(5); break;
    case 5:
      give("Torch", 3, 1);
      terrain_at(0, -1, terrain_byte::kCave);
      terrain_at(-1, -1, terrain_byte::kMountains);
      terrain_at(1, -1, terrain_byte::kMountains);
      terrain_at(0, -2, terrain_byte::kMountains);
      update_view();
      break;
    case 6:
      give("Loop snare", 1, 1);
      give("Small lever-trap", 1, 1);
      give("Big lever-trap", 1, 1);
      give(kFoxTrap, 1, 1);
      give("Wooden stake", 25, 1);
      give("Shovel", 1, 1);
      give("Handaxe", 1, 1);
      break;
    case 7:
      give("Fishing rod", 1, 1);
      give("Net", 2, 1);
      // These two are looked up with exact 0, unlike the other names.
      give("Club", 1, 0);
      give("Spear", 1, 0);
      break;
    case 8: zoom_into_scene(2); break;
    case 9: zoom_into_scene(3); break;
    case 10:
      give("Fistful of turnip seeds", 3, 1);
      give("Shovel", 1, 1);
      give("Fistful of peas", 18, 1);
      break;
    case 11:
      strip_to_clothes();
      give("Knife", 1, 0);
      // The scenario gives ten random wounds through player_hit, each with a random blow, hit
      // location and damage roll.
      for (int wound = 0; wound < 10; ++wound) {
        const int blow = rnd(3);
        const int part = hit_location(2, 1);
        const int damage = roll_d6(rnd(2) + 1);
        player_hit(blow, part, damage, rnd(4));
      }
      zoom_map();
      break;
    default: break;
  }
}

}  // namespace ndv
