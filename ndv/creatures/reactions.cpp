#include "ndv/creatures/looking.h"
#include "ndv/creatures/reactions.h"

#include "ndv/creatures/behaviour.h"
#include "ndv/creatures/creature.h"
#include "ndv/interface/notebox.h"
#include "ndv/world/thing_list.h"

namespace ndv {

int creature_wake(int slot) {
  Creature* c = creature_in_slot(slot);
  if (c == nullptr) return 0;
  if (c->mode == 8) {
    c->mode = c->saved_mode;
    creature_note(slot, "wakes up.", 0, "");
  }
  return c->mode == 2 || c->mode == 3 || c->mode == 4 ? 0 : 1;
}

int spouse_adjacent() {
  for (const Thing& t : thing_list) {
    if (t.kind == 0) break;
    if (t.kind != kThingCreature) continue;
    const Creature* c = creature_in_slot(t.id);
    if (c != nullptr && c->body == 1 && c->relation == 16 && next_to_player(t.x, t.y)) return 1;
  }
  return 0;
}

// Stand-in: the scene's creatures act for the entry's pending world updates
// with the player away, and settlers build; until then no time passes for them.
void catch_up_absent_creatures() {}

// Stand-in: by its courage, resolve and wounds the creature fights back, flees
// or gives in; until then it turns on its attacker.
void react_to_violence(int slot, int, int, int attacker, int) {
  Creature* c = creature_in_slot(slot);
  if (c == nullptr) return;
  c->mode = kModeAttacking;
  if (attacker >= kCreatureIdOffset) c->target = uint8_t(attacker - kCreatureIdOffset);
}

// Stand-in: the creature breaks off what it does and fights the target, with
// its cry; until then it only takes the target and attacks.
void turn_hostile_on(int slot, int target_slot) {
  Creature* c = creature_in_slot(slot);
  if (c == nullptr) return;
  c->mode = kModeAttacking;
  c->fight_state = 3;
  c->target = uint8_t(target_slot);
}

// Stand-in: by its nature a creature spares, robs or finishes off a helpless
// player; until then it strikes on.
int attack_on_helpless_player(int) { return 1; }

// Stand-in: the creature turns and runs from its enemy, with its note; until
// then it only flees in mode.
void creature_flees(int slot) {
  if (Creature* c = creature_in_slot(slot)) c->mode = kModeFleeing;
}

}  // namespace ndv
