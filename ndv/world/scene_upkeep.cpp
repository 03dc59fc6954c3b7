/*
 * Runs the upkeep of the local scene's thing list, turn by turn and day by day. local_objects_turn
 * walks the list once, in list order. As it goes, old death marks take their carcasses with them,
 * move_trail_end wanders trail ends, fires burn down on their cell's fuel (fire_fuel_at) and
 * spread when they go out (fire_burns_out), tracks fade, and creatures look for the player before
 * CreatureAct. scene_flags carries state from one step to the next: trader_watching,
 * fire_burned_player and the trail_move_due cycle of 1, 2 and 0. The daily functions
 * (age_map_things, spoil_items_on_ground) age crops, prepared things, food and marks. Every walk
 * stops at the first entry for which ends_list holds.
 */
#include "ndv/world/scene_upkeep.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "ndv/creatures/behaviour.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/creature_senses.h"
#include "ndv/creatures/hit_location.h"
#include "ndv/creatures/wounds.h"
#include "ndv/interface/note_catalogue.h"
#include "ndv/interface/notebox.h"
#include "ndv/base/random.h"
#include "ndv/items/object_database.h"
#include "ndv/base/character_dir.h"
#include "ndv/base/death_cause.h"
#include "ndv/base/player.h"
#include "ndv/base/program_state.h"
#include "ndv/world/area_persistence.h"
#include "ndv/world/food_spoiling.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/map_names.h"
#include "ndv/base/player_position.h"
#include "ndv/world/terrain_types.h"
#include "ndv/base/text_lines.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/creature_sight.h"
#include "ndv/world/thing_record.h"
#include "ndv/world/view.h"
#include "platform/pc.h"

namespace ndv {


namespace {

// A fire that goes out while more fires than this are on the list spreads no further.
constexpr int kMaxSpreadingFires = 25;
// How many random neighbour cells a trail end tries; the first that passes is taken, and the trail
// end stays put when none does.
constexpr int kTrailTries = 30;

// The terrain a fire never takes: fireplaces, bare and rocky ground, roads,
// walls, bogs, ice and water; and the places, so that a fire never takes a
// village, a settlement or a cave with it.
constexpr uint8_t kFireproofTerrain[] = {4,   29,  30,  35,  39,  46,  88,  94,  127, 179, 191, 196, 218,
                                         219, 220, 221, 222, 223, 233, 236, 242, 246, 247, 249, 250,
                                         18,  60,  62,  85,  86,  87,  239};

// A random margin inside the centre map's edges.
bool near_centre_edge(int x, int y) {
  // Each side draws its own rnd(3), and a draw is made only until one test holds, so the number of
  // draws varies. For example, a first draw of 2 counts every x up to 23 as near the left edge.
  return x <= rnd(3) + 21 || x >= 68 - rnd(3) || y <= rnd(3) + 13 || y >= 35 - rnd(3);
}

// The bodies whose trail ends may step onto open water; every other body keeps its trail end on
// land.
bool swims(int body) {
  return body == kBodyHuman || body == kBodyBear || body == kBodyCattle || body == kBodyBull || body == kBodyDeer ||
         body == kBodyHorse || body == kBodyBeaver;
}

// A case-sensitive substring test: "Wooden" and "SWORD" must match exactly as written.
bool holds(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// The fire's factor for an item: 0 when it does not burn.
double fuel_factor(const ObjectRecord& object) {
  // The factors add up. A food, written or container item gives 0.5. A weapon outside the sword,
  // dagger and axe groups that is not named Rock gives 1. Wooden, fur or leather items, timber and
  // tools other than shovels give 2. For example, a Leather container gives 2.5 and a Wooden club
  // gives 3.
  const std::string name = field_text(object.name);
  const int c = object.object_class;
  double factor = 0;
  if (c == kClassFood || c == kClassWritten || c == kClassContainer) factor += 0.5;
  if (c == kClassWeapon) {
    const std::string group = field_text(object.second_text);
    if (!holds(group, "SWORD") && !holds(group, "DAGGER") && !holds(group, "AXE") && !holds(name, "Rock")) factor += 1;
  }
  if (holds(name, "Wooden") || holds(name, "Fur") || holds(name, "Leather") || c == kClassTimber ||
      (c == kClassTool && !holds(name, "Shovel"))) {
    factor += 2.0;
  }
  return factor;
}

void burn_player() {
  // On the world map a burn deals three hits, elsewhere one; each hit picks its own body part
  // through hit_location.
  const int times = loaded_map.map_level == kWorldMapKind ? 3 : 1;
  for (int i = 0; i < times; ++i) {
    const int part = hit_location(2, 1);
    print_note("!The fire burns your " + body_part_name(part) + "!");
    death_cause.damage_cause = "Burned by fire";
    player_hit(3, part, rnd(10) + 10, 5);
  }
  // local_objects_turn calls burn_player only while this flag is still 0.
  scene_flags.fire_burned_player = 1;
}

}  // namespace

// Anything with the water flag is rejected first, before the fireproof list is searched.
int is_flammable(int t) {
  if (terrain_has_flag(t, kTerrainWater) != 0) return 0;
  for (uint8_t fireproof : kFireproofTerrain)
    if (t == fireproof) return 0;
  return 1;
}

// Sums count × weight × fuel_factor over the items on the cell and rounds the total up. For
// example, 3 items of weight 2 with factor 2.5 give 15. With consume 1 the burnable items and any
// ashes are removed; items with factor 0 stay.
int fire_fuel_at(int x, int y, int consume) {
  double fuel = 0;
  for (int i = 0; i < kThingListSize; ++i) {
    Thing& thing = thing_list[size_t(i)];
    if (ends_list(thing)) break;
    if (thing.x != x || thing.y != y) continue;
    // Ashes give no fuel. They are only cleared, and only when the fire consumes the cell.
    if (thing.kind == kThingAshes && consume == 1) {
      remove_thing(i);
      continue;
    }
    if (thing.kind != kThingItem) continue;
    // AnyObj fills object_store.current_object, which fuel_factor reads on the next line.
    AnyObj(thing.id);
    const double factor = fuel_factor(object_store.current_object);
    if (factor == 0) continue;
    fuel += double(thing.count) * double(object_store.current_object.weight) * factor;
    if (consume == 1) remove_thing(i);
  }
  // Any fraction counts as a whole unit: 0.5 gives 1.
  return int(std::ceil(fuel));
}

void move_trail_end(int index) {
  Thing& trail = thing_list[size_t(index)];
  // Only an armed hour moves trail ends, and a trail end with id 0 never moves. Setting 2 tells
  // local_objects_turn that this pass has handled a trail end, so the flag is cleared at the end
  // of the pass.
  if (scene_flags.trail_move_due == 0 || trail.id == 0) return;
  scene_flags.trail_move_due = 2;
  // A trail end whose creature cannot be read stays where it is.
  if (load_roster_creature(trail.id) != 0) return;
  // load_roster_creature has just filled partner_record with this trail end's creature.
  const int body = scene_creatures.partner_record.body;
  const int activity = scene_creatures.partner_record.activity;
  int to_x = trail.x;
  int to_y = trail.y;
  bool moved = false;
  // Each try changes only one axis, chosen by rnd(2), so a trail end never steps diagonally.
  for (int attempt = 0; attempt < kTrailTries && !moved; ++attempt) {
    int x = trail.x;
    int y = trail.y;
    if (rnd(2) == 0) x += rnd(3) - 1;
    else y += rnd(3) - 1;
    const int t = get_terrain(x, y);
    if (terrain_has_flag(t, kTerrainWaterSurface) != 0) {
      moved = swims(body);
    } else {
      // The trail end itself lies on its own cell, so a try that lands back on that cell never
      // passes on land.
      moved = !near_centre_edge(x, y) && find_thing(kThingTrack, x, y) == kNone &&
              find_thing(kThingTrailEnd, x, y) == kNone && find_thing(kThingFire, x, y) == kNone &&
              terrain_has_flag(t, kTerrainBlocksMove) == 0;
    }
    if (moved) {
      to_x = x;
      to_y = y;
    }
  }
  // The cell is chosen before the activity check, so the draws are made even in hours when the
  // creature does not move.
  if (!moved || active_at_hour(activity, player.hour) == 0) return;
  const int old_x = trail.x;
  const int old_y = trail.y;
  const int number = trail.id;
  trail.x = uint8_t(to_x);
  trail.y = uint8_t(to_y);
  // The track keeps the creature's number and a count of 25, which local_objects_turn counts down
  // once a turn until it removes the track.
  add_thing(kThingTrack, old_x, old_y, number, 25);
}

// Leaves ashes (not on the world map), removes the fire and bares the cell unless it is a
// fireplace, and then may light the four neighbours.
void fire_burns_out(int index) {
  const int x = thing_list[size_t(index)].x;
  const int y = thing_list[size_t(index)].y;
  // The ashes store the current day in their count; clear_old_marks compares that day to clear
  // them later.
  if (loaded_map.map_level != kWorldMapKind && find_thing(kThingAshes, x, y) == kNone) add_thing(kThingAshes, x, y, 0, player.day_counter);
  remove_thing(index);
  const int burnt = get_terrain(x, y);
  // A fireplace keeps its terrain, and the fire never spreads from it.
  if (burnt == terrain_byte::kFireplace) return;
  set_terrain(x, y, terrain_byte::kGround);
  if (loaded_map.map_level == kWorldMapKind) {
    // The cell's local area burnt with it: it goes with the save that keeps
    // the cell burnt, and is made anew on the next visit.
    burn_area(local_map_name(x, y));
  }
  int fires = 0;
  int burning_neighbours = 0;
  for (const Thing& thing : thing_list) {
    if (ends_list(thing)) break;
    if (thing.kind != kThingFire) continue;
    ++fires;
    if (std::abs(thing.x - x) <= 1 && std::abs(thing.y - y) <= 1 && !(thing.x == x && thing.y == y)) {
      ++burning_neighbours;
    }
  }
  // `burnt` was read before the cell was set to ground. A lone fire on bare ground therefore dies
  // out, while fire on other terrain or next to another fire goes on to the spread test.
  if (burning_neighbours == 0 && burnt == terrain_byte::kGround) return;
  // Besides the fire count, the random edge margin and one rnd(50) outcome also stop the spread.
  if (fires > kMaxSpreadingFires || near_centre_edge(x, y) || rnd(50) == 1) return;
  const int around[4][2] = {{x, y - 1}, {x, y + 1}, {x - 1, y}, {x + 1, y}};
  // These bounds match the base lines of near_centre_edge, so no new fire is lit beyond the edge
  // margin.
  const bool allowed[4] = {y > 13, y < 35, x > 20, x < 68};
  for (int k = 0; k < 4; ++k) {
    if (!allowed[k]) continue;
    const int nx = around[k][0];
    const int ny = around[k][1];
    // A neighbour catches when its items would give at least 3 fuel (counted, not consumed) or
    // when its terrain burns. The new fire lasts rnd(30) + 30 turns.
    if (fire_fuel_at(nx, ny, 0) >= 3 || is_flammable(get_terrain(nx, ny)) != 0) {
      add_thing(kThingFire, nx, ny, 0, rnd(30) + 30);
    }
  }
}

// Clears the flag, then raises it for each standing, trading creature that sees the player.
// creature_alert takes the slot, which is the id less kCreatureIdOffset.
void watch_for_traders() {
  scene_flags.trader_watching = 0;
  for (const Thing& thing : thing_list) {
    if (ends_list(thing)) break;
    if (thing.kind != kThingCreature) continue;
    Creature* creature = creature_in_slot(thing.id);
    if (creature == nullptr || creature->mode != kModeTrading || creature->posture != kPostureStanding) continue;
    if (creature_sees_player(thing.x, thing.y) != 1) continue;
    creature_alert(thing.id - kCreatureIdOffset);
    scene_flags.trader_watching = 1;
  }
}

// The flag is cleared for the turn before any creature acts.
void local_objects_turn() {
  scene_flags.trader_watching = 0;
  for (int i = 0; i < kThingListSize; ++i) {
    // Once the game is over, the rest of the list gets no turn.
    if (game_over()) break;
    Thing& thing = thing_list[size_t(i)];
    if (ends_list(thing)) break;
    // A death mark's id holds a day number. After more than 4 days either way, the mark is removed
    // and the carcass on its cell is marked gone. For example, a mark from day 10 goes on day 15.
    if (thing.kind == kThingDeathMark && std::abs(player.day_counter - thing.id) > 4) {
      const int carcass = find_thing(kThingCarcass, thing.x, thing.y);
      if (carcass != kNone) thing_list[size_t(carcass)].kind = kThingGone;
      remove_thing(i);
    }
    // The kind tests below are separate ifs, not else-ifs, so a thing is checked by each block in
    // turn.
    if (thing.kind == kThingTrailEnd) move_trail_end(i);
    if (thing.kind == kThingFire) {
      // A fire's count is the number of turns it has left. Each turn it loses 1 and gains twice
      // its cell's fuel, then that fuel is consumed. For example, count 20 with fuel 3 becomes 19
      // + 6 = 25, and the next turn adds nothing unless new items land on the cell.
      --thing.count;
      if (thing.count <= 0) {
        fire_burns_out(i);
      } else {
        thing.count += 2 * fire_fuel_at(thing.x, thing.y, 0);
        if (thing.x == player_position.player_x && thing.y == player_position.player_y && scene_flags.fire_burned_player == 0) burn_player();
        fire_fuel_at(thing.x, thing.y, 1);
        // Warns only on the turn when the count equals exactly 15, only on a local map, and only
        // when the cell is in view.
        if (thing.count == 15 && cell_in_view(thing.x, thing.y) != 0 && loaded_map.map_level != kWorldMapKind) {
          print_note("The fire is about to burn out soon.");
        }
      }
    }
    if (thing.kind == kThingCreature) {
      const int slot = thing.id - kCreatureIdOffset;
      // The slot check keeps creature_alert and CreatureAct off entries whose id lies below
      // kCreatureIdOffset.
      if (Creature* creature = creature_in_slot(thing.id); creature != nullptr && slot >= 0) {
        ++creature->turns_here;
        const int mode = creature->mode;
        if (mode == kModeAsleep) {
          creature->alert = 1;
        } else if ((mode >= kModeHostile && mode <= kModeWithdrawing) || mode == kModeUnused) {
          if (creature_sees_player(thing.x, thing.y) == 1) creature_alert(slot);
          else creature->alert = 0;
        } else {
          creature->alert = 0;
        }
        // While the player is away this overrides every mode's alert just before the creature
        // acts.
        if (scene_flags.player_away == 1) creature->alert = 0;
        CreatureAct(i);
      }
    }
    // A count of 0 means the mark does not fade. Otherwise it loses 1 a turn, so a track laid with
    // 25 goes after 25 turns.
    if ((thing.kind == kThingTrack || thing.kind == kThingTrailEnd) && thing.count != 0) {
      --thing.count;
      if (thing.count == 0) remove_thing(i);
    }
  }
  // The flag becomes 2 once any trail end with a number was handled. When none was, the 1 stays
  // armed for the next turn.
  if (scene_flags.trail_move_due == 2) scene_flags.trail_move_due = 0;
}

void spoil_items_on_ground() {
  // Food on the ground spoils day by day only while the player is in the wild.
  if (player.in_wild == 0) return;
  age_items_on_ground();
}

void age_items_on_ground() {
  for (Thing& thing : thing_list) {
    if (ends_list(thing)) break;
    if (thing.kind != kThingItem) continue;
    if (get_terrain(thing.x, thing.y) == terrain_byte::kCellar) {
      AnyObj(thing.id);
      // Items of type 28 never age in a cellar; other items there skip the day whenever rnd(3)
      // draws below 2.
      if (object_store.current_object.type == 28) continue;
      if (rnd(3) < 2) continue;
    }
    // When spoil_food_item returns nonzero, the thing is given the number create_object(0)
    // returns.
    if (spoil_food_item(thing.id) != 0) thing.id = create_object(0);
  }
}

void clear_old_marks() {
  for (int i = 0; i < kThingListSize; ++i) {
    const Thing& thing = thing_list[size_t(i)];
    if (ends_list(thing)) break;
    // Ashes and blood keep their day in count and go once they are more than a day from today. For
    // example, ashes laid on day 7 go on day 9.
    if ((thing.kind == kThingAshes || thing.kind == kThingBlood) && std::abs(thing.count - player.day_counter) > 1) {
      remove_thing(i);
    }
  }
}

void age_map_things() {
  clear_old_marks();
  for (Thing& thing : thing_list) {
    if (ends_list(thing)) break;
    // A thing being prepared keeps its ready day in count, and becomes a single item on that day.
    if (thing.kind == kThingPreparing) {
      if (player.day_counter >= thing.count) {
        thing.kind = kThingItem;
        thing.count = 1;
      }
    } else if (thing.kind == kThingCrop || thing.kind == kThingDormantCrop) {
      AnyObj(thing.id);
      // The plant's growth months, first and last growing month (bytes 61..63).
      const int growth = object_store.current_object.class_bytes[3];
      const int first = object_store.current_object.class_bytes[4];
      const int last = object_store.current_object.class_bytes[5];
      if (thing.kind == kThingCrop) {
        // A crop's count holds the month it ripens. For example, with first 5, growth 3 and last
        // 9: a dormant crop wakes in month 5 with count 8, becomes ripe (count 1) in month 8, and
        // goes dormant in month 9.
        if (player.month >= last) thing.kind = kThingDormantCrop;
        if (player.month >= thing.count) thing.count = 1;
      } else if (player.month >= first && player.month < last) {
        thing.kind = kThingCrop;
        thing.count = first + growth;
      }
    }
  }
}

}  // namespace ndv
