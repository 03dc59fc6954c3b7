/*
 * Walks a creature toward a cell through creature_move_toward. A speed contest with the player
 * sets how many steps the creature takes (0 to 2); creatures not in the contest rest and take one
 * step. For each step, choose_next_cell tries cells, then traps, trees, shop cells and the map
 * border decide whether the creature moves and whether the walk goes on.
 * creature_life.walk_reached is cleared each call and set only when the creature is beside the
 * player on its way to his cell.
 */
#include "ndv/creatures/creature_movement.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "ndv/base/map_descriptions.h"
#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/creature_life.h"
#include "ndv/creatures/creature_names.h"
#include "ndv/creatures/creature_senses.h"
#include "ndv/creatures/protection.h"
#include "ndv/creatures/wounds.h"
#include "ndv/items/condition.h"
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

namespace ndv {

namespace {

// There are 11 tries per step; the first 6 head straight for the target and the rest pick a random
// direction.
constexpr int kTriesPerStep = 11;
constexpr int kFirstRandomTry = 6;
// A creature must stay longer than this many turns before it may leave by the border.
constexpr int kLongStay = 200;

// The eight directions of a random try: east, south, west, north, then the
// diagonals north-east, south-east, south-west, north-west.
constexpr int kTryDx[8] = {1, 0, -1, 0, 1, 1, -1, -1};
constexpr int kTryDy[8] = {0, 1, 0, -1, -1, 1, 1, -1};

int sign(int v) { return (v > 0) - (v < 0); }

bool shop_cell(int terrain) {
  return terrain == terrain_byte::kGround || terrain == terrain_byte::kOpenDoor || terrain == terrain_byte::kClosedDoor;
}

bool is_tree(int x, int y) { return terrain_has_flag(get_terrain(x, y), kTerrainTrees) != 0; }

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
    // A faster creature always gets 2 steps at more than triple the player's speed. For example, m
    // = 10 and p = 3 gives 2 steps. Otherwise it wins the second step on a draw. A slower creature
    // may lose its only step; equal speeds give 1.
    if (m > 3 * p || rnd(m) > rnd(p)) steps = 2;
  } else if (m < p) {
    if (rnd(m) < rnd(p)) steps = 0;
  }
  add_cr_fatigue(slot);
  return steps;
}

// A step's choice: a cell taken (on the ground, up into a tree from the
// ground, or from one tree to the next), none this try, or the walk over.
enum class Try { kTaken, kIntoATree, kToAnotherTree, kStay, kWalkOver };

// Chooses the next cell of one step; a cell taken is left in (nx, ny).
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
    // A trapped move ends the whole walk.
    const int result = check_move(slot, x, y, nx, ny);
    if (result == kMoveTrapped) return Try::kWalkOver;
    const int terrain = get_terrain(nx, ny);
    // Opening a closed door, or the rare 1-in-50 closing of an open one, uses the step, and the
    // view is refreshed so the change shows.
    if (c.dexterity > 0 && terrain == terrain_byte::kClosedDoor) {
      set_terrain(nx, ny, terrain_byte::kOpenDoor);
      update_view();
      creature_note(slot, "opens a door.", 1, "sound of door opening.");
      return Try::kStay;
    }
    if (c.dexterity > 0 && terrain == terrain_byte::kOpenDoor && rnd(50) == 0) {
      set_terrain(nx, ny, terrain_byte::kClosedDoor);
      update_view();
      creature_note(slot, "closes a door.", 1, "sound of door closing.");
      return Try::kStay;
    }
    // A flying creature also crosses cells that are reported blocked.
    const bool accepted = result <= kMoveAllowed || (c.posture == kPostureFlying && result == kMoveBlocked);
    if (!accepted) continue;
    // A creature up a tree moves only to tree cells. Such a move cuts the walk to one step,
    // because setting steps to 1 ends the outer loop after this pass.
    if (c.posture == kPostureUpATree) {
      const bool here_tree = is_tree(x, y);
      if (is_tree(nx, ny)) {
        steps = 1;
        return here_tree ? Try::kToAnotherTree : Try::kIntoATree;
      }
      // If it is up a tree but not on a tree cell, it comes down to standing and tries again.
      if (!here_tree) c.posture = kPostureStanding;
      continue;
    }
    return Try::kTaken;
  }
  return Try::kStay;
}

// An idle creature at the map's edge may go its way.
bool leaves_by_the_border(const Creature& c, int index, int x, int y) {
  if (c.mode != kModeIdle && c.mode != kModeHostile) return false;
  // The edge band is x ≥ 69 or ≤ 20, and y ≥ 36 or ≤ 12.
  if (!(x >= 69 || x <= 20 || y >= 36 || y <= 12)) return false;
  if (c.relation == kRelationLeashed || c.relation == kRelationSpouse || c.turns_here <= kLongStay) return false;
  // The chance is 1 in 20.
  if (rnd(20) != 10) return false;
  const std::string region = current_region_name();
  if (region.find("VILLAGE") != std::string::npos) return false;
  // The notes here are given the thing list's id of the entry, not the scene slot.
  const int id = thing_list[size_t(index)].id;
  if (c.relation == kRelationWoodsman && region.find("NEW SETTLED AREA") != std::string::npos) {
    creature_note(id, "looks happy.", 1, "");
    return false;
  }
  creature_note(id, "leaves the area.", 1, "");
  // Removing the entry takes the creature out of the scene; the caller stops the walk.
  remove_thing(index);
  return true;
}

}  // namespace

void creature_move_toward(int tx, int ty, int slot) {
  Creature* found = creature_in_slot(slot);
  // Targets with x below 20 or y below 12 are ignored.
  if (found == nullptr || tx < 20 || ty < 12) return;
  Creature& c = *found;
  // A trader stays put while the player is away or when the target is a ground or door cell.
  if (c.mode == kModeTrading && (scene_flags.player_away == 1 || shop_cell(get_terrain(tx, ty)))) return;
  creature_life.walk_reached = 0;
  int steps = 1;
  if (in_speed_contest(c, tx, ty)) steps = contest_steps(slot);
  else rest_creature(slot);

  for (int step = 0; step < steps; ++step) {
    // The thing list entry is looked up again on every step, since a trap sprung on the last step
    // may have removed it.
    const int index = creature_thing_index(slot);
    if (index == kNone) return;
    const int x = thing_list[size_t(index)].x, y = thing_list[size_t(index)].y;
    if (next_to_player(x, y)) {
      // A human next to the player during an epidemic passes on disease with a 1-in-20 chance per
      // step.
      if (region_flags.epidemic && c.body == kBodyHuman && rnd(20) == 0) catch_disease();
      if (tx == player_position.player_x && ty == player_position.player_y) {
        creature_life.walk_reached = 1;
        return;
      }
    }
    int nx = x, ny = y;
    const Try chosen = choose_next_cell(c, slot, x, y, tx, ty, nx, ny, steps);
    if (chosen == Try::kWalkOver) return;
    // A step with no cell taken is spent, but later steps may still try.
    if (chosen == Try::kStay) continue;
    const int trap = find_thing(kThingTrap, nx, ny);
    if (trap != kNone) {
      // Party members, leashed creatures and spouses never step onto a trap.
      if (c.mode == kModePartyMember || c.relation == kRelationLeashed || c.relation == kRelationSpouse) continue;
      const Thing& t = thing_list[size_t(trap)];
      // A trap with id below 10 is avoided unless its count is 10.
      if (t.id < 10 && t.count != 10) continue;
    }
    // A trader stops short of a shop cell.
    if (c.mode == kModeTrading && shop_cell(get_terrain(nx, ny))) return;
    thing_list[size_t(index)].x = uint8_t(nx);
    thing_list[size_t(index)].y = uint8_t(ny);
    // Told once the step is taken: a trap on the tree's cell may stop it.
    if (chosen == Try::kIntoATree) creature_note(slot, "climbs up in the tree.", 1, "");
    if (chosen == Try::kToAnotherTree) creature_note(slot, "jumps to another tree.", 1, "");
    if (trap != kNone) {
      spring_trap(slot, nx, ny);
      continue;
    }
    // A human ends the walk after one step while the player is not in the wild.
    if (c.body == kBodyHuman && player.in_wild == 0) return;
    // A waiting creature never leaves by the border.
    if (c.mode != kModeWaiting && leaves_by_the_border(c, index, nx, ny)) return;
  }
}

}  // namespace ndv
