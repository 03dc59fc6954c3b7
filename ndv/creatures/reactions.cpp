/*
 * Decides what a scene creature does about the player and about violence by switching its mode,
 * fight_state and resolve, and tells of it through creature_note. Turning hostile passes through
 * creature_life.attack_target, which callers set before creature_turns_hostile reads it:
 * kNoCreature means the player, otherwise a slot. creature_attacked spreads a blow to alert pack
 * or herd members through react_to_violence, whose courage and resolve choose flight or attack.
 * creature_step_away moves a creature off and hands it to creature_escapes once it reaches the
 * border band.
 */
#include "ndv/creatures/reactions.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "ndv/base/course_progress.h"
#include "ndv/base/map_descriptions.h"
#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/base/shell_calls.h"
#include "ndv/creatures/alarm.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/creature_belongings.h"
#include "ndv/creatures/creature_life.h"
#include "ndv/creatures/creature_movement.h"
#include "ndv/creatures/creature_names.h"
#include "ndv/creatures/creature_senses.h"
#include "ndv/interface/prompts.h"
#include "ndv/items/inventory.h"
#include "ndv/items/object_database.h"
#include "ndv/items/traps.h"
#include "ndv/world/movement_state.h"
#include "ndv/world/region_flags.h"
#include "ndv/world/terrain_around.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/thing_record.h"
#include "ndv/world/view.h"

namespace ndv {

namespace {

constexpr int kValuableWorth = 50;

// The border band: columns below 21 or from 69, rows below 13 or above 35; a step into it lets a
// fleeing creature leave the map.
bool in_border_zone(int x, int y) { return x < 21 || x >= 69 || y < 13 || y > 35; }

std::string cry(int slot, int which, int form) { return creature_cry_verb(slot, which, form); }

bool tied_to_player(const Creature& c) {
  return c.relation == kRelationLeashed || c.relation == kRelationSpouse || c.mode == kModePartyMember;
}

bool held_in_a_trap(int slot) {
  const int index = creature_thing_index(slot);
  if (index == kNone) return false;
  const Thing& t = thing_list[size_t(index)];
  // A trap counts only when it lies on the creature's own cell and trap_holds reports this slot.
  return trap_holds(find_thing(kThingTrap, t.x, t.y), slot);
}

}  // namespace

void creature_flees(int slot) {
  Creature* found = creature_in_slot(slot);
  if (found == nullptr) return;
  Creature& c = *found;
  // While another creature is the target, bards, the spouse and party members keep fighting
  // instead of fleeing.
  if (creature_life.attack_target != kNoCreature &&
      (c.relation == kRelationBard || c.relation == kRelationSpouse || c.mode == kModePartyMember))
    return;
  // It turns to flee; a trap holding it keeps it where it is, and then
  // nothing says it runs.
  if (c.mode != kModeFleeing && !held_in_a_trap(slot)) creature_note(slot, "!escapes.", 1, "somebody running away.");
  c.mode = kModeFleeing;
  if (c.fight_state == kFightingTarget) c.fight_state = kFightNone;
  creature_alert(slot);
}

int creature_escapes(int index) {
  if (index < 0 || index >= kThingListSize) return 0;
  const Thing& t = thing_list[size_t(index)];
  const Creature* c = t.kind == kThingCreature ? creature_in_slot(t.id) : nullptr;
  // Only a fleeing creature that is not tied to the player is removed from the thing list here.
  if (c == nullptr || c->mode != kModeFleeing || tied_to_player(*c)) return 0;
  creature_note(t.id, "!manages to escape from you.", 1, "something escaping away from here.");
  remove_thing(index);
  return 1;
}

void take_to_air(int slot) {
  Creature* found = creature_in_slot(slot);
  // Only a standing creature takes to the air; a grouse always flies, and a squirrel climbs only
  // when trees grow on cells around it.
  if (found == nullptr || found->posture != kPostureStanding) return;
  Creature& c = *found;
  if (c.body == kBodyGrouse) {
    c.posture = kPostureFlying;
    creature_note(slot, "flies up in the air.", 1, "rustle of wings.");
    return;
  }
  if (creature_name(slot).find("Squirrel") == std::string::npos) return;
  locate_creature(slot);
  if (prompt_answers.target_x == 0) return;
  if (count_terrain_flag_around(prompt_answers.target_x, prompt_answers.target_y, kTerrainTrees) > 0) c.posture = kPostureUpATree;
}

bool creature_step_away(int slot) {
  Creature* found = creature_in_slot(slot);
  const int index = creature_thing_index(slot);
  if (found == nullptr || index == kNone) return false;
  Creature& c = *found;
  take_to_air(slot);
  const int x = thing_list[size_t(index)].x, y = thing_list[size_t(index)].y;
  // The target cell is one row and one column away from the player: with the creature at (30,20)
  // and the player at (28,25) it aims for (31,19); on the player's row it simply steps to y + 1.
  int tx = x, ty = y + 1;
  if (player_position.player_y > y) {
    ty = y - 1;
    tx = player_position.player_x < x ? x + 1 : x - 1;
  } else if (player_position.player_y < y) {
    tx = player_position.player_x > x ? x - 1 : x + 1;
  }
  const int before = distance_to_player(x, y);
  creature_move_toward(tx, ty, slot);
  // When the index no longer holds a creature, it left the map during the move, which counts as
  // having moved.
  if (thing_list[size_t(index)].kind != kThingCreature) return true;  // gone from the map
  const int nx = thing_list[size_t(index)].x, ny = thing_list[size_t(index)].y;
  const bool moved = nx != x || ny != y;
  if (c.mode == kModeFleeing || c.mode == kModeWithdrawing) {
    // Ending nearer the player or next to him means it is cornered: courage 1 keeps fleeing and
    // returns before the border check, courage 2 to 4 wavers one time in five and is otherwise
    // cornered, and greater courage changes nothing.
    if (distance_to_player(nx, ny) < before || next_to_player(nx, ny)) {
      switch (c.courage) {
        case 1:
          c.mode = kModeFleeing;
          return moved;
        case 2: case 3: case 4:
          if (rnd(5) == 0) {
            c.mode = kModeWithdrawing;
            c.fight_state = kFightWavering;
          } else {
            c.mode = kModeFleeing;
            c.fight_state = kFightCornered;
          }
          break;
        default:
          break;
      }
    } else {
      c.mode = kModeFleeing;
    }
  }
  // Reaching the border band lets it leave the map if it is fleeing.
  if (in_border_zone(nx, ny)) creature_escapes(index);
  return moved;
}

int creature_wake(int slot) {
  Creature* c = creature_in_slot(slot);
  if (c == nullptr) return 0;
  if (c->mode == kModeAsleep) {
    c->mode = c->saved_mode;
    creature_note(slot, "wakes up.", 1, "");
  }
  return c->mode == kModeAttacking || c->mode == kModeTrading || c->mode == kModeFleeing ? 0 : 1;
}

void creature_turns_hostile(int slot) {
  Creature* found = creature_in_slot(slot);
  if (found == nullptr) return;
  Creature& c = *found;
  const int victim = creature_life.attack_target;
  if (victim == kNoCreature) {
    // Against the player, a creature already attacking gets no repeated message; otherwise its
    // fight with another creature ends.
    if (c.mode == kModeAttacking) return;
    if (c.relation == kRelationOutlaw) report_task_event(kOutlawAttacksEvent);
    creature_note(slot, "!rushes at you!", 1, "an angry " + cry(slot, 0, 0) + "!");
    c.mode = kModeAttacking;
    if (c.fight_state == kFightingTarget) c.fight_state = kFightNone;
    return;
  }
  if (c.fight_state == kFightingTarget) return;
  creature_note(slot, "!attacks " + creature_name(victim) + ".", 1, "");
  // Turning on another creature, it drops from hostile or attacking to idle so that the target
  // fight leads it.
  if (c.mode == kModeHostile || c.mode == kModeAttacking) c.mode = kModeIdle;
  c.fight_state = kFightingTarget;
  set_fight_target(slot, victim);
}

void turn_hostile_on(int slot, int victim) {
  // The target must be stored first, since creature_turns_hostile reads it from creature_life.
  creature_life.attack_target = victim;
  creature_turns_hostile(slot);
}

namespace {

// Steps the creature away; true when it now stands on another cell of the
// map (one that left the map was told of as it went).
bool stepped_away_and_still_here(int slot) {
  return creature_step_away(slot) && creature_thing_index(slot) != kNone;
}

}  // namespace

void react_by_temperament(int temperament, int slot, int x, int y) {
  Creature* found = creature_in_slot(slot);
  if (found == nullptr) return;
  Creature& c = *found;
  const int d = distance_to_player(x, y);
  // A non-tame animal farther off than 15 calls now and then, one chance in 50.
  if (temperament != kTemperamentTame && rnd(50) == 0 && d > 15)
    creature_note(slot, cry(slot, 1, 1) + ".", 1, "an animal " + cry(slot, 1, 2) + ".");
  switch (temperament) {
    case kTemperamentShy:
      creature_flees(slot);
      return;
    case kTemperamentTame:
      c.mode = kModeIdle;
      if (rnd(40) == 0) creature_note(slot, cry(slot, 1, 1) + ".", 1, "a " + cry(slot, 1, 0) + ".");
      return;
    case kTemperamentSkittish:
      // Closer than 4, the animal reacts as if the player had struck it.
      if (d < 4) {
        creature_attacked(slot, kPlayerAttacker);
      } else if (d < 10) {
        // From 4 to 9 it watches one time in four and tries to step away one time in four (three
        // quarters of one third), staying idle after that try.
        if (rnd(4) == 0) {
          creature_note(slot, "fearfully observes you.", 1, "");
        } else if (rnd(3) == 0) {
          // Told only when it did move: a trap may hold it where it is.
          if (stepped_away_and_still_here(slot)) creature_note(slot, "startles and moves further.", 1, "");
          c.mode = kModeIdle;
        }
      }
      return;
    case kTemperamentCalm:
      if (d < 4) {
        creature_attacked(slot, kPlayerAttacker);
      } else if (rnd(3) == 0) {
        creature_note(slot, "calmly stares at you.", 1, "");
      } else if (rnd(3) == 0) {
        if (rnd(3) == 0) {
          creature_note(slot, cry(slot, 1, 1) + " silently.", 1, "a silent " + cry(slot, 1, 0) + ".");
          creature_step_away(slot);
        } else if (stepped_away_and_still_here(slot)) {
          creature_note(slot, "runs a bit further.", 1, "");
        }
        c.mode = kModeIdle;
      }
      return;
    case kTemperamentSurly:
      // It attacks the player one time in ten; otherwise a cry and a glance each have their own
      // chance, so both may show.
      if (rnd(10) == 0) {
        creature_life.attack_target = kNoCreature;
        creature_turns_hostile(slot);
        return;
      }
      if (rnd(5) == 0)
        creature_note(slot, "silently " + cry(slot, 0, 1) + " at you.", 1, "a silent " + cry(slot, 0, 0) + " nearby.");
      if (rnd(3) == 0) creature_note(slot, "angrily glances at you.", 1, "");
      return;
    case kTemperamentFierce:
      creature_life.attack_target = kNoCreature;
      creature_turns_hostile(slot);
      return;
    default:
      return;
  }
}

void creature_attacked(int slot, int attacker) {
  // The slot is read straight from the table, so a creature no longer on the map still lets its
  // group react.
  Creature& c = scene_creatures.creature_table[slot];
  // A dead creature does nothing more, and a senseless one lies senseless;
  // its pack and its herd still hear of the blow.
  const bool acts = creature_thing_index(slot) != kNone && c.posture != kPostureUnconscious;
  if (movement_flags.player_hidden) report_task_event(kHiddenAttackEvent);
  int attacker_value = creature_id(attacker);
  // The player's blow weighs as his pain, a creature's as its id.
  if (attacker == kPlayerAttacker) attacker_value = player.pain;
  if (acts) {
    if (c.mode == kModeAsleep) {
      c.mode = c.saved_mode;
      creature_note(slot, "wakes up!", 1, "");
      c.activity = kActiveAnyHour;
    }
    if (attacker == kPlayerAttacker) creature_alert(slot);
    react_to_violence(slot, c.courage, c.resolve, attacker_value, c.injury);
  }
  if (c.group_role == kGroupPack) {
    for (int s = 0; s < kCreatureSlots; ++s) {
      Creature& other = scene_creatures.creature_table[s];
      // Only alert pack members with a shown name take part; while the attacked creature still
      // acts, each copies its mode, fight state, courage, resolve, approach and target, so the
      // pack moves as one.
      if (other.group_role != kGroupPack || other.shown_name[0] == 0 || other.alert != 1) continue;
      if (!acts) {
        // With none to follow, each turns on the attacker by its own nature.
        if (s != slot) react_to_violence(s, other.courage, other.resolve, attacker_value, other.injury);
        continue;
      }
      other.mode = c.mode;
      other.fight_state = c.fight_state;
      other.courage = c.courage;
      other.resolve = c.resolve;
      other.approach = c.approach;
      other.target = c.target;
    }
  } else if (c.group_role == kGroupHerd && c.body != kBodyHuman) {
    for (int s = 0; s < kCreatureSlots; ++s) {
      Creature& other = scene_creatures.creature_table[s];
      if (s == slot || other.group_role != kGroupHerd || other.shown_name[0] == 0 || other.alert != 1) continue;
      // Each other alert herd member answers on a coin toss; a human herd never spreads the blow.
      if (rnd(2) == 1) react_to_violence(s, other.courage, other.resolve, attacker_value, other.injury);
    }
  }
}

void react_to_violence(int slot, int courage, int resolve, int attacker, int injury) {
  Creature* found = creature_in_slot(slot);
  if (found == nullptr) return;
  Creature& c = *found;
  if (c.mode == kModeAsleep) return;
  auto warlike = [](int mode) {
    return mode == kModeHostile || mode == kModeAttacking || mode == kModeFleeing || mode == kModeWithdrawing;
  };
  // A creature not already at war and not an outlaw or foreign trader counts as peacefully
  // attacked, which makes it cry for help.
  bool peaceful = !warlike(c.mode) && !warlike(c.saved_mode) && c.fight_state != kFightingTarget &&
                  c.relation != kRelationOutlaw && c.relation != kRelationForeignTrader;
  // A creature attacker becomes the attack target and never draws a cry for help; the player
  // leaves the target at kNoCreature, which means the player.
  if (attacker >= kCreatureIdOffset) {
    creature_life.attack_target = attacker - kCreatureIdOffset;
    peaceful = false;
  } else {
    creature_life.attack_target = kNoCreature;
  }
  if (peaceful) {
    // Animals other than dogs raise the alarm only in a village region and only when not owned;
    // dogs never cry for help.
    if (c.body != kBodyHuman && c.body != kBodyDog) {
      if (c.attitude != kAttitudeOwned && current_region_name().find("VILLAGE") != std::string::npos)
        cry_for_help("ANIMAL VIOLENCE", slot);
    } else if (c.body == kBodyHuman) {
      if (c.mode == kModeTrading) cry_for_help("ROBBERY", slot);
      else if (c.relation == kRelationSoldier) cry_for_help("A CRAZY STRANGER ATTACKS ME", slot);
      else cry_for_help("I'VE BEEN ATTACKED", slot);
    }
  }
  // Courage 1 and 2 always flee; 3 turns angry one time in ten and 4 one time in five, otherwise
  // fleeing and falling through to the resolve check; 5 always attacks.
  switch (courage) {
    case 1: case 2:
      creature_flees(slot);
      return;
    case 3:
      if (rnd(10) == 0) {
        creature_note(slot, "gets angry.", 1, "");
        c.resolve = 3;
        creature_turns_hostile(slot);
        return;
      }
      creature_flees(slot);
      break;
    case 4:
      if (rnd(5) == 0) {
        creature_note(slot, cry(slot, 0, 1) + " at you.", 1, "");
        c.resolve = 2;
        creature_turns_hostile(slot);
        return;
      }
      creature_flees(slot);
      break;
    case 5:
      if (c.fight_state != kFightingTarget && c.mode != kModeAttacking)
        creature_note(slot, cry(slot, 0, 1) + " furiously.", 1, "");
      creature_turns_hostile(slot);
      return;
    default:
      break;
  }
  // Only a creature that did not end up fleeing looks at resolve, and this is the passed resolve,
  // not the value set above.
  if (c.mode == kModeFleeing) return;
  // Resolve 1 fights on; 2 and 3 back off one time in five when the injury exceeds the attacker
  // value.
  if (resolve == 1) {
    creature_turns_hostile(slot);
  } else if (resolve == 2) {
    // Hurt worse than the blow was hard, it backs off now and then.
    if (rnd(5) == 0 && injury > attacker) {
      creature_note(slot, "withdraws.", 1, "");
      creature_flees(slot);
    }
  } else if (resolve == 3) {
    if (rnd(5) == 0 && injury > attacker) {
      creature_note(slot, cry(slot, 0, 1) + " in agony.", 1, "");
      creature_flees(slot);
    }
  }
}

int attack_on_helpless_player() {
  for (const Thing& t : thing_list) {
    if (ends_list(t)) break;
    if (t.kind != kThingCreature || !next_to_player(t.x, t.y)) continue;
    Creature* c = creature_in_slot(t.id);
    // The first adjacent creature that is attacking or fleeing decides alone; later things are
    // never looked at.
    if (c == nullptr || (c->mode != kModeAttacking && c->mode != kModeFleeing)) continue;
    const int slot = t.id - kCreatureIdOffset;
    if (c->body == kBodyHuman) {
      if (robs_or_kills_player(slot) == 1) return 1;
      // When the player is spared, the human goes back to its saved mode.
      c->mode = c->saved_mode;
      return 0;
    }
    const bool small_hunter = c->body == kBodyFox || c->body == kBodyRodent || c->body == kBodyMustelid;
    // An animal kills only if it is a predator other than a fox, rodent or mustelid.
    return c->predator == 1 && !small_hunter ? 1 : 0;
  }
  return 0;
}

int robs_or_kills_player(int slot) {
  Creature* c = creature_in_slot(slot);
  if (c == nullptr) return 0;
  int kills = 1;
  switch (c->relation) {
    case kRelationBeggar: case kRelationOutlaw:
      creature_takes_valuables(slot);
      kills = 0;
      break;
    case kRelationSoldier:
      creature_takes_valuables(slot);
      // Soldiers who rob also reset the region's villain count.
      region_flags.villain_count = 0;
      kills = 0;
      break;
    default:
      break;
  }
  // A creature that was trading before it turned spares the player.
  if (c->saved_mode == kModeTrading) kills = 0;
  // A Njerpez overrides everything above: one in four grabs, one in four takes, and the other half
  // kills.
  if (creature_name(slot).find("Njerpez") != std::string::npos) {
    switch (rnd(4)) {
      case 0: creature_grabs_valuables(slot); return 0;
      case 1: creature_takes_valuables(slot); return 0;
      default: return 1;
    }
  }
  return kills;
}

void creature_takes_valuables(int slot) {
  for (int row = 0; row < kInventoryRows; ++row) {
    const int32_t id = player.inventory_ids[row];
    if (id == 0) continue;
    AnyObj(id);
    if (object_store.current_object.value <= kValuableWorth) continue;
    // What he has no room for stays in the pack.
    if (give_to_creature(slot, id, player.inventory_counts[row]) == 0) continue;
    player.inventory_ids[row] = 0;
    player.inventory_counts[row] = 0;
    pack_inventory();
    --row;  // the next item has moved up into this row
  }
}

void creature_grabs_valuables(int slot) { creature_takes_valuables(slot); }

int spouse_adjacent() {
  for (const Thing& t : thing_list) {
    if (ends_list(t)) break;
    if (t.kind != kThingCreature) continue;
    const Creature* c = creature_in_slot(t.id);
    if (c != nullptr && c->body == kBodyHuman && c->relation == kRelationSpouse && next_to_player(t.x, t.y)) return 1;
  }
  return 0;
}

int count_body_type_in_sight(int body, int radius) {
  int count = 0;
  for (const Thing& t : thing_list) {
    if (ends_list(t)) break;
    if (t.kind != kThingCreature) continue;
    const Creature* c = creature_in_slot(t.id);
    if (c == nullptr || c->body != body) continue;
    // The radius bounds a square, since both offsets must lie within it: radius 3 covers a 7 by 7
    // area.
    if (std::abs(t.x - player_position.player_x) > radius || std::abs(t.y - player_position.player_y) > radius) continue;
    if (cell_in_view(t.x, t.y) == 1) ++count;
  }
  return count;
}

}  // namespace ndv
