/*
 * Applies damage to the player and to scene creatures and handles what follows: wound slots,
 * bleeding, severed limbs, falls, dropped weapons and death. player_hit subtracts worn protection,
 * has wound_text fill wound_results and the narration, records the wound with add_player_wound and
 * then acts on the result flags in a fixed order. Bleeding_Check adds each slot's bleeding to the
 * blood loss each time it runs. The balance and grip checks roll dice plus a fatigue and pain term
 * against agility or dexterity. creature_dies reports task events, drops everything the creature
 * carries and turns its thing entry into a carcass.
 */
#include "ndv/creatures/wounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "ndv/base/course_progress.h"
#include "ndv/base/death_cause.h"
#include "ndv/base/map_descriptions.h"
#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/shell_calls.h"
#include "ndv/base/turn_flags.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/creature_belongings.h"
#include "ndv/creatures/creature_names.h"
#include "ndv/creatures/creature_senses.h"
#include "ndv/creatures/hit_location.h"
#include "ndv/creatures/narration.h"
#include "ndv/creatures/protection.h"
#include "ndv/creatures/skill_roll.h"
#include "ndv/interface/note_catalogue.h"
#include "ndv/interface/notebox.h"
#include "ndv/items/guardians.h"
#include "ndv/items/inventory.h"
#include "ndv/items/object_database.h"
#include "ndv/items/status_drawing.h"
#include "ndv/items/traps.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/thing_record.h"

namespace ndv {
namespace {

constexpr int kFirstWoundSlot = 1, kLastWoundSlot = 18;
constexpr int kFirstIllness = 10, kLastIllness = 100;

// Wound kinds by damage kind 0..6.
constexpr uint8_t kWoundOfDamage[7] = {1, 1, 2, 6, 3, 4, 5};

// Saturates at 0..255. For example, 250 + 10 gives 255.
uint8_t add_byte(uint8_t a, int b) { return uint8_t(std::clamp(int(a) + b, 0, 255)); }

std::string object_name() {
  return std::string(object_store.current_object.name, strnlen(object_store.current_object.name, sizeof object_store.current_object.name));
}

bool holds_weapon(int hand) {
  int row = Wielding(hand);
  if (row == kNoRow) return false;
  AnyObj(player.inventory_ids[row]);
  return object_store.current_object.object_class == kClassWeapon;
}

}  // namespace

int add_player_wound(int injury, int part, int severity, int bleeding, int kind) {
  player.pain += injury;
  player.blood_loss += bleeding;
  // Damage kinds 0..6 become wound kinds (damage 3 becomes 6, tears). Any other value is used as
  // the wound kind itself, such as an illness from 10 to 100.
  if (kind >= 0 && kind <= 6) kind = kWoundOfDamage[kind];
  const bool illness = kind >= kFirstIllness && kind <= kLastIllness;
  WoundTable& w = player.player_wound_table;
  // When all slots are taken, the wound goes into slot 18 and adds to what that slot already
  // holds.
  int slot = kLastWoundSlot;
  for (int s = kFirstWoundSlot; s <= kLastWoundSlot; ++s) {
    // A repeated illness joins the slot of the same illness, and its injury and bleeding are added
    // there.
    if (w.kind[s] == 0 || (illness && w.kind[s] == kind)) {
      slot = s;
      break;
    }
  }
  w.body_part[slot] = uint8_t(part);
  w.bleeding[slot] = add_byte(w.bleeding[slot], bleeding);
  w.severity[slot] = uint8_t(severity == 0 ? 1 : severity);
  w.injury[slot] = add_byte(w.injury[slot], injury);
  w.side[slot] = combat.hit_side;
  w.kind[slot] = uint8_t(kind);
  // An illness starts its healing state at its severity.
  if (illness) player.wound_healing[slot] = w.severity[slot];
  // The panel shows the body as the wound left it.
  draw_status();
  return slot;
}

void player_hit(int blow_kind, int part, int damage, int damage_kind) {
  // Damage that worn protection fully absorbs leaves no wound and does not wear the armour.
  const int net = damage - worn_protection(part, damage_kind);
  set_combat_pronouns(kCreatureOnPlayer, "it");
  if (net < 1) {
    print_note("*CA");
    return;
  }
  wear_armour(part);
  // The hit side is kept across wound_text and set back before add_player_wound, which records it
  // as the wound's side.
  const uint8_t side = combat.hit_side;
  wound_text(blow_kind, net, part, player.body_weight, split_tens(int(player.fatigue), player.pain),
             player.endurance, player.dexterity, player.agility, player.posture);
  const WoundResults r = wound_results;
  if (r.injury == 0) {
    print_note("*CB");
    return;
  }
  print_note(combat_narration.narration);
  combat.hit_side = side;
  add_player_wound(r.injury, part, r.severity, r.bleeding, damage_kind);
  // A fatal wound is still recorded, but no severing, dropping or falling follows.
  if (r.fatal) {
    shell_calls.player_died("You got a fatal wound.");
    return;
  }
  if (r.severed) severed_limb(part, side);
  if (r.drops_weapon) player_drops_weapon();
  if (r.falls) player_falls();
  if (r.knocked_out) {
    player.posture = kPostureUnconscious;
    print_note("*CC");
    // Once unconscious, the player gets no further notes until the flag is cleared.
    notebox_flags.notes_suppressed = 1;
  }
}

void Bleeding_Check() {
  // Pain above 99 kills before any bleeding is counted.
  if (player.pain > 99) {
    shell_calls.player_died("Your severe injuries tortured you dead.");
    return;
  }
  WoundTable& w = player.player_wound_table;
  // Each bleeding slot adds its value and leaves blood on the map. With endurance 10, a loss of 11
  // knocks the player out and a loss of 21 kills.
  for (int s = kFirstWoundSlot; s < kPlayerWoundSlots; ++s) {
    if (w.bleeding[s] == 0) continue;
    player.blood_loss += w.bleeding[s];
    print_note(":You are bleeding...");
    add_thing(kThingBlood, player_position.player_x, player_position.player_y, player.day_counter, 1);
    if (player.blood_loss > player.endurance) {
      if (player.blood_loss > 2 * player.endurance) {
        shell_calls.player_died("You died from bloodloss.");
        return;
      }
      // The knockout note appears only when the player was not already unconscious.
      if (player.posture != kPostureUnconscious) print_note("*hO");
      player.posture = kPostureUnconscious;
    }
  }
}

void severed_limb(int part, int side) {
  // A group that no longer fits the list is left out; the part is lost all the same.
  char group[16];
  // The group is written as side then part: side 1 and part 4 give "(14)".
  std::snprintf(group, sizeof group, "(%d%d)", side, part);
  const size_t used = strnlen(player.missing_parts, sizeof player.missing_parts);
  // The group is added only if it still leaves room for the terminating zero.
  if (used + std::strlen(group) < sizeof player.missing_parts)
    std::memcpy(player.missing_parts + used, group, std::strlen(group) + 1);
  print_note(":Your " + body_part_name(part) + " is severed! YARGH!");
  WoundTable& w = player.player_wound_table;
  for (int s = kFirstWoundSlot; s < kPlayerWoundSlots; ++s) {
    // All wounds on the lost part and side are cleared.
    if (w.kind[s] == 0 || w.body_part[s] != part || w.side[s] != side) continue;
    w.kind[s] = w.injury[s] = w.bleeding[s] = w.body_part[s] = 0;
  }
}

void fall_damage(int units) {
  // Falls of 5 units or less do no damage.
  if (units <= 5) {
    print_note("*pH");
    return;
  }
  // One die per started 10 units, so 23 units give 3 dice; meters are units / 3, so 23 units are 7
  // meters.
  const int dice = (units + 9) / 10;
  const int part = hit_location(kZoneBody, kBodyHuman);
  char text[160];
  std::snprintf(text, sizeof text, ":You fall %d meters and get your %s knocked on the way down.", units / 3,
                body_part_name(part).c_str());
  print_note(text);
  std::snprintf(text, sizeof text, "Hurted after a %d meters fall", units / 3);
  // The cause is set before the hit, so a death from this fall is reported with it.
  death_cause.damage_cause = text;
  player_hit(kBlowBlunt, part, roll_d6(dice), kDamageBlunt);
}

void lie_down() {
  player.posture = kPostureLying;
  draw_status();
}

void player_falls() {
  // Only a standing player falls, so a lying or unconscious player is unchanged.
  if (player.posture != kPostureStanding) return;
  print_note(":You fall down.");
  lie_down();
}

void stand_up() {
  // Standing up works only from lying, and only then uses the turn.
  if (player.posture != kPostureLying) {
    print_note("*pA");
    return;
  }
  print_note("*pB");
  turn_flags.turn_used = 1;
  player.posture = kPostureStanding;
  draw_status();
}

void player_drops_weapon() {
  // The weapon in hand 2 is dropped before the one in hand 1.
  int row = Wielding(2);
  if (row == kNoRow) row = Wielding(1);
  if (row == kNoRow) return;
  // A stack count of 0 is dropped as 1.
  const int32_t id = player.inventory_ids[row];
  // A weapon the map's list of things has no room for stays in his hand.
  if (!drop_object_at(std::max(1, int(player.inventory_counts[row])), id, player_position.player_x, player_position.player_y))
    return;
  AnyObj(id);
  print_note("+Your " + object_name() + " drops down.");
  player.inventory_ids[row] = 0;
  player.inventory_counts[row] = 0;
  // The carried weight is recounted without the dropped item.
  count_weight();
}

void player_balance_check(int dice) {
  if (player.posture != kPostureStanding) return;
  // For example, 3 dice rolling 10 plus a term of 2 make the player fall with an agility of 11,
  // but not 12.
  if (player.agility < roll_d6(dice) + split_tens(int(player.fatigue), player.pain))
    player_falls();
  else
    print_note("*CD");
}

void player_grip_check(int dice) {
  if (player.dexterity < roll_d6(dice) + split_tens(int(player.fatigue), player.pain)) player_drops_weapon();
}

int adjacent_attacker() {
  for (const Thing& t : thing_list) {
    if (ends_list(t)) break;
    // The scan stops at the list's end marker.
    if (t.kind != kThingCreature || !next_to_player(t.x, t.y)) continue;
    const Creature* c = creature_in_slot(t.id);
    if (c == nullptr) continue;
    // A flying or tree-bound creature next to the player makes the result 0, even if an attacker
    // comes later in the list.
    if (c->posture == kPostureFlying || c->posture == kPostureUpATree) return 0;
    if (c->mode == kModeAttacking) return t.id;
  }
  return 0;
}

int hostile_creature_adjacent() { return adjacent_attacker() != 0 ? 1 : 0; }

int creature_penalty(int slot) {
  const Creature& c = scene_creatures.creature_table[slot];
  // The sum is truncated to an int.
  return int(float(c.injury) + c.fatigue + float(c.penalty));
}

int creature_move_score(int slot) {
  const Creature& c = scene_creatures.creature_table[slot];
  // For example, speed 10 and penalty 3 give 14 on foot and 28 flying.
  return (c.speed - creature_penalty(slot)) * (c.posture == kPostureFlying ? 4 : 2);
}

void creature_falls(int slot) {
  Creature& c = scene_creatures.creature_table[slot];
  if (c.posture != kPostureStanding) return;
  c.posture = kPostureLying;
  if (c.body == kBodySnake)
    creature_note(slot, "rolls into unbalanced position.", 1, "");
  else
    creature_note(slot, "falls down.", 1, "some stumbling.");
}

void creature_drops_weapon(int slot) {
  Creature& c = scene_creatures.creature_table[slot];
  if (c.wielded == 0) return;
  // A weapon the map's list of things has no room for stays in its grip.
  int x = 0, y = 0;
  // Without a cell, or without room in the list of things, the creature keeps the weapon.
  if (!creature_cell(slot, x, y) || !add_thing(kThingItem, x, y, c.wielded, 1)) return;
  AnyObj(c.wielded);
  creature_note(slot, "drops its " + object_name() + ".", 1, "something dropping down.");
  c.wielded = 0;
}

void creature_balance_check(int slot, int dice) {
  const Creature& c = scene_creatures.creature_table[slot];
  if (c.agility < roll_d6(dice) + split_tens(int(c.fatigue), c.injury)) creature_falls(slot);
}

void creature_grip_check(int slot, int dice) {
  const Creature& c = scene_creatures.creature_table[slot];
  if (c.dexterity < roll_d6(dice) + split_tens(int(c.fatigue), c.injury)) creature_drops_weapon(slot);
}

void creature_dies(int slot) {
  Creature& c = scene_creatures.creature_table[slot];
  int carcasses = 0;
  // Carcasses are counted before this creature becomes one.
  for (const Thing& t : thing_list) carcasses += t.kind == kThingCarcass ? 1 : 0;
  const std::string region =
      get_map_description(std::string(player.map_name, strnlen(player.map_name, sizeof player.map_name)),
                          "REGION NAME");
  if (region.find("CAVE ") != std::string::npos || region.find("UNDERWORLD") != std::string::npos)
    report_task_event(kUndergroundDeathEvent);
  if (c.body == kBodyHuman) {
    // A human kill is reported only when fewer than two creatures show "Njerp" in their status
    // text.
    int njerps = 0;
    for (const Thing& t : thing_list)
      if (t.kind == kThingCreature && creature_status_text(t.id).find("Njerp") != std::string::npos) ++njerps;
    if (njerps < 2) report_task_event(kPersonKilledEvent);
  } else {
    if (!holds_weapon(1) && !holds_weapon(2)) report_task_event(kUnarmedKillEvent);
    report_task_event(kAnimalKilledEvent);
    note_guardian_act(1, 1);
    if (carcasses > 2) report_task_event(kKillAmongCarcassesEvent);
    report_task_event(c.size > 9 ? kBigAnimalKilledEvent : kSmallAnimalKilledEvent);
    if (c.body == kBodyBear) report_task_event(kBearKilledEvent);
    for (const Creature& other : scene_creatures.creature_table)
      if (other.body != kBodyNone && other.mode == kModePartyMember) report_task_event(kKillWithCompanionEvent);
  }
  if (c.posture == kPostureUnconscious)
    creature_note(slot, "@twitches few times then stays lying dead still.", 1, "");
  else
    creature_note(slot, "@dies.", 1, "a rattle of death.");
  // The held, carried and worn items are dropped before the thing entry becomes a carcass.
  creature_drops_weapon(slot);
  for (int k = 0; k < kCreatureItems; ++k) creature_drop_item(slot, k, 0);
  for (int k = 0; k < kCreatureWorn; ++k) drop_worn_item(slot, k);
  c.day_stamp = player.day_counter;
  const int index = creature_thing_index(slot);
  // Without a thing entry, the items are dropped but no carcass or death mark is placed.
  if (index == kNone) return;
  Thing& body = thing_list[index];
  body.kind = kThingCarcass;
  body.id = c.picture;
  body.count = c.number;
  const int x = body.x, y = body.y;
  add_thing(kThingDeathMark, x, y, player.day_counter, 0);
  // A trap under the body is sprung at its cell.
  if (find_thing(kThingTrap, x, y) != kNone) spring_trap(2000, x, y);
}

}  // namespace ndv
