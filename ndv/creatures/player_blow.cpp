/*
 * Carries out one attack by the player on a creature of the scene. player_attack picks the blow's
 * aspect from the weapon's class bytes: by a menu for melee, or by the item's name or type for a
 * missile. It then draws a hit location the target has not lost and rolls the player's skill
 * against the creature's parry or dodge. Both results go to exchange_text, whose narration and
 * outcome decide wear, damage, and balance or grip checks. The shared combat record carries the
 * hit side, range modifier and repeat letters between these steps.
 */
#include "ndv/creatures/player_blow.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "ndv/base/player.h"
#include "ndv/base/random.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/creature_attacks.h"
#include "ndv/creatures/hit_location.h"
#include "ndv/creatures/narration.h"
#include "ndv/creatures/protection.h"
#include "ndv/creatures/reactions.h"
#include "ndv/creatures/skill_roll.h"
#include "ndv/creatures/weapon_use.h"
#include "ndv/creatures/wounds.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/note_catalogue.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/prompts.h"
#include "ndv/interface/sound_system.h"
#include "ndv/items/condition.h"
#include "ndv/items/object_database.h"
#include "ndv/items/skills.h"
#include "ndv/world/thing_list.h"

namespace ndv {
namespace {

// A class byte of this value means the weapon lacks that aspect; the three bytes are blunt, edge
// and point, in that order.
constexpr uint8_t kNoAspect = 200;
constexpr const char* kAspectWords[3] = {"blunt", "edge", "point"};
// The weak point of each aiming zone on a helpless target.
constexpr int kWeakPoint[4] = {kPartNeck, kPartElbow, kPartAbdomen, kPartKnee};
// Draws of a location that the target has not lost before the zone's first
// part it still has is taken.
constexpr int kMostLocationDraws = 100;

std::string text_of(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// Body codes are byte pairs, side plus 100 then part plus 200, read up to the first zero byte. A
// part counts as lost only on the side now in combat.hit_side, so that side must be set first.
bool part_lost(const Creature& c, int part) {
  const size_t used = strnlen(c.body_code, sizeof c.body_code);
  for (size_t i = 0; i + 1 < used; i += 2)
    if (uint8_t(c.body_code[i]) == uint8_t(combat.hit_side + 100) && uint8_t(c.body_code[i + 1]) == uint8_t(part + 200))
      return true;
  return false;
}

// Redraws while the drawn part is lost, up to 100 draws in all with the first counting as one. The
// returned part's side is whatever combat.hit_side holds on return.
int draw_location(int zone, const Creature& c) {
  int location = hit_location(zone, c.body);
  for (int draws = 1; part_lost(c, location) && draws < kMostLocationDraws; ++draws)
    location = hit_location(zone, c.body);
  if (!part_lost(c, location)) return location;
  // Every draw fell on a lost part: the zone's first part still there.
  for (int d100 = 1; d100 <= 100; ++d100) {
    const int part = zone_part(zone, d100);
    if (part < 0 || !body_has_part(c.body, part)) continue;
    // Sided parts try side 0, then 1, and the kNoSide pass tries 0 again; unsided parts are
    // checked with kNoSide. Either way, combat.hit_side is left matching the returned part.
    for (uint8_t side : {uint8_t(0), uint8_t(1), kNoSide}) {
      combat.hit_side = part_is_sided(part) ? (side == kNoSide ? 0 : side) : kNoSide;
      if (!part_lost(c, part)) return part;
    }
  }
  // Nothing in the zone is left, so the last drawn part is hit anyway.
  return location;
}

}  // namespace

void player_attack(int target, int weapon, int missile) {
  notebox_state.notebox_lines = 0;
  combat.attacker_id = kPlayerStrikes;
  combat.missile_reached = 0;
  if (target == kNoTarget || target < 0 || target >= kCreatureSlots) return;
  // The repeat key types the letters of the last attack's menus again.
  if (combat.repeat_attack) stuff_keyboard(combat.last_attack);
  Creature& c = scene_creatures.creature_table[target];

  // The aspect: blow kind, damage kind and base damage.
  int blow = 0, base = weapon == kKickSource ? 1 : 0;
  std::string name, skill;
  int charge = 0, flying_type = 0;
  if (weapon < kInventoryRows && weapon >= 0) {
    // Loads the row's item into object_store.current_object, which every read down to the base
    // damage relies on.
    AnyObj(player.inventory_ids[weapon]);
    name = text_of(object_store.current_object.name, sizeof object_store.current_object.name);
    skill = text_of(object_store.current_object.second_text, sizeof object_store.current_object.second_text);
    charge = object_store.current_object.days;
    flying_type = object_store.current_object.type;
    const uint8_t* values = object_store.current_object.class_bytes;
    if (missile) {
      // A missile named as a throwing weapon, spear or javelin, or of type 5, flies point first if
      // it has a point; any other gets draw_weapon_aspect's draw.
      const bool pointed = name.find("Throwing") != std::string::npos || name.find("Spear") != std::string::npos ||
                           name.find("Javelin") != std::string::npos || object_store.current_object.type == 5;
      blow = pointed && values[2] != kNoAspect ? 2 : draw_weapon_aspect();
    } else {
      std::string options[3];
      int count = 0;
      const char* labels[3] = {"Blunt", "Edge", "Point"};
      for (int a = 0; a < 3; ++a)
        if (values[a] != kNoAspect) options[count++] = labels[a];
      // A weapon of no aspect at all strikes blunt, and with nothing behind it.
      const int choice =
          count == 0 ? 'B' : choice_menu(count, "Weapon Aspect", options[0], options[1], options[2]);
      if (choice == 'B') blow = 0;
      else if (choice == 'E') blow = 1;
      else if (choice == 'P') blow = 2;
      else return;  // Escape: no blow
    }
    // values[blow] is the aspect's damage byte, scaled by the player's strength; an absent aspect
    // adds nothing.
    base = values[blow] == kNoAspect ? 0 : strength_adjust(player.strength, values[blow]);
  }
  // Damage kinds are 0, 2 and 4 for blunt, edge and point; kicks and punches are blunt.
  const int damage_kind = 2 * blow;

  const int zone = choose_aiming_zone(c.body);
  int location = draw_location(zone, c);
  print_note("#Final location: " + body_part_name(location));

  int attack_result = 0;
  if (weapon == kKickSource || weapon == kPunchSource) {
    attack_result = skill_check(total_penalty(), "UNARMED", posture_modifier(c.posture));
    print_note(std::string(weapon == kKickSource ? ":You try to kick " : ":You try to punch ") +
               text_of(c.shown_name, sizeof c.shown_name) + ".");
  } else {
    // Melee clears the range modifier, so one left by an earlier throw does not count.
    if (!missile) combat.range_modifier = 0;
    attack_result = skill_check(total_penalty(), skill, posture_modifier(c.posture) + combat.range_modifier);
    // A nonzero days field makes the blow at least a success, whatever the roll.
    if (charge != 0) {
      print_note("+" + name + " feels light and powerful in your hand.");
      attack_result = std::max(attack_result, int(kSuccess));
    }
  }

  int defence_kind = kDefenceNone, defence_result = 0;
  // An armed creature parries three times in four; otherwise it dodges, but only with dodge above
  // zero. Both defence rolls use the player's posture.
  if (c.wielded != 0 && rnd(4) + 1 != 1) {
    defence_kind = kDefenceParry;
    rnd(3);
    defence_result = skill_roll(creature_penalty(target),
                                weapon_familiarity(target, c.wielded) + posture_modifier(player.posture));
  } else if (c.dodge > 0) {
    defence_kind = kDefenceDodge;
    defence_result = skill_roll(creature_penalty(target), c.dodge + posture_modifier(player.posture));
  }
  // A helpless target cannot defend and is hit at least as a success, though a critical stays
  // critical. The blow lands on the aimed zone's weak point, not the part already announced.
  if (c.posture == kPostureInShock || c.posture == kPostureUnconscious || c.mode == kModeAsleep) {
    if (attack_result < kCritical) attack_result = kSuccess;
    defence_kind = kDefenceNone;
    location = kWeakPoint[zone & 3];
  }
  // Only an attacking creature defends; any other takes the blow unopposed.
  if (c.mode != kModeAttacking) defence_kind = kDefenceNone;

  std::string verb = weapon == kKickSource ? "kick" : weapon == kPunchSource ? "punch" : "strike";
  if (missile) {
    verb = flying_type == 5 ? "shoot" : "throw";
    if (flying_type == 5) play_sound("BOWSHOOT", 0);
  }
  const int outcome = exchange_text(missile ? kMissileExchange : 0, attack_result, defence_kind, defence_result,
                                    verb, body_part_name(location));
  print_note(combat_narration.narration);
  // A blocked blow wears the weapon only when it came from an inventory row.
  if (outcome == kOutcomeBlocked && weapon < kInventoryRows) wear_player_weapon(weapon);
  // A miss ends the attack before the creature is told it was attacked.
  if (outcome == kOutcomeMissed || outcome == kOutcomeMissedByAMile) return;

  const int dice = combat_narration.exchange_dice;
  const int attacker_outcome = combat_narration.attacker_result, defender_outcome = combat_narration.defender_result;
  if (attacker_outcome == kResultLosesBalance) player_balance_check(dice);
  if (attacker_outcome == kResultGripLoosens) player_grip_check(dice);
  if (attacker_outcome == kResultScoresHit) {
    if (weapon < kInventoryRows) wear_player_weapon(weapon);
    // Example: base 2 and a dice roll of 7 against protection 4 deal 5. Against protection 12 they
    // deal 0, which is still passed on.
    const int damage =
        std::max(0, base + roll_d6(dice) - creature_protection(target, location, damage_kind));
    damage_creature(target, blow, location, damage);
  }
  // A creature the blow killed stays as it fell.
  if (creature_thing_index(target) == kNone) return;
  if (defender_outcome == kResultLosesBalance) creature_balance_check(target, dice);
  if (defender_outcome == kResultGripLoosens) creature_grip_check(target, dice);
  // The creature reacts to the player last, after the damage and its own checks.
  creature_attacked(target, kPlayerAttacker);
}

}  // namespace ndv
