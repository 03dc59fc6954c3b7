#include "ndv/creatures/wounds.h"

#include "ndv/base/player.h"
#include "ndv/creatures/behaviour.h"
#include "ndv/creatures/creature.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/status_panel.h"
#include "ndv/shell/turn_loop.h"
#include "ndv/world/thing_list.h"

namespace ndv {

// Stand-in: each turn every open wound of the player bleeds by its kind and
// size, adding to blood loss, and too much blood lost kills.
void Bleeding_Check() {}

// Stand-in: takes units of an item from a creature's kit, freeing its object
// instance when the last unit goes and telling the player what the creature
// gave up.
void take_from_creature(int slot, int item_slot, int count) {
  if (slot < 0 || slot >= kCreatureSlots || item_slot < 0 || item_slot >= kCreatureItems) return;
  Creature& c = creature_table[slot];
  if (c.item_count[item_slot] > count) {
    c.item_count[item_slot] = uint8_t(c.item_count[item_slot] - count);
  } else {
    c.Item[item_slot] = 0;
    c.item_count[item_slot] = 0;
  }
}

// Stand-in: the wound goes into the first free slot of the player's wound table
// with its side, bleeding and healing, and the pain and the panel follow it.
int add_player_wound(int injury, int body_part, int severity, int bleeding, int kind) {
  WoundTable& w = player.player_wound_table;
  for (int slot = 1; slot < kPlayerWoundSlots - 1; ++slot) {
    if (w.severity[slot] != 0) continue;
    w.injury[slot] = uint8_t(injury);
    w.body_part[slot] = uint8_t(body_part);
    w.severity[slot] = uint8_t(severity);
    w.bleeding[slot] = uint8_t(bleeding);
    w.kind[slot] = uint8_t(kind);
    player.pain += injury;
    return slot;
  }
  return 0;
}

void lie_down() {
  player.posture = 1;
  draw_status();
}

void player_falls() {
  if (player.posture != 0) return;
  print_note(":You fall down.");
  lie_down();
}

void stand_up() {
  if (player.posture != 1) {
    print_note("*pA");
    return;
  }
  print_note("*pB");
  turn_flags.turn_used = 1;
  player.posture = 0;
  draw_status();
}

int hostile_creature_adjacent() {
  for (const Thing& t : thing_list) {
    if (t.kind == 0) break;
    if (t.kind != kThingCreature || !next_to_player(t.x, t.y)) continue;
    const Creature* c = creature_in_slot(t.id);
    if (c == nullptr) continue;
    if (c->posture == 5 || c->posture == 6) return 0;
    if (c->mode == 2) return 1;
  }
  return 0;
}


// Stand-in: the creature dies with its note and leaves a carcass and its items on its cell; until then nothing happens.
void creature_dies(int) {}

// Stand-in: the fall hurts a random body part of the player by the damage,
// with its note and wound; until then the fall does no harm.
void fall_damage(int) {}

// Stand-in: the blow wounds the player's body part by its damage less his
// worn protection, with its notes, bleeding and fall; until then it does no harm.
void player_hit(int, int, int, int) {}

}  // namespace ndv
