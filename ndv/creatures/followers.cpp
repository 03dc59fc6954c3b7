#include "ndv/creatures/followers.h"

#include "ndv/creatures/creature.h"

namespace ndv {

// Stand-in: the creature walks step by step towards the player until it
// stands beside him.
void walk_to_player(int) {}


// Stand-in: items of the pack are loaded on a pack animal next to the player; until then nothing is packed.
void pack_command() {}

// Stand-in: a tame animal of its kind, or one tied already, may be tied; until
// then only a tame or tied creature may.
int can_be_leashed(int slot) {
  const Creature* c = creature_in_slot(slot);
  return c != nullptr && c->body != 0 && (c->temperament == 2 || c->relation == kRelationLeashed) ? 1 : 0;
}

// Stand-in: the creature loads the objects of the cell up to what it can
// carry; until then it leaves them lying.
void pack_items_at(int, int, int) {}

}  // namespace ndv
