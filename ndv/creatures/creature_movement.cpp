#include "ndv/creatures/creature_movement.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "ndv/base/map_descriptions.h"
#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/base/sleep_state.h"
#include "ndv/base/turn_flags.h"
#include "ndv/creatures/behaviour.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/creature_attacks.h"
#include "ndv/creatures/creature_life.h"
#include "ndv/creatures/looking.h"
#include "ndv/creatures/protection.h"
#include "ndv/creatures/reactions.h"
#include "ndv/creatures/wounds.h"
#include "ndv/items/condition.h"
#include "ndv/items/cultural_objects.h"
#include "ndv/items/object_database.h"
#include "ndv/items/traps.h"
#include "ndv/world/diseases.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/move_check.h"
#include "ndv/world/movement_state.h"
#include "ndv/world/region_flags.h"
#include "ndv/world/scene_flags.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/view.h"
#include "ndv/world/view_layers.h"

namespace ndv {

namespace {

constexpr int kGround = 250;
constexpr int kOpenDoor = 22;
constexpr int kClosedDoor = 254;
constexpr int kBench = 28;
constexpr int kSleepingBunk = 19;
constexpr int kTriesPerStep = 11;
constexpr int kFirstRandomTry = 6;
constexpr int kLongStay = 200;

// The eight directions of a random try: east, south, west, north, then the
// diagonals north-east, south-east, south-west, north-west.
constexpr int kTryDx[8] = {1, 0, -1, 0, 1, 1, -1, -1};
constexpr int kTryDy[8] = {0, 1, 0, -1, -1, 1, 1, -1};

int sign(int v) { return (v > 0) - (v < 0); }

bool shop_cell(int terrain) { return terrain == kGround || terrain == kOpenDoor || terrain == kClosedDoor; }

bool is_tree(int x, int y) { return terrain_has_flag(get_terrain(x, y), kTerrainTrees) != 0; }

bool holds_weapon_in_hand(int hand) {
  const int row = Wielding(hand);
  if (row == kNoRow) return false;
  AnyObj(player.inventory_ids[row]);
  return object_store.current_object.object_class == kClassWeapon;
}

bool in_speed_contest(const Creature& c, int tx, int ty) {
  return c.relation == kRelationSoldier || c.mode == kModeFleeing || c.mode == kModeAttacking ||
         (c.relation == kRelationLeashed && tx == player_position.player_x && ty == player_position.player_y);
}

// How many steps the walk has after the contest with the player's speed.
int contest_steps(int slot) {
  // A badly hurt creature scores below nothing: it counts as standing still.
  const int m = std::max(0, creature_move_score(slot));
  const int p = movement.player_speed;
  int steps = 1;
  if (m > p) {
    if (m > 3 * p || rnd(m) > rnd(p)) steps = 2;
  } else if (m < p) {
    if (rnd(m) < rnd(p)) steps = 0;
  }
  add_cr_fatigue(slot);
  return steps;
}

enum class Try { kTaken, kStay, kWalkOver };

// Chooses the next cell of one step; kTaken leaves it in (nx, ny).
Try choose_next_cell(Creature& c, int slot, int x, int y, int tx, int ty, int& nx, int& ny, int& steps) {
  for (int attempt = 0; attempt < kTriesPerStep; ++attempt) {
    if (attempt < kFirstRandomTry) {
      nx = x + sign(tx - x);
      ny = y + sign(ty - y);
    } else {
      const int dir = rnd(8);
      nx = x + kTryDx[dir];
      ny = y + kTryDy[dir];
    }
    const int result = check_move(slot, x, y, nx, ny);
    if (result == kMoveTrapped) return Try::kWalkOver;
    const int terrain = get_terrain(nx, ny);
    if (c.dexterity > 0 && terrain == kClosedDoor) {
      set_terrain(nx, ny, kOpenDoor);
      update_view();
      creature_note(slot, "opens a door.", 1, "sound of door opening.");
      return Try::kStay;
    }
    if (c.dexterity > 0 && terrain == kOpenDoor && rnd(50) == 0) {
      set_terrain(nx, ny, kClosedDoor);
      update_view();
      creature_note(slot, "closes a door.", 1, "sound of door closing.");
      return Try::kStay;
    }
    const bool accepted = result <= kMoveAllowed || (c.posture == 5 && result == kMoveBlocked);
    if (!accepted) continue;
    if (c.posture == 6) {
      const bool here_tree = is_tree(x, y);
      if (is_tree(nx, ny)) {
        creature_note(slot, here_tree ? "jumps to another tree." : "climbs up in the tree.", 1, "");
        steps = 1;
        return Try::kTaken;
      }
      if (!here_tree) c.posture = 0;
      continue;
    }
    return Try::kTaken;
  }
  return Try::kStay;
}

// An idle creature at the map's edge may go its way.
bool leaves_by_the_border(const Creature& c, int index, int x, int y) {
  if (c.mode != kModeIdle && c.mode != kModeHostile) return false;
  if (!(x >= 69 || x <= 20 || y >= 36 || y <= 12)) return false;
  if (c.relation == kRelationLeashed || c.relation == kRelationSpouse || c.turns_here <= kLongStay) return false;
  if (rnd(20) != 10) return false;
  const std::string region = current_region_name();
  if (region.find("VILLAGE") != std::string::npos) return false;
  const int id = thing_list[size_t(index)].id;
  if (c.relation == kRelationWoodsman && region.find("NEW SETTLED AREA") != std::string::npos) {
    creature_note(id, "looks happy.", 1, "");
    return false;
  }
  creature_note(id, "leaves the area.", 1, "");
  remove_thing(index);
  return true;
}

void greet_and_warn(Creature& c, int slot, int distance) {
  const bool person = c.body == kBodyHuman;
  if (person && c.mode != kModePartyMember && (c.greeting == 1 || c.greeting == 2)) {
    creature_note(slot, "greets you.", 1, "greeting you.");
    c.greeting = uint8_t(c.greeting + 10);
  }
  if (c.mode == kModeTrading && scene_flags.trader_watching && player.in_shop == 1 && scene_flags.trader_shouted == 0) {
    creature_note(slot,
                  "shouts out: \"To trade with me, just pick up the goods you need - or we can also talk about it.\"",
                  0, "");
    scene_flags.trader_shouted = 1;
  }
  if (player.in_wild != 0 || timed_action.timed_task != 0 || distance > 5 || !person) return;
  if (c.mode == kModePartyMember || c.mode == kModeAttacking || c.mode == kModeFleeing) return;
  if (c.mode != kModeTrading && c.relation != kRelationSoldier) return;
  if (!holds_weapon_in_hand(1) && !holds_weapon_in_hand(2)) return;
  if (c.patience > 1) --c.patience;
  switch (distance) {
    case 1:
      creature_note(slot, "shouts: \"GODDAMNED! Drop you weapon now!\"", 1, "");
      if (c.patience == 1) creature_attacked(slot, kPlayerAttacker);
      break;
    case 2: creature_note(slot, "says: \"Put your weapon away! Now!\"", 1, ""); break;
    case 3: creature_note(slot, "says: \"Don't come any closer with that weapon!\"", 1, ""); break;
    case 4: case 5: creature_note(slot, "says: \"Hey! Could you put your weapon away!\"", 1, ""); break;
    default: break;
  }
}

bool falls_asleep(Creature& c, int slot, int distance) {
  if (active_at_hour(c.activity, player.hour) != 0) return false;
  if (c.mode == kModePartyMember || c.relation == kRelationLeashed) return false;
  switch (c.mode) {
    case kModeHostile: case kModeAttacking: case kModeFleeing: case kModeAwaitingPayment: case kModeAwaitingKit:
      return false;
    default:
      break;
  }
  if (distance <= (c.body == kBodyHuman ? 4 : 14)) return false;
  creature_note(slot, "lays down and falls asleep.", 1, "");
  c.mode = kModeAsleep;
  return true;
}

void eat_at_goal(int x, int y) {
  for (Thing& t : thing_list) {
    if (t.kind == 0) break;
    if (t.kind != kThingItem || t.x != x || t.y != y) continue;
    AnyObj(t.id);
    if (object_store.current_object.object_class != kClassFood) continue;
    if (--t.count <= 0) t.kind = kThingGone;
  }
}

void choose_animal_goal(Creature& c) {
  if (c.predator == 1) {
    for (const Thing& t : thing_list) {
      if (t.kind == 0) break;
      if (t.kind != kThingItem) continue;
      AnyObj(t.id);
      if (object_store.current_object.object_class == kClassFood && (object_store.current_object.type == 18 || object_store.current_object.type == 4)) {
        c.goal_x = t.x;
        c.goal_y = t.y;
      }
    }
    return;
  }
  if (c.size <= 60) return;
  const int gx = rnd(50) + 20, gy = rnd(25) + 12;
  if (get_terrain(gx, gy) == kGround) {
    c.goal_x = uint8_t(gx);
    c.goal_y = uint8_t(gy);
  }
}

void lay_out(std::string_view group, int x, int y, int count) {
  const int id = cultural_object(group, "COMMON");
  if (id != 0) add_thing(kThingItem, x, y, id, count);
}

void feast_act(Creature& c, int slot, int x, int y) {
  if (rnd(70) == 0) {
    static constexpr const char* kActs[5][2] = {
        {"laughs.", "laughter."},
        {"sings a magic verse.", "somebody practising magic."},
        {"cheers.", "cheering."},
        {"dances violently.", "somebody dancing violently."},
        {"gives a cry.", "somebody giving a cry."},
    };
    const int act = rnd(5);
    creature_note(slot, kActs[act][0], 1, kActs[act][1]);
  }
  int fire = kNone;
  for (int i = 1; i < kThingListSize; ++i) {
    const Thing& t = thing_list[size_t(i)];
    if (t.kind == 0) break;
    if (t.kind != kThingFire) continue;
    fire = i;
    if (rnd(5) == 3) break;
  }
  if (fire != kNone) {
    c.goal_x = thing_list[size_t(fire)].x;
    c.goal_y = thing_list[size_t(fire)].y;
    return;
  }
  const int around[6][2] = {{0, -1}, {0, 1}, {-1, 0}, {-1, -1}, {1, -1}, {1, 0}};
  for (const auto& d : around)
    if (get_terrain(x + d[0], y + d[1]) != kGround) return;
  add_thing(kThingFire, x, y - 1, 0, 200);
  lay_out("FOOD", x, y + 1, rnd(3) + 3);
  lay_out("FOOD", x - 1, y, rnd(3) + 3);
  lay_out("FOOD", x + 1, y, rnd(3) + 3);
  lay_out("POTION", x, y + 1, rnd(3) + 1);
  lay_out("POTION", x - 1, y, rnd(3) + 1);
}

}  // namespace

void creature_move_toward(int tx, int ty, int slot) {
  Creature* found = creature_in_slot(slot);
  if (found == nullptr || tx < 20 || ty < 12) return;
  Creature& c = *found;
  if (c.mode == kModeTrading && (scene_flags.player_away == 1 || shop_cell(get_terrain(tx, ty)))) return;
  creature_life.walk_reached = 0;
  int steps = 1;
  if (in_speed_contest(c, tx, ty)) steps = contest_steps(slot);
  else rest_creature(slot);

  for (int step = 0; step < steps; ++step) {
    const int index = creature_thing_index(slot);
    if (index == kNone) return;
    const int x = thing_list[size_t(index)].x, y = thing_list[size_t(index)].y;
    if (next_to_player(x, y)) {
      if (region_flags.epidemic && c.body == kBodyHuman && rnd(20) == 0) catch_disease();
      if (tx == player_position.player_x && ty == player_position.player_y) {
        creature_life.walk_reached = 1;
        return;
      }
    }
    int nx = x, ny = y;
    const Try chosen = choose_next_cell(c, slot, x, y, tx, ty, nx, ny, steps);
    if (chosen == Try::kWalkOver) return;
    if (chosen == Try::kStay) continue;
    const int trap = find_thing(kThingTrap, nx, ny);
    if (trap != kNone) {
      if (c.mode == kModePartyMember || c.relation == kRelationLeashed || c.relation == kRelationSpouse) continue;
      const Thing& t = thing_list[size_t(trap)];
      if (t.id < 10 && t.count != 10) continue;
    }
    if (c.mode == kModeTrading && shop_cell(get_terrain(nx, ny))) return;
    thing_list[size_t(index)].x = uint8_t(nx);
    thing_list[size_t(index)].y = uint8_t(ny);
    if (trap != kNone) {
      spring_trap(slot, nx, ny);
      continue;
    }
    if (c.body == kBodyHuman && player.in_wild == 0) return;
    if (c.mode != kModeWaiting && leaves_by_the_border(c, index, nx, ny)) return;
  }
}

void social_act(int index) {
  if (index < 0 || index >= kThingListSize) return;
  const Thing& t = thing_list[size_t(index)];
  Creature* found = t.kind == kThingCreature ? creature_in_slot(t.id) : nullptr;
  if (found == nullptr) return;
  Creature& c = *found;
  const int slot = t.id - kCreatureIdOffset;
  const int x = t.x, y = t.y;
  load_partner_from_slot(slot);
  if (c.posture == 1 || c.posture == 4) return;
  if (c.fight_state == 3) {
    creature_fights_target(slot);
    return;
  }
  const int distance = distance_to_player(x, y);
  if (distance < 10 && cell_in_view(x, y) == 1) greet_and_warn(c, slot, distance);
  if (falls_asleep(c, slot, distance)) return;
  const int terrain = get_terrain(x, y);
  if (c.relation == kRelationNone && (terrain == kBench || terrain == kSleepingBunk) && rnd(20) != 1) return;
  if (c.goal_x == x && c.goal_y == y) {
    c.goal_x = 0;
    if (c.predator == 1 && rnd(10) == 1) eat_at_goal(x, y);
  }
  if (c.body != kBodyHuman) {
    if (c.mode == kModeIdle && scene_flags.player_away == 0 && movement_flags.player_hidden == 0)
      react_by_temperament(c.temperament, slot, x, y);
    if (c.goal_x == 0) choose_animal_goal(c);
  } else if (c.mode == kModeIdle && turn_flags.feast_day && player.hour > 18 && scene_flags.player_away == 0 &&
             c.relation != kRelationForeignTrader && creature_name(slot).find("Njerpez") == std::string::npos) {
    feast_act(c, slot, x, y);
  }
  if (thing_list[size_t(index)].kind != kThingCreature) return;  // it ran off the map
  if (c.goal_x != 0) {
    creature_move_toward(c.goal_x, c.goal_y, slot);
    return;
  }
  const int heading = rnd(8);
  int nx = thing_list[size_t(index)].x + heading_dx(heading);
  int ny = thing_list[size_t(index)].y + heading_dy(heading);
  if (nx == player_position.player_x && ny == player_position.player_y) return;
  nx = std::clamp(nx, 20, 69);
  ny = std::clamp(ny, 12, 36);
  creature_move_toward(nx, ny, slot);
}

}  // namespace ndv
