/*
 * Runs one creature's turn. CreatureAct takes a thing-list index and settles escape, a creature on
 * the player's own cell, injury and bleeding, and posture; a creature still able to act is then
 * passed to ActIt or social_act. ActIt works by slot: a running timer, following the player,
 * sleep, waiting, dropping building goods and picking up items come before a switch on mode. All
 * steps read and change the shared thing_list, scene_creatures.creature_table and player_position.
 */
#include "ndv/creatures/behaviour.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/creature_attacks.h"
#include "ndv/creatures/creature_belongings.h"
#include "ndv/creatures/creature_life.h"
#include "ndv/creatures/creature_movement.h"
#include "ndv/creatures/creature_names.h"
#include "ndv/creatures/creature_senses.h"
#include "ndv/creatures/reactions.h"
#include "ndv/creatures/social_life.h"
#include "ndv/creatures/wounds.h"
#include "ndv/items/object_database.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/move_check.h"
#include "ndv/world/scene_flags.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/thing_record.h"

namespace ndv {

namespace {

// Three rnd(6) draws plus 3; if rnd(n) gives 0 to n-1, the result runs 3 to 18.
int three_d6() { return rnd(6) + rnd(6) + rnd(6) + 3; }

std::string object_name(int32_t id) {
  // The name is read from object_store.current_object after AnyObj(id); strnlen keeps it inside
  // the field when it has no terminator.
  AnyObj(id);
  return std::string(object_store.current_object.name, strnlen(object_store.current_object.name, sizeof object_store.current_object.name));
}

bool is_follower(const Creature& c) {
  // A waiting creature never follows, even when leashed or a spouse.
  if (c.mode == kModeWaiting) return false;
  return c.relation == kRelationLeashed || c.mode == kModePartyMember || c.relation == kRelationSpouse;
}

// A follower away from the player is put on a free diagonal neighbour of his;
// 1 when the act is over.
bool keep_up_with_player(int slot, int index) {
  Creature& c = scene_creatures.creature_table[slot];
  Thing& t = thing_list[size_t(index)];
  // A leashed fighter more than 2 cells away is put straight onto the cell east of the player,
  // then moved toward the one north-east; any fighting follower then fights and its act ends.
  if (c.fight_state == kFightingTarget) {
    if (c.relation == kRelationLeashed && distance_to_player(t.x, t.y) > 2) {
      t.x = uint8_t(player_position.player_x + 1);
      t.y = uint8_t(player_position.player_y);
      creature_move_toward(player_position.player_x + 1, player_position.player_y - 1, slot);
    }
    creature_fights_target(slot);
    return true;
  }
  // With no player position on the map there is nothing to follow, so ActIt carries on.
  if (player_position.player_x <= 0 || player_position.player_y <= 0) return false;
  // Already beside the player: a social act, then false so ActIt goes on with the creature's mode.
  if (distance_to_player(t.x, t.y) <= 1) {
    social_act(index);
    return false;
  }
  for (int draw = 0; draw < 200; ++draw) {
    const int nx = player_position.player_x + rnd(3) - 1;
    const int ny = player_position.player_y + rnd(3) - 1;
    // Draws sharing the player's row or column are rejected, leaving only the four diagonal cells;
    // for example (+1,0) is skipped, (-1,+1) is tried with check_move.
    if (nx == player_position.player_x || ny == player_position.player_y) continue;
    if (check_move(slot, t.x, t.y, nx, ny) <= kMoveAllowed) {
      t.x = uint8_t(nx);
      t.y = uint8_t(ny);
      social_act(index);
      return true;
    }
  }
  // After 200 failed draws the follower is placed east of the player without any check_move test.
  t.x = uint8_t(player_position.player_x + 1);
  t.y = uint8_t(player_position.player_y);
  creature_move_toward(player_position.player_x + 1, player_position.player_y - 1, slot);
  return true;
}

// A builder puts down what it carries beside a pile of the same kind.
void drop_beside_like_kind(int slot, int x, int y) {
  Creature& c = scene_creatures.creature_table[slot];
  // One of item slots 5 to 9, if rnd(5) gives 0 to 4.
  const int k = rnd(5) + 5;
  if (c.Item[k] == 0) return;
  const std::string name = object_name(c.Item[k]);
  // Read only after object_name, which filled object_store.current_object with this item.
  const int object_class = object_store.current_object.object_class;
  // The 3x3 block around the creature, its own cell included; the first cell holding an item of
  // the same class gets one note and one drop.
  for (int cy = y - 1; cy <= y + 1; ++cy) {
    for (int cx = x - 1; cx <= x + 1; ++cx) {
      if (find_item_of_class_at(object_class, cx, cy) == kNone) continue;
      char note[96];
      std::snprintf(note, sizeof note, "drops its %s [* %d].", name.c_str(), int(c.item_count[k]));
      creature_note(slot, note, 1, "");
      creature_drop_item(slot, k, 0);
      return;
    }
  }
}

void act_by_relation(int slot, int index) {
  Creature& c = scene_creatures.creature_table[slot];
  switch (c.relation) {
    case kRelationBeggar: case kRelationForeignTrader: case kRelationBard: case kRelationAdventurer:
    case kRelationWoodsman: case kRelationMedicineMan: case kRelationWoman: case kRelationChild:
      social_act(index);
      return;
    case kRelationOutlaw: {
      // attitude sets the chance to close in: 0 never, 5 or more always.
      if (rnd(5) < c.attitude) creature_move_toward(player_position.player_x, player_position.player_y, slot);
      // Read after the move, so the adjacency test uses the outlaw's new cell.
      const Thing& t = thing_list[size_t(index)];
      if (c.patience < 2 && next_to_player(t.x, t.y)) c.mode = kModeHostile;
      return;
    }
    case kRelationSoldier:
      villager_comes_to_talk(index);
      return;
    default:
      return;
  }
}

void attacking_act(int slot, int index) {
  Creature& c = scene_creatures.creature_table[slot];
  defenders_join_fight(slot);
  // A true result from creature_wields_weapon ends the turn.
  if (creature_wields_weapon(slot)) return;
  const Thing& t = thing_list[size_t(index)];
  if (!next_to_player(t.x, t.y)) {
    // A wavering fighter over 10 cells away breaks off and withdraws.
    if (c.fight_state == kFightWavering && distance_to_player(t.x, t.y) > 10) {
      c.mode = kModeWithdrawing;
      c.fight_state = kFightNone;
      return;
    }
    if (c.alert != 1) {
      c.mode = kModeHostile;
      return;
    }
    approach_player_by_kind(c.approach, slot, t.x, t.y);
    // Only once the walk reaches the player does the code fall through to attack.
    if (creature_life.walk_reached != 1) return;
  }
  // Beside the player: 1 in 5 steps away, otherwise attacks.
  if (rnd(5) == 0) creature_step_away(slot);
  else CreatureAttack(slot);
}

}  // namespace

void CreatureAct(int index) {
  if (index < 0 || index >= kThingListSize) return;
  const Thing& t = thing_list[size_t(index)];
  Creature* found = creature_in_slot(t.id);
  if (t.kind != kThingCreature || found == nullptr) return;
  Creature& c = *found;
  const int slot = t.id - kCreatureIdOffset;
  const int x = t.x, y = t.y;

  const int terrain = get_terrain(x, y);
  // On an open-air exit or up staircase the creature may leave the scene, ending its act.
  if ((terrain == terrain_byte::kExitToOpenAir || terrain == terrain_byte::kUpStaircase) && creature_escapes(index))
    return;
  if (x == player_position.player_x && y == player_position.player_y) {
    creature_step_away(slot);
    return;
  }
  if (c.injury > 0) {
    // For example endurance 10 dies at injury 41.
    if (c.injury > 4 * c.endurance) {
      creature_dies(slot);
      return;
    }
    if (c.bleeding > 0) {
      // Bleeding doubles each act, capped at 255; with endurance 10, bleeding 3 becomes 6, then 12
      // (over 10: falls unconscious), then 24 (over 20: dies).
      c.bleeding = uint8_t(std::min(255, 2 * c.bleeding));
      add_thing(kThingBlood, x, y, player.day_counter, 1);
      if (c.bleeding > 2 * c.endurance) {
        creature_dies(slot);
        return;
      }
      if (c.bleeding > c.endurance && c.posture != kPostureInShock) {
        // Only a standing creature gets the falling note; any creature here drops its weapon and
        // becomes unconscious.
        if (c.posture == kPostureStanding) creature_note(slot, "suddenly falls down.", 1, "somebody falling down.");
        creature_drops_weapon(slot);
        c.posture = kPostureUnconscious;
        return;
      }
    }
  }
  if (c.posture == kPostureInShock) return;
  if (c.posture == kPostureUnconscious) {
    creature_drops_weapon(slot);
    // Recovery roll: endurance must reach 3d6 plus (injury + fatigue) / 10, truncated. Endurance
    // 12, injury 15, fatigue 5 gives 2.0; a roll of 9 makes 11 and it wakes to lying, but a second
    // roll of 12 makes 14 and sends it into shock.
    const double condition = (c.injury + double(c.fatigue)) / 10.0;
    if (c.endurance >= int(three_d6() + condition)) {
      c.posture = kPostureLying;
      if (c.endurance < int(three_d6() + condition)) c.posture = kPostureInShock;
    }
    return;
  }
  if (c.posture == kPostureLying && c.mode != kModeAsleep) {
    const bool pressed = next_to_player(x, y) && hostile_creature_adjacent();
    // Getting up needs agility 1 unless a hostile creature is adjacent while the creature is
    // beside the player; then it needs a 3d6 roll.
    const int difficulty = pressed ? three_d6() : 1;
    const bool snake = c.body == kBodySnake;
    if (c.agility < difficulty) {
      creature_note(slot, snake ? "fails to maintain its balance." : "tries to get back on its feet but fails.", 1,
                    "");
    } else {
      c.posture = kPostureStanding;
      creature_note(slot, snake ? "manages to maintain its balance." : "rises back on its feet.", 1, "");
    }
    return;
  }
  // An idle creature with no relation only acts socially.
  if (c.mode != kModeIdle || c.relation != kRelationNone) ActIt(slot);
  else social_act(index);
}

void ActIt(int slot) {
  Creature* found = creature_in_slot(slot);
  const int index = creature_thing_index(slot);
  if (found == nullptr || index == kNone) return;
  Creature& c = *found;
  const int x = thing_list[size_t(index)].x, y = thing_list[size_t(index)].y;

  // While a timer runs, anyone but an attacker or fleer just counts it down.
  if (c.timer_kind != kTimerNone && c.mode != kModeAttacking && c.mode != kModeFleeing) {
    creature_wait_timer(slot);
    return;
  }
  // keep_up_with_player returning false lets the turn go on below.
  if (is_follower(c) && keep_up_with_player(slot, index)) return;
  if (c.mode == kModeAsleep) {
    if (c.posture == kPostureStanding) c.posture = kPostureLying;
    const bool person = c.body == kBodyHuman;
    // People sleep lightly if they were hostile or attacking before; animals unless tame.
    const bool light_sleeper = person ? (c.saved_mode == kModeHostile || c.saved_mode == kModeAttacking)
                                      : c.temperament != kTemperamentTame;
    if (c.alert == 1 && x != 0 && light_sleeper) creature_notice(x, y, 2, slot);
    // The mode is tested again after creature_notice before the creature wakes by hour.
    if (c.mode == kModeAsleep && active_at_hour(c.activity, player.hour) == 1) {
      creature_note(slot, "yawns and wakes up.", 1, "");
      c.mode = c.saved_mode;
    }
    return;
  }
  if (c.mode == kModeWaiting) {
    if (c.body == kBodyHuman) social_act(index);
    return;
  }
  if (get_terrain(x, y) == terrain_byte::kGroundworkFloor && c.body == kBodyHuman && c.mode != kModePartyMember)
    drop_beside_like_kind(slot, x, y);
  // Relies on mode values ordered so that those up to kModeAttacking are picked out; 1 in 10 such
  // acts try the item on the creature's own cell.
  if (c.mode <= kModeAttacking || c.mode == kModeFleeing) {
    if (rnd(10) == 0) {
      const int item = find_thing(kThingItem, x, y);
      if (item != kNone && creature_picks_up(slot, item)) return;
    }
  }
  switch (c.mode) {
    case kModeHostile:
      if (c.alert == 1 && player.posture != kPostureUnconscious) {
        creature_life.attack_target = kNoCreature;
        creature_turns_hostile(slot);
      } else {
        social_act(index);
      }
      return;
    case kModeAttacking:
      attacking_act(slot, index);
      return;
    case kModeTrading:
      if (c.alert == 1) scene_flags.trader_watching = 1;
      social_act(index);
      return;
    case kModeFleeing:
    case kModeWithdrawing:
      // A cornered creature attacks if adjacent, its fight state is cleared, and either way the
      // turn ends.
      if (c.fight_state == kFightCornered) {
        if (next_to_player(x, y)) CreatureAttack(slot);
        c.fight_state = kFightNone;
        return;
      }
      creature_step_away(slot);
      return;
    case kModeAwaitingKit:
      social_act(index);
      return;
    default:
      act_by_relation(slot, index);
      return;
  }
}

void creature_wait_timer(int slot) {
  Creature* c = creature_in_slot(slot);
  if (c == nullptr) return;
  // On the world map any timer is simply cancelled.
  if (loaded_map.map_level == kWorldMapKind) {
    c->timer_kind = kTimerNone;
    return;
  }
  // Only kTimerActs counts down, one per act: a timer of 3 ends after three acts; other kinds
  // stay.
  if (c->timer_kind != kTimerActs) return;
  --c->timer;
  if (c->timer <= 0) c->timer_kind = kTimerNone;
}

int creature_picks_up(int slot, int index) {
  Creature* found = creature_in_slot(slot);
  if (found == nullptr || index < 0 || index >= kThingListSize) return 0;
  const Creature& c = *found;
  // Creatures with dexterity or intelligence under 5, children and spouses never pick things up.
  if (c.dexterity < 5 || c.intelligence < 5 || c.relation == kRelationChild || c.relation == kRelationSpouse)
    return 0;
  const int32_t id = thing_list[size_t(index)].id;
  // The piece leaves the ground only once the creature has room for it.
  if (give_to_creature(slot, id, 1) == 0) return 0;
  creature_note(slot, "picks up " + object_name(id) + ".", 1, "somebody picking up something.");
  take_one_thing(index);
  return 1;
}

int find_trader() {
  // The first trading creature before the list's end marker wins; its slot is its id less
  // kCreatureIdOffset.
  for (const Thing& t : thing_list) {
    if (ends_list(t)) break;
    if (t.kind != kThingCreature) continue;
    const Creature* c = creature_in_slot(t.id);
    if (c != nullptr && c->mode == kModeTrading) return t.id - kCreatureIdOffset;
  }
  return kNoCreature;
}

}  // namespace ndv
