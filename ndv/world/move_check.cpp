/*
 * Decides whether one step may be taken, for the player and for creatures alike. check_move first
 * gives a trapped mover its try to get free, then tests the target terrain with terrain_lets_in,
 * then the mover's own rules (the player's cell, a trading person, a leashed creature straying).
 * Only a step that still passes has the thing list searched for creatures, carcasses and fires on
 * the target cell.
 */
#include "ndv/world/move_check.h"

#include <cstdlib>

#include "ndv/base/player_position.h"
#include "ndv/creatures/creature.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/prompts.h"
#include "ndv/items/traps.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/thing_record.h"

namespace ndv {

namespace {

// A mover held in a trap tries to get free at every step it tries, whether
// or not the cell it steps towards lets it in; false while it stays held.
bool free_of_trap(int mover, int x, int y) {
  if (loaded_map.map_level == kWorldMapKind) return true;
  // Only the first trap with a number on the mover's own cell counts, and the scan stops at the
  // list's end marker.
  for (int i = 0; i < kThingListSize; ++i) {
    const Thing& t = thing_list[size_t(i)];
    if (ends_list(t)) break;
    if (t.x == x && t.y == y && t.kind == kThingTrap && t.id != 0) return escape_trap(i, mover) != 0;
  }
  return true;
}

}  // namespace

bool mover_stands_at(int x, int y) {
  return (x == player_position.player_x && y == player_position.player_y) || find_thing(kThingCreature, x, y) != kNone;
}

bool terrain_lets_in(const Creature* creature, int terrain) {
  // The player (nullptr) never gets the fence exception: a fence lets him in only when its terrain
  // does not block moves.
  if (creature != nullptr && terrain_has_flag(terrain, kTerrainFence))
    return (creature->body == kBodyHuman && (creature->mode == kModeAttacking || creature->mode == kModeFleeing)) ||
           creature->size < 10;
  return terrain_has_flag(terrain, kTerrainBlocksMove) == 0;
}

int check_move(int mover, int from_x, int from_y, int to_x, int to_y) {
  if (!free_of_trap(mover, from_x, from_y)) return kMoveTrapped;
  const int target = get_terrain(to_x, to_y);
  const Creature* c = mover == kPlayerMover ? nullptr : creature_in_slot(mover);
  int result = terrain_lets_in(c, target) ? kMoveAllowed : kMoveBlocked;
  if ((to_x == player_position.player_x && to_y == player_position.player_y) || (to_x == from_x && to_y == from_y)) result = kMoveOccupied;
  if (c != nullptr) {
    if (c->body == kBodyHuman && c->mode == kModeTrading && target == terrain_byte::kSurfaceOfTheEarth) result = kMoveOccupied;
    // A leashed creature may not make a step that ends 3 or more cells from the player on either
    // axis and also takes it farther away in x plus y. With the player at (10, 10), a step from
    // (12, 10) to (13, 10) is refused, while (13, 10) to (12, 10) is allowed.
    if (c->relation == kRelationLeashed && (std::abs(to_x - player_position.player_x) >= 3 || std::abs(to_y - player_position.player_y) >= 3) &&
        std::abs(to_x - player_position.player_x) + std::abs(to_y - player_position.player_y) >
            std::abs(from_x - player_position.player_x) + std::abs(from_y - player_position.player_y))
      result = kMoveOccupied;
  }
  if (result != kMoveAllowed) return result;
  for (int i = 0; i < kThingListSize; ++i) {
    const Thing& t = thing_list[size_t(i)];
    if (ends_list(t)) break;
    if (t.x == to_x && t.y == to_y) {
      // Creatures never share a cell, but the player may walk onto a party member or a leashed
      // creature.
      if (t.kind == kThingCreature && t.id != 0) {
        if (c != nullptr) return kMoveOccupied;
        const Creature* other = creature_in_slot(t.id);
        if (other == nullptr || (other->mode != kModePartyMember && other->relation != kRelationLeashed)) return kMoveOccupied;
      } else if (t.kind == kThingCarcass && c != nullptr) {
        return kMoveOccupied;
      } else if (t.kind == kThingFire) {
        if (c != nullptr) return kMoveOccupied;
        print_note("*MA");
        // Only the player is asked about a fire; a yes lets the scan go on to the other things on
        // the cell.
        if (ask_yes_no() == 0) return kMoveOccupied;
      }
    }
  }
  return result;
}

}  // namespace ndv
