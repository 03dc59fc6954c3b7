/*
 * Runs a creature's side of melee. CreatureAttack and creature_fights_target decide each turn
 * whether a creature strikes with the weapon it holds, takes up a carried weapon (which uses the
 * turn), makes a natural attack or, against the player, flees. CreatureHit then carries one blow
 * through these steps: naming the fighters, drawing a body place, readying the blow, the
 * defender's manoeuvre, both skill rolls, the narrated exchange, and settle_exchange. Damage to a
 * creature goes through damage_creature. Many steps pass their results through shared globals such
 * as object_store.current_object, combat and combat_narration, so the order of calls matters.
 */
#include "ndv/creatures/creature_attacks.h"
#include "ndv/creatures/creature_movement.h"
#include "ndv/creatures/creature_names.h"
#include "ndv/creatures/creature_senses.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "ndv/base/player.h"
#include "ndv/base/random.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/hit_location.h"
#include "ndv/creatures/narration.h"
#include "ndv/creatures/protection.h"
#include "ndv/creatures/reactions.h"
#include "ndv/creatures/skill_roll.h"
#include "ndv/creatures/weapon_use.h"
#include "ndv/creatures/wounds.h"
#include "ndv/interface/note_catalogue.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/prompts.h"
#include "ndv/interface/sound_system.h"
#include "ndv/items/condition.h"
#include "ndv/items/object_database.h"
#include "ndv/items/skills.h"
#include "ndv/base/death_cause.h"
#include "ndv/base/sleep_state.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/view.h"
#include "platform/pc.h"

namespace ndv {
namespace {

// A class byte equal to this value marks a weapon that lacks that aspect.
constexpr uint8_t kNoAspect = 200;
constexpr const char* kAspectWords[3] = {"blunt", "edge", "point"};
// Maps a natural damage kind 0..6 to a blow kind; natural_blow_kind guards the index.
constexpr int kBlowOfDamage[7] = {0, 0, 1, 1, 2, 3, 3};
// The longest wait for a playing sound before a cry of agony (a looped sound
// or music would otherwise hold the game for ever).
constexpr int kMostSoundWaits = 10;

// Stops at the first NUL or at size, so a fixed-size name that fills its whole buffer is still
// read safely.
std::string text_of(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

std::string shown_name(const Creature& c) { return text_of(c.shown_name, sizeof c.shown_name); }

// Looks for the group "(<side><part>)" in the player's missing-parts text. For example, hit side 1
// and part 4 search for "(14)".
bool missing_on_player(int part) {
  char group[16];
  std::snprintf(group, sizeof group, "(%d%d)", int(combat.hit_side), part);
  return text_of(player.missing_parts, sizeof player.missing_parts).find(group) != std::string::npos;
}

}  // namespace

int natural_blow_kind(int damage_kind) {
  // Kinds outside 0..6 give 0 rather than reading past the table.
  return damage_kind >= 0 && damage_kind < 7 ? kBlowOfDamage[damage_kind] : 0;
}

// Reads the object last loaded by AnyObj, so the caller must load the weapon first.
int draw_weapon_aspect() {
  const uint8_t* values = object_store.current_object.class_bytes;
  // If all three aspects are absent, blunt (0) is returned so that kAspectWords and class_bytes
  // can still be indexed.
  if (values[0] == kNoAspect && values[1] == kNoAspect && values[2] == kNoAspect) return 0;
  // Random draws make every present aspect equally likely. After 100 misses, the scan below takes
  // the first present aspect, which bounds the work.
  for (int tries = 0; tries < 100; ++tries) {
    int aspect = rnd(3);
    if (values[aspect] != kNoAspect) return aspect;
  }
  for (int aspect = 0; aspect < 3; ++aspect)
    if (values[aspect] != kNoAspect) return aspect;
  return 0;
}

// The draw repeats until it lands on a named attack; the check above guarantees that at least one
// exists, so the loop ends.
int natural_attack(int slot) {
  const Creature& c = scene_creatures.creature_table[slot];
  if (c.attack_name[0][0] == 0 && c.attack_name[1][0] == 0 && c.attack_name[2][0] == 0)
    return kNoNaturalAttack;
  int n = rnd(3);
  while (c.attack_name[n][0] == 0) n = rnd(3);
  return n;
}

int32_t creature_melee_weapon(int slot) {
  const Creature& c = scene_creatures.creature_table[slot];
  // Each AnyObj overwrites object_store.current_object, so after this loop it holds the last item
  // looked at.
  for (int k = 0; k < kCreatureItems; ++k) {
    if (c.Item[k] == 0) continue;
    AnyObj(c.Item[k]);
    const std::string name = text_of(object_store.current_object.name, sizeof object_store.current_object.name);
    // These are case-sensitive substring tests, so any name containing "bow" counts as a missile
    // weapon and is skipped.
    if (object_store.current_object.object_class == kClassWeapon && name.find("Arrow") == std::string::npos &&
        name.find("bow") == std::string::npos)
      return c.Item[k];
  }
  return 0;
}

void take_one_carried(int slot, int32_t id) {
  Creature& c = scene_creatures.creature_table[slot];
  // Every slot holding the id loses one unit, not just the first match. A slot that reaches 0 is
  // cleared so that creature_slot_empty treats it as free.
  for (int k = 0; k < kCreatureItems; ++k) {
    if (c.Item[k] != id) continue;
    if (c.item_count[k] > 0) --c.item_count[k];
    if (c.item_count[k] == 0) c.Item[k] = 0;
  }
}

int creature_wields_weapon(int slot) {
  // The checks read the partner record loaded from the slot, but the weapon is stored on the scene
  // table entry below.
  load_partner_from_slot(slot);
  const Creature& p = scene_creatures.partner_record;
  // A creature needs intelligence of at least 5, empty hands and some dexterity to take up a
  // weapon.
  if (p.intelligence < 5 || p.wielded != 0 || p.dexterity == 0) return 0;
  const int32_t weapon = creature_melee_weapon(slot);
  if (weapon == 0) return 0;
  bool laughs = false;
  // Each weapon group with skill 71 or more gives a separate 1-in-3 chance of the laughing line.
  for (int g = 0; g < kWeaponGroups; ++g)
    if (p.weapon_skill[g] >= 71 && rnd(3) == 0) laughs = true;
  // The weapon is reloaded so that current_object holds it for the name.
  AnyObj(weapon);
  const std::string name = text_of(object_store.current_object.name, sizeof object_store.current_object.name);
  if (laughs)
    creature_note(slot, "laughs and wields " + name + ".", 1, "mean laughter and weapons clanking.");
  else
    creature_note(slot, "wields " + name + ".", 1, "weapons clanking.");
  scene_creatures.creature_table[slot].wielded = weapon;
  // One unit moves from the pack into the hand, so a stack of 2 leaves 1 carried.
  take_one_carried(slot, weapon);
  return 1;
}

void CreatureAttack(int slot) {
  Creature& c = scene_creatures.creature_table[slot];
  const int index = creature_thing_index(slot);
  // On a trap's cell only human, wolf, bear, lynx and glutton bodies may attack; any other body
  // loses its turn.
  if (index != kNone && find_thing(kThingTrap, thing_list[index].x, thing_list[index].y) != kNone) {
    const uint8_t b = c.body;
    if (b != kBodyHuman && b != kBodyWolf && b != kBodyBear && b != kBodyLynx && b != kBodyGlutton) return;
  }
  if (player.posture == kPostureInShock || player.posture == kPostureUnconscious) {
    // When the helpless-player hook declines, the creature drops back to the mode it had before
    // attacking.
    if (attack_on_helpless_player() == 0) {
      c.mode = c.saved_mode;
      return;
    }
  }
  if (c.wielded != 0) {
    CreatureHit(slot, c.wielded, 1, kPlayerTarget);
    return;
  }
  // Taking up a weapon uses the whole turn, so the blow comes on a later call.
  if (creature_wields_weapon(slot)) return;
  if (natural_attack(slot) == kNoNaturalAttack) {
    creature_flees(slot);
    return;
  }
  // natural_attack is drawn again here, so the attack used may differ from the one checked above;
  // any result is a named attack.
  CreatureHit(slot, natural_attack(slot), 0, kPlayerTarget);
}

namespace {

// Who strikes whom, for the narration and for the death cause of the player.
void name_the_fighters(int attacker, bool at_player) {
  // Against the player, the pronouns, the bystanders' reaction and the death cause are all set
  // before any roll, so a killing blow already names its source.
  if (at_player) {
    set_combat_pronouns(kCreatureOnPlayer, "it");
    combat.attacker_id = kPlayerStrikes;
    defenders_join_fight(attacker);
    death_cause.damage_cause = "Wounded by " + shown_name(scene_creatures.creature_table[attacker]);
  } else {
    set_combat_pronouns(kCreatureOnCreature, "it");
    combat.attacker_id = attacker;
  }
}

// Where a blow lands: its height zone and body part, never above the
// attacker's reach, never on a part the player lost.
struct BlowPlace {
  int zone = 0, location = 0;
};

// Zones below the reach are redrawn, so reach is the lowest zone index a blow may take. A reach of
// kReachLegsOnly or more always gives that zone.
BlowPlace draw_blow_place(uint8_t attacker_reach) {
  const int reach = std::min<int>(attacker_reach, kReachLegsOnly);
  BlowPlace place;
  // Up to 1000 places are drawn to avoid a part the player has lost; if all of them fail, the last
  // one drawn is kept. The check uses the player's parts even when the target is a creature.
  for (int tries = 0; tries < 1000; ++tries) {
    place.zone = reach == kReachLegsOnly ? kReachLegsOnly : rnd(4);
    // The max after this loop sets the zone to the reach even if 1000 draws stayed below it.
    for (int draws = 0; place.zone < reach && draws < 1000; ++draws) place.zone = rnd(4);
    place.zone = std::max(place.zone, reach);
    place.location = hit_location(place.zone, kBodyHuman);
    if (!missing_on_player(place.location)) break;
  }
  return place;
}

// What strikes: a weapon's aspect drawn, or the natural attack; its base
// damage and the verb the narration uses.
struct Blow {
  int aspect = 0, base = 0;
  std::string verb, weapon_name;
};

Blow ready_blow(const Creature& a, int attack, int armed) {
  Blow blow;
  if (armed) {
    AnyObj(attack);
    blow.aspect = draw_weapon_aspect();
    // A missing aspect (only possible when the weapon has none) gives base 0 instead of the
    // sentinel value.
    blow.base = object_store.current_object.class_bytes[blow.aspect] == kNoAspect ? 0 : object_store.current_object.class_bytes[blow.aspect];
    blow.verb = kAspectWords[blow.aspect];
    blow.weapon_name = text_of(object_store.current_object.name, sizeof object_store.current_object.name);
  } else {
    // A natural blow takes its verb from the attack's name and its base from attack_bonus.
    blow.verb = text_of(a.attack_name[attack], sizeof a.attack_name[attack]);
    blow.base = a.attack_bonus[attack];
  }
  return blow;
}

struct Defence {
  int kind = kDefenceNone, result = 0;
};

// The player's defence manoeuvre, chosen from the menu; `hand` is the row of
// his weapon, kNoRow for none.
Defence player_defence(const Creature& a, int armed, int hand) {
  Defence defence;
  // Notebox lines are cleared before the menu so that the prompt is not held back by earlier
  // notes.
  notebox_state.notebox_lines = 0;
  // Block appears only when the attack is armed and the player holds a weapon in some row.
  // Choosing Ignore leaves kDefenceNone with result 0.
  const int choice = armed && hand != kNoRow ? choice_menu(3, "Defend Maneuver", "Dodge", "Block", "Ignore")
                                             : choice_menu(2, "Defend Maneuver", "Dodge", "Ignore");
  if (choice == 'D') {
    defence.kind = kDefenceDodge;
    // The attacker's posture sets the modifier for both dodge and parry.
    defence.result = skill_check(total_penalty(), "DODGE", posture_modifier(a.posture));
  } else if (choice == 'B') {
    defence.kind = kDefenceParry;
    AnyObj(player.inventory_ids[hand]);
    // The parry rolls the skill named in the weapon's second_text.
    defence.result = skill_check(total_penalty(),
                                 text_of(object_store.current_object.second_text, sizeof object_store.current_object.second_text),
                                 posture_modifier(a.posture));
  }
  return defence;
}

// A fight out of sight is only heard of, and its narration is kept back.
void tell_unseen_fight(int attacker, bool at_player) {
  if (at_player) {
    print_note("*CF");
  } else {
    creature_note(attacker, "fights.", 1, "sounds of fighting.");
    // Suppression stays on until CreatureHit puts back the value it kept, so the unseen exchange
    // prints nothing.
    notebox_flags.notes_suppressed = 1;
  }
}

// What the exchange's results do to both sides: the damage of a hit, a lost
// balance or a loosened grip.
void settle_exchange(int attacker, int attack, int armed, int target, const Blow& blow, int location, uint8_t side) {
  const Creature& a = scene_creatures.creature_table[attacker];
  const bool at_player = target == kPlayerTarget;
  const int dice = combat_narration.exchange_dice;
  const int attacker_outcome = combat_narration.attacker_result, defender_outcome = combat_narration.defender_result;
  if (attacker_outcome == kResultLosesBalance) creature_balance_check(attacker, dice);
  if (attacker_outcome == kResultGripLoosens) creature_grip_check(attacker, dice);
  // Balance and grip checks for the attacker come first and apply whatever the hit result is.
  if (attacker_outcome == kResultScoresHit) {
    // Damage is the blow's base plus the exchange dice in d6.
    const int damage = blow.base + roll_d6(dice);
    // For an armed blow, the damage kind is twice the aspect. For example, an edge (aspect 1)
    // gives damage kind 2 and blow kind 1. A natural blow maps its attack_kind through
    // natural_blow_kind.
    const int kind = armed ? 2 * blow.aspect : a.attack_kind[attack];
    const int blow_kind = armed ? blow.aspect : natural_blow_kind(kind);
    // The side captured when the place was drawn is restored here, because the calls in between
    // may have changed combat.hit_side.
    combat.hit_side = side;
    if (at_player)
      player_hit(blow_kind, location, damage, kind);
    else
      damage_creature(target, blow_kind, location, damage);
  }
  if (defender_outcome == kResultLosesBalance) {
    if (at_player) player_balance_check(dice); else creature_balance_check(target, dice);
  }
  if (defender_outcome == kResultGripLoosens) {
    if (at_player) player_grip_check(dice); else creature_grip_check(target, dice);
  }
}

}  // namespace

void CreatureHit(int attacker, int attack, int armed, int target) {
  // Both results are reset so that a blow ending early leaves no stale outcome for settle_exchange
  // or the narration.
  combat_narration.attacker_result = combat_narration.defender_result = kResultNothing;
  const int kept_suppression = notebox_flags.notes_suppressed;
  const bool at_player = target == kPlayerTarget;
  // The player is not attacked while a timed task runs; nothing is changed before this return.
  if (at_player && timed_action.timed_task) return;
  // The view is refreshed before locate_creature, so the in_view test below uses the current sight
  // lines.
  update_view();
  Creature& a = scene_creatures.creature_table[attacker];
  name_the_fighters(attacker, at_player);
  add_cr_fatigue(attacker);
  locate_creature(attacker);
  // The test uses prompt_answers.target_x/y as read right after locate_creature(attacker).
  const bool in_view = cell_in_view(prompt_answers.target_x, prompt_answers.target_y) == 1;
  // The weapon in row 2 is preferred for blocking and wear; otherwise row 1 is used.
  const int hand = Wielding(2) != kNoRow ? Wielding(2) : Wielding(1);
  const BlowPlace place = draw_blow_place(a.reach);
  // The side is taken now, right after the place is drawn, and handed to settle_exchange.
  const uint8_t side = combat.hit_side;
  const Blow blow = ready_blow(a, attack, armed);

  const std::string target_words =
      at_player ? "your " + armour_region_name(place.zone) : shown_name(scene_creatures.creature_table[target]);
  if (in_view) {
    std::string text = shown_name(a) + " tries to " + blow.verb + " " + target_words;
    text += armed ? " with its " + blow.weapon_name + "." : ".";
    print_note(text);
  }
  Defence defence;
  // Only a standing or lying player who sees the attacker chooses a defence; otherwise the default
  // Defence (no defence) is used.
  if (at_player && (player.posture == kPostureStanding || player.posture == kPostureLying) && in_view) defence = player_defence(a, armed, hand);
  if (!in_view) tell_unseen_fight(attacker, at_player);

  const int value = armed ? weapon_familiarity(attacker, attack) : a.attack_chance[attack];
  const int attack_result = skill_roll(creature_penalty(attacker), value);
  // A creature target always answers with a dodge rolled on its own dodge value.
  if (!at_player) {
    defence.kind = kDefenceDodge;
    defence.result = skill_roll(creature_penalty(target), scene_creatures.creature_table[target].dodge);
  }
  const int outcome =
      exchange_text(0, attack_result, defence.kind, defence.result, blow.verb, body_part_name(place.location));
  print_note(combat_narration.narration);
  // The caller's suppression flag is put back after the narration, undoing what tell_unseen_fight
  // set.
  notebox_flags.notes_suppressed = kept_suppression;
  // A block against an armed blow wears the player's weapon and ends the blow. A blocked natural
  // attack goes on to settle_exchange, where the results decide what happens.
  if (outcome == kOutcomeBlocked && armed) {
    if (hand != kNoRow) wear_player_weapon(hand);
    return;
  }
  if (outcome == kOutcomeMissed || outcome == kOutcomeMissedByAMile) return;
  settle_exchange(attacker, attack, armed, target, blow, place.location, side);
}

void damage_creature(int slot, int blow_kind, int part, int damage) {
  Creature& c = scene_creatures.creature_table[slot];
  // This function is also the landing point for missiles, so it flags that one reached its target.
  combat.missile_reached = 1;
  set_combat_pronouns(kPlayerOnCreature, "it");
  // Zero damage is only narrated; no wound is rolled.
  if (damage == 0) {
    creature_note(slot, "stays unhurt.", 1, "");
    return;
  }
  const uint8_t side = combat.hit_side;
  // wound_text fills combat_narration.narration and wound_results. The result is copied at once,
  // before later calls can overwrite it.
  wound_text(blow_kind, damage, part, c.size, split_tens(int(c.fatigue), c.injury), c.endurance, c.dexterity,
             c.agility, c.posture);
  print_note(combat_narration.narration);
  const WoundResults r = wound_results;
  // A wound with no injury ends with a catalogue note; no noise is made and nothing else changes.
  if (r.injury == 0) {
    print_note("*CE");
    return;
  }
  noise_wakes_creatures(4);
  locate_creature(slot);
  // Injury and bleeding saturate at 255. For example, an injury of 250 plus 10 gives 255.
  c.injury = uint8_t(std::min(255, c.injury + r.injury));
  c.bleeding = uint8_t(std::min(255, c.bleeding + r.bleeding));
  // A fatal wound skips severing, falls and the creature's reaction.
  if (r.fatal) {
    creature_dies(slot);
    return;
  }
  if (r.severed) {
    // A list with no room for another pair keeps what it holds; the part is lost all the same.
    const size_t used = strnlen(c.body_code, sizeof c.body_code);
    // A pair needs two bytes plus a terminator. With a 16-byte code holding 13, the check 15 < 16
    // passes and bytes 13 to 15 are written.
    if (used + 2 < sizeof c.body_code) {
      // The side is stored as side + 100 and the part as part + 200.
      c.body_code[used] = char(side + 100);
      c.body_code[used + 1] = char(part + 200);
      c.body_code[used + 2] = 0;
    }
  }
  if (r.knocked_out) c.posture = kPostureUnconscious;
  if (r.falls) creature_falls(slot);
  if (r.drops_weapon) creature_drops_weapon(slot);
  // Wounds from traps do not provoke the creature against combat.attacker_id.
  if (!combat.wound_from_trap) creature_attacked(slot, combat.attacker_id);
  if (c.body != kBodyHuman) {
    const int roll = rnd(4);
    // A conscious non-human with an injury of 5 or more cries out only when rnd(4) returns 2.
    if (c.posture != kPostureInShock && c.posture != kPostureUnconscious && r.injury >= 5 && roll == 2) {
      // The wait is at most 10 × 300 ms, so at most 3 seconds.
      for (int waits = 0; waits < kMostSoundWaits && sound_playing(); ++waits) pc::delay_ms(300);
      creature_note(slot, "!gives a " + creature_cry_verb(slot, 0, 0) + " of agony.", 1, "");
    }
  }
}

void defenders_join_fight(int aggressor) {
  const Creature& a = scene_creatures.creature_table[aggressor];
  for (int s = 0; s < kCreatureSlots; ++s) {
    Creature& c = scene_creatures.creature_table[s];
    // The aggressor, empty slots, creatures already marked as a fighting target, and creatures
    // attacking or fleeing are all skipped.
    if (s == aggressor || c.body == kBodyNone || c.fight_state == kFightingTarget || c.mode == kModeAttacking ||
        c.mode == kModeFleeing)
      continue;
    bool joins = c.mode == kModePartyMember;
    // Against an outlaw aggressor, soldiers always join and anyone else joins with a 1-in-5
    // chance.
    if (!joins && a.relation == kRelationOutlaw) joins = c.relation == kRelationSoldier || rnd(5) == 0;
    if (!joins && c.relation == kRelationLeashed) {
      const uint8_t b = c.body;
      joins = b == kBodyWolf || b == kBodyBear || b == kBodyBull || b == kBodyLynx || b == kBodyDog;
    }
    // Sharing a non-none relation with the aggressor overrides every earlier reason, party
    // membership included.
    if (c.relation != kRelationNone && c.relation == a.relation) joins = false;
    if (!joins) continue;
    // Joiners get resolve 1 and courage 5 before turning hostile on the aggressor.
    c.resolve = 1;
    c.courage = 5;
    turn_hostile_on(s, aggressor);
  }
}

void creature_fights_target(int slot) {
  Creature* found = creature_in_slot(slot);
  if (found == nullptr) return;
  Creature& c = *found;
  const int target = c.target;
  const int own = creature_thing_index(slot);
  const int other = creature_thing_index(target);
  // If the target is the creature itself, or either side has no entry in the thing list, the fight
  // is ended and the target cleared.
  if (target == slot || own == kNone || other == kNone) {
    c.fight_state = kFightNone;
    c.target = 0;
    return;
  }
  const int tx = thing_list[size_t(other)].x, ty = thing_list[size_t(other)].y;
  const int x = thing_list[size_t(own)].x, y = thing_list[size_t(own)].y;
  // If the target is more than one cell away on either axis, the creature spends its act walking
  // toward it.
  if (std::abs(tx - x) > 1 || std::abs(ty - y) > 1) {
    creature_move_toward(tx, ty, slot);
    return;
  }
  if (c.wielded != 0) {
    CreatureHit(slot, c.wielded, 1, target);
    return;
  }
  if (creature_wields_weapon(slot)) return;
  // An unarmed creature always uses natural attack 0 against another creature.
  CreatureHit(slot, 0, 0, target);
}

}  // namespace ndv
