// The test of one step, which the player's steps and the creatures' share:
// the terrain, fences, the cells taken by the player and the creatures, a fire
// in the way and a trap that holds the mover.
#pragma once

#include "ndv/world/movement_state.h"

namespace ndv {

struct Creature;

// Whether the terrain lets the creature (nullptr: the player) onto its cell:
// it does not block, or it is a fence the creature may cross (a small one, or
// a person attacking or fleeing).
bool terrain_lets_in(const Creature* creature, int terrain);

// Whether the mover (kPlayerMover or a scene slot) may step from one cell to
// the other: kMoveAllowed, kMoveOccupied, kMoveBlocked or kMoveTrapped.
int check_move(int mover, int from_x, int from_y, int to_x, int to_y);

// Whether the player or a creature stands on the cell: no job may raise a wall
// or a fence there, or open the ground under him.
bool mover_stands_at(int x, int y);
// The refusal of a job on such a cell.
inline constexpr const char* kSomeoneStandsThere = "!Someone is standing over there.";

}  // namespace ndv
