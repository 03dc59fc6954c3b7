/*
 * Plays one creature's turn against the hero. creature_fight_turn copies the creature's map slot
 * into map_stuff.work and its record into current_creature. Then, in order, it lets a robber close
 * in, lets the creature pick up a weapon on its own cell, lets invisibility turn the turn into a
 * chase, lets a robber demand gold, lets a wounded or unarmed creature flee, and finally shoots or
 * strikes. Shots go through creature_ranged_attack, which takes the creature number from
 * game.talk_partner and the shooter's cell from step_state. Blows go through strike_hero to an
 * armed blow or a natural attack from kNatural. The helpers share current_creature, current_weapon
 * and current_armour, so they copy what they read into locals before another load overwrites it.
 */
#include "classic/core/creature_attacks.h"

#include <algorithm>
#include <cstdlib>

#include "classic/core/creature_movement.h"
#include "classic/core/creature_records.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_attacks.h"
#include "classic/core/hero_damage.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_panel.h"
#include "classic/core/hero_step.h"
#include "classic/core/item_records.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/random.h"
#include "classic/core/screen_boxes.h"
#include "classic/core/speaker_tunes.h"
#include "platform/pc.h"

namespace classic {
namespace {

using effect::kInvisibility, effect::kLevitation, effect::kMagicalShield, effect::kPoison, effect::kResistFire;

// The natural attacks, types 2..18: what is said and played.
struct NaturalAttack {
  const char* attack;
  const char* sound;
  const char* hit;
  const char* cause;  // after the name, or before it when it ends in a blank
  const char* kills;  // "" none
  // A "@" in the miss text is replaced by the creature's display name, as in type 9's "But @
  // doesn`t hit!".
  const char* miss;
  const char* miss_sound;
};
// Indexed by attack type: 0 is no attack and 1 is an armed blow handled by armed_blow, so both
// entries stay empty. Causes ending in a blank put the name after them, e.g. type 18 gives "Magic
// Missile done by " plus the name.
constexpr NaturalAttack kNatural[19] = {
    {}, {},
    {" tries to bite you.", "Chop", " It hits!", "`s bite", "", "  You managed to jump aside.", "Swoosh"},
    {" claws you.", "Chop", " Claws hit to you. AGH!", "`s clawsing", "Clawsing wounds are to bad... you dieeee..",
     " You repel the  claws before they hit you.", "Swoosh"},
    {" rushes towards you ", "Chop2", "and touches you. It hurts, AGH!", "`s touch",
     "Just a one little touch, but it kills you...", " but you are quickly and it doesn`t hit you.", "Chop"},
    {" breathes fire towards you.", "Spit", " It hits you. ARRRGH!", "`s fire-breath", "Breath takes your breath away!",
     "  HUH! It doesn`t hit you.", "Chop2 Chop Swoosh"},
    {" breathes some gas towards you.", "Spit", " It hits you. ARRRGH!", "`s gas-breath",
     "Breath takes your breath away!", "  HUH! It doesn`t hit you.", "Chop2 Chop Swoosh"},
    {" breathes ice-cold air towards you.", "Spit", " It hits you. ARRRGH!", "`s cold air-breath",
     "Breath takes your breath away!", "  HUH! It doesn`t hit you.", "Chop2 Chop Swoosh"},
    {" strikes you by horn! ", "Chop", "Horn hits to you. URGH!", "`s horn", "Horn pierces you - and kills you!",
     "You managed to repel it.", "Swoosh"},
    {" butts you! ", "Chop", "You are gored! URGH!", "`s butt",
     "Butt falls you down and you feel bad damages in your body!", "But @ doesn`t hit!", "Swoosh"},
    {" bashes you by fist. ", "Chop2", "Fist hits to you!", "`s fist", "UWGH! That`s hurts - and badly!",
     "You jumped aside...", "Swoosh"},
    {" sticks to you by its mouth. ", "Chop2 Agh", "It spills your blood! YA!", "`s blood spilling",
     "It spills so much your blood that you faint and fall!", "You pushed it away...", "Chop"},
    {" attacks by the hoofs. ", "Chop2 Chop2 Chop", "Hoofs hit! CLOP! OUGH!", "`s hoofs", "CLOP! OUCH! HEADACHE!",
     "You managed to repel them.", "Swoosh"},
    {" tries to peck you. ", "Chop2 Chop2 Swoosh", "Beak hit to you!", "`s beak", "", "You managed to repel it.",
     "Swoosh"},
    {" tries to hit you by sting. ", "Chop2 Chop2 Swoosh", "Sting hits to you body!", "`s sting", "", "It misses.",
     "Chop2"},
    {" tries to touch you. ", "Swoosh", "Your weapons corrodes!", "", "", "It misses...", "Swoosh"},
    {" strikes you by claws. ", "Chop2 Chop2 Chop2 Chop", "It clips and snips you...EYOUUW!", "`s clip & snip",
     "YOUOYEYOYE! HOW IT CAN HURT!", "It misses...", "Swoosh"},
    {" runs towards you... ", "Chop2 Chop Chop2 Chop", "It tramples you! What a weight! OUCH!", "trampling ",
     "It breaks your bones crushes your face...", "You jumped aside...", "Swoosh"},
    {" casts a spell. It throws magic missile towards ya...", "Wand", "Magic Missile hits to you...",
     "Magic Missile done by ", "Magic can be very killing...", "", ""},
};

// Types 5, 6 and 7 are the fire, gas and cold breaths.
bool is_breath(int type) { return type >= 5 && type <= 7; }

// "`s bite" with "Wolf" gives "Wolf`s bite"; "trampling " with "Troll" gives "trampling Troll".
// Either result is cut to 40 characters.
std::string death_cause_of(const char* cause, const std::string& name) {
  std::string c = cause;
  std::string text = !c.empty() && c.back() == ' ' ? c + name : name + c;
  return text.substr(0, 40);
}

// The search resumes after the inserted text, so a replacement that contains `from` is not
// replaced again.
void replace_all(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// The blow's two rolls against the creature's skill and the hero's defence.
bool blow_hits(const CrdRecord& c) {
  // A hit needs the creature's attack_skill to reach the second roll and the hero's
  // skill_defending to stay below armour_level plus the first roll. So a higher armour_level makes
  // hits more likely: skill 12, a = 5, b = 9, defending 10, armour 4 gives 12 >= 9 but not 10 < 9,
  // a miss.
  const int a = roll(20), b = roll(20);
  return c.attack_skill >= b && hero.skill_defending < hero.armour_level + a;
}

void chase(int slot) { creature_chase(slot); }

// A blow turned by the hero's weapon, or yielded to with empty hands.
void repel_or_yield(const std::string& text, const WpdRecord& attacker) {
  // With both hands empty the blow is only yielded to, and no weapon can be damaged.
  if (hero.first_weapon == 0 && hero.second_weapon == 0) {
    play_sound_list("Swoosh");
    put_message(text + ". You yield it.", true);
    return;
  }
  play_sound_list("Repel2");
  put_message(text + ". You repel it.", true);
  // The second hand answers when it holds anything, else the first. `held` is a reference, so
  // zeroing it empties that hand.
  int16_t& held = hero.second_weapon ? hero.second_weapon : hero.first_weapon;
  load_wpd_record(held);
  const WpdRecord defender_weapon = current_weapon;
  const int attack = attacker.damage_bonus + attacker.damage_die + attacker.weight;
  const int defence = defender_weapon.damage_bonus + defender_weapon.damage_die;
  // The weapon is damaged when its defence roll falls below the attack roll. It then breaks only
  // when its defence total is below random_below(10); a weapon whose bonus plus die is 4 breaks
  // when that call gives 5 or more.
  if (roll(defence) < roll(attack)) {
    put_message("Your " + defender_weapon.name + " gets damages.", true);
    if (defence < random_below(10)) {
      const std::string broke = "Your " + defender_weapon.name + " breaks up!";
      put_message(broke, false);
      play_sound_list("Swoosh Chop2 Repel2 Repel");
      put_message(broke, true);
      held = 0;
      draw_hero_panel();
    }
  }
}

// A worn armour piece takes the blow; false when the hero wears none.
bool armour_takes_it(const std::string& text, const WpdRecord& attacker) {
  // Collects the worn armour slots in use and picks one of them at random to take the blow.
  int worn[kLastWornArmour - kFirstWornArmour + 1], count = 0;
  for (int i = kFirstWornArmour; i <= kLastWornArmour; ++i)
    if (hero.armours[size_t(i)] != 0) worn[count++] = i;
  if (count == 0) return false;
  int16_t& piece = hero.armours[size_t(worn[random_below(count)])];
  load_ard_record(piece);
  const ArdRecord armour = current_armour;
  put_message(text + " to your " + body_part_word(armour.place) + ".", true);
  put_message("Your " + armour.name + " protects you.", true);
  play_sound_list("Repel");
  if (chance_roll(attacker.damage_bonus + roll(attacker.damage_die), armour.protection)) {
    play_sound_list("Chop2 Chop Swoosh");
    put_message("Your " + armour.name + " breaks up!", true);
    // A broken piece adds its protection to armour_level, capped at 9, e.g. 7 + 4 gives 9. A
    // higher level makes blow_hits succeed more often.
    hero.armour_level = uint8_t(hero.armour_level + armour.protection > 9 ? 9 : hero.armour_level + armour.protection);
    piece = 0;
    // What the broken piece weighed comes back as speed.
    set_hero_speed(std::min<int>(hero.max_speed, hero_base_speed() + armour.weight));
    draw_hero_panel();
  }
  return true;
}

// The death texts are shown only when this damage exceeds the hero's hit points, and before the
// damage is applied.
void kill_texts(int damage, const std::string& first, const char* second) {
  if (hero.hit_points >= damage) return;
  if (!first.empty()) put_message(first, true);
  if (second && *second) put_message(second, true);
}

void armed_blow(int slot, int attack_slot) {
  const MapStuff& w = map_stuff.work;
  CrdRecord& c = current_creature;
  const int n = w.value;
  load_wpd_record(c.weapons[size_t(attack_slot)]);
  const WpdRecord weapon = current_weapon;
  // A weapon with range, or of class 2, is fired from the creature's cell instead of swung; when
  // the shot cannot be made, the creature chases.
  if (weapon.range != 0 || weapon.weapon_class == 2) {
    step_state.target_x = w.x;
    step_state.target_y = w.y;
    if (!creature_ranged_attack(c.weapons[size_t(attack_slot)])) chase(slot);
    return;
  }
  const std::string name = c.name;
  if (hero_has_effect(kLevitation)) {
    put_message(name + " tries to swing its " + weapon.name + " to you but you are too high.", true);
    return;
  }
  const std::string text = creature_display_name(n) + " swings its " + weapon.name;
  play_sound_list(weapon.sounds);
  if (blow_hits(current_creature)) {
    const std::string hit = text + " to your " + body_part_word(roll(11)) + ". You get wounded!";
    play_sound_list("Agh");
    const int damage = roll(weapon.damage_die);
    if (hero.hit_points < damage) {
      put_message(text + " - that's enought to you.", true);
      put_message("World goes dark and you feel your life draining away!", true);
    }
    // Set before the damage is applied, so a fatal blow is reported with this cause.
    game.death_cause = (name + "`s " + weapon.name).substr(0, 40);
    hero_take_damage(uint8_t(damage));
    put_message(hit, true);
    return;
  }
  // After a missed blow the first roll of 1 sends it straight to the hero's weapon, as does an
  // armour_level above 8. Otherwise worn armour takes it, and only when none is worn does the
  // hero's weapon.
  if (random_below(2) == 1 || hero.armour_level > 8 || !armour_takes_it(text, weapon)) repel_or_yield(text, weapon);
}

void natural_attack(int type, int attack_slot) {
  const MapStuff& w = map_stuff.work;
  const int n = w.value;
  const NaturalAttack& a = kNatural[type];
  const std::string name = current_creature.name;
  int die = current_creature.damage_dice[size_t(attack_slot)];
  const std::string display = creature_display_name(n);
  const std::string text = display + a.attack;
  // The magic missile skips blow_hits and always hits; strike_hero has already cleared its slot,
  // so each such slot fires once.
  if (type == 18) {
    put_message(text, false);
    play_sound_list("Wand");
    put_message(text, true);
    play_sound_list("Agh");
    put_message(a.hit, true);
  } else {
    if (is_breath(type)) put_message(text, false);
    play_sound_list(a.sound);
    if (!blow_hits(current_creature)) {
      std::string miss = a.miss;
      replace_all(miss, "@", display);
      put_message(text + miss, false);
      play_sound_list(a.miss_sound);
      return;
    }
    // Type 15 takes a weapon instead of dealing damage, the first hand before the second; with
    // both hands empty only the panel is redrawn.
    if (type == 15) {
      play_sound_list("Chop2 Chop2 Chop2 Chop Chop2");
      put_message(text + a.hit, true);
      if (hero.first_weapon) {
        hero.first_weapon = 0;
        put_message("Your primary weapon is gone!", true);
      } else if (hero.second_weapon) {
        hero.second_weapon = 0;
        put_message("Your secondary weapon is gone!", true);
      }
      draw_hero_panel();
      return;
    }
    play_sound_list(is_breath(type) ? "Agh Agh2" : "Agh");
    if (type == 5 && hero_has_effect(kResistFire)) {
      put_message("The fire doesn`t hurt you much! Resist Fire-magic protects ya.", true);
      // Only the fire breath (type 5) is cut, to a third of the die: 10 becomes 3.
      die /= 3;
    }
  }
  // A die below 1 is rolled as 1.
  const int damage = roll(die < 1 ? 1 : die);
  game.death_cause = death_cause_of(a.cause, name);
  kill_texts(damage, "", a.kills);
  hero_take_damage(uint8_t(damage));
  if (type != 18) put_message(text + a.hit, true);
}

// Reads a fighter into the current creature. An attack type past the table (a
// damaged record) is no attack at all, on every read of the fighter.
bool load_fighter(int number) {
  if (!load_crd_record(number)) return false;
  for (uint8_t& type : current_creature.attack_types)
    if (type > 18) type = 0;
  return true;
}

// A slot counts as armed only with attack type 1 and a weapon number in it.
bool armed_slot(const CrdRecord& c, int i) { return c.attack_types[size_t(i)] == 1 && c.weapons[size_t(i)] != 0; }

// A robber asks for the hero's gold: paid, he leaves the hero be; refused, he
// turns hostile.
void robber_demands_gold(int n) {
  CrdRecord& c = current_creature;
  draw_creature_glyph(pc::crt::kWhite);
  put_message(creature_display_name(n) + " threatens you: \"Give your gold and you will stay alive!\"", true);
  put_message("Do you wish to give your gold (Y/N)? ", false);
  if (!get_yes_no()) {
    set_creature_mode(kAttitudeHostile, n);
    put_message(creature_display_name(n) + " shouts: \"Then I will take them by myself!\"", true);
    for (int v : {2, 1})
      if (hero.virtues[size_t(v)] < 245) hero.virtues[size_t(v)] = uint8_t(hero.virtues[size_t(v)] + 10);
    set_creature_mode(kAttitudeHostile, n);
    return;
  }
  // The record is read afresh before the purse changes. A robber with 200 gold facing a hero with
  // 300 takes 55, leaving the hero 245.
  load_crd_record(n);
  // The robber's purse holds 255: he takes what fits, the rest stays with
  // the hero, so no gold is lost to a full purse.
  const uint16_t taken = uint16_t(std::min<int>(hero.gold, 255 - c.gold));
  c.gold = uint8_t(c.gold + taken);
  c.role = kRoleNone;
  save_crd_record(n);
  hero.gold = uint16_t(hero.gold - taken);
  put_message(creature_display_name(n) + " says: \"That saved you head,buddy!\"", true);
  set_creature_mode(kAttitudePaidOff, n);
}

// A badly wounded creature without fierceness may escape; true when it did.
bool wounded_creature_escapes(int n) {
  CrdRecord& c = current_creature;
  // Wounded means below max/1.6, e.g. under 10 of 16. The creature must also lack fierceness and
  // not already be fleeing, and it escapes only when random_below(3) gives 0.
  if (!(c.hit_points < c.max_hit_points / 1.6 && c.fierceness == 0 && c.attitude != kAttitudeFleeing)) return false;
  randomize();
  if (random_below(3) != 0) return false;
  if (c.role == kRoleHitAndRun) c.role = kRoleNone;
  c.attitude = kAttitudeFleeing;
  save_crd_record(n);
  put_message(creature_display_name(n) + " escapes.", true);
  return true;
}

// A creature whose last attack slot in use is an empty hand runs away; true
// when it did.
bool unarmed_creature_runs(int n) {
  CrdRecord& c = current_creature;
  bool can_attack = false;
  // Each slot in use overwrites can_attack, so only the last one counts. When all four types are 0
  // the flag stays false and the creature runs.
  for (int i = 0; i < 4; ++i) {
    if (c.attack_types[size_t(i)] == 0) continue;
    can_attack = !(c.attack_types[size_t(i)] == 1 && c.weapons[size_t(i)] == 0);
  }
  if (can_attack) return false;
  put_message(creature_display_name(n) + " runs away.", true);
  if (c.role == kRoleHitAndRun) c.role = kRoleNone;
  save_crd_record(n);
  set_creature_mode(kAttitudeFleeing, n);
  return true;
}

// What the creature's weapons let it shoot: a bow in hand, and its first
// missile (a throwing weapon or a bow), 0 for none.
struct Missiles {
  bool bow_in_hand = false;
  int missile = 0;
};
Missiles creature_missiles() {
  const CrdRecord& c = current_creature;
  Missiles m;
  for (int i = 0; i < 4; ++i) {
    if (!armed_slot(c, i)) continue;
    load_wpd_record(c.weapons[size_t(i)]);
    if (current_weapon.weapon_class == 2) m.bow_in_hand = true;
    // The first armed slot holding a throwing weapon or a class-2 weapon becomes the missile;
    // later slots can still set bow_in_hand.
    if (m.missile == 0 && (current_weapon.throwable != 0 || current_weapon.weapon_class == 2))
      m.missile = c.weapons[size_t(i)];
  }
  return m;
}

// The attack slot the creature strikes with: a random usable one, and among
// breaths a random breath. Its attack type is returned in `type`.
int choose_attack_slot(int& type) {
  const CrdRecord& c = current_creature;
  int chosen = 0;
  // Draws slots until one is armed or has a natural type above 1.
  do chosen = random_below(4);
  while (!(armed_slot(c, chosen) || c.attack_types[size_t(chosen)] > 1));
  type = c.attack_types[size_t(chosen)];
  // When a breath is drawn, the slot is drawn again among all breath slots alone.
  if (is_breath(type)) {
    int breaths[4], count = 0;
    for (int i = 0; i < 4; ++i)
      if (is_breath(c.attack_types[size_t(i)])) breaths[count++] = i;
    chosen = breaths[random_below(count)];
    type = c.attack_types[size_t(chosen)];
  }
  return chosen;
}

// The blow of the chosen attack slot at the hero, unless a shield or the
// hero's height keeps it off.
void strike_hero(int slot, int n, int chosen, int type) {
  CrdRecord& c = current_creature;
  game.hero_attacked = true;
  draw_creature_glyph(pc::crt::kWhite);
  // The magic missile's slot is cleared and saved before the shield check, so it is spent even
  // when the shield stops it.
  if (type == 18) {
    c.attack_types[size_t(chosen)] = 0;
    save_crd_record(n);
  }
  // The shield turns away only creatures with fewer than 100 maximum hit points.
  if (hero_has_effect(kMagicalShield) && c.max_hit_points < 100) {
    play_sound_list("Chop Swoosh");
    const std::string name = creature_display_name(n);
    put_message(name + " attacks. You are covered with magical shield. " + name + " misses you.", true);
    return;
  }
  if (c.role == kRoleOnCeiling) {
    put_message(c.name + " drops on you from the ceiling ... ", true);
    c.role = kRoleNone;
    save_crd_record(n);
  }
  // Levitation against armed blows is checked inside armed_blow. Here breaths and the magic
  // missile still reach a levitating hero.
  if (type == 1) return armed_blow(slot, chosen);
  if (hero_has_effect(kLevitation) && !is_breath(type) && type != 18) {
    put_message(c.name + " tries to hurt you but you are too high!", true);
    return;
  }
  natural_attack(type, chosen);
}

}  // namespace

void creature_fight_turn(int slot) {
  draw_countryside_creatures();
  MapStuff& w = map_stuff.work;
  // armed_blow, natural_attack and the checks below read the creature's cell and number from this
  // copy, so it is taken afresh whenever a call may change the slot.
  w = map_stuff.slots[size_t(slot)];
  if (w.kind != stuff::kCreature) return;
  const int n = w.value;
  // creature_ranged_attack takes the creature number from talk_partner.
  game.talk_partner = uint16_t(n);
  CrdRecord& c = current_creature;
  if (!load_fighter(n)) return;
  // A robber first closes in; the record and the slot copy are then read again, so later checks
  // see them as chase left them.
  if (c.role == kRoleRobber) {
    chase(slot);
    if (!load_fighter(n)) return;
    w = map_stuff.slots[size_t(slot)];
  }
  bool empty_slot = false;
  for (uint8_t t : c.attack_types) empty_slot = empty_slot || t == 0;
  // Any attack type 0 counts as a free slot; only creatures with wits above 2 look for a weapon on
  // their cell.
  if (empty_slot && c.wits > 2) {
    creature_picks_up_weapon(slot);
    w = map_stuff.slots[size_t(slot)];
  }
  // Against an invisible hero the creature only chases unless random_below(4) gives 0.
  if (hero_has_effect(kInvisibility) && random_below(4) != 0) {
    chase(slot);
    return;
  }
  // The demand comes only while the hero has gold and the robber is neither hostile nor at or
  // above serving.
  if (c.role == kRoleRobber && hero.gold > 0 && c.attitude != kAttitudeHostile && c.attitude < kAttitudeServing) {
    robber_demands_gold(n);
    return;
  }
  if (wounded_creature_escapes(n) || unarmed_creature_runs(n)) return;
  const Missiles missiles = creature_missiles();
  // A bow reaches within 19 cells on both axes; without one the creature must stand next to the
  // hero to attack.
  const bool near = std::abs(hero.x - w.x) <= 19 && std::abs(hero.y - w.y) <= 19;
  if (!(near && missiles.bow_in_hand) && !next_to_hero(w.x, w.y)) {
    chase(slot);
    return;
  }
  const LitRoom& room = map_window.lit_room;
  // The room's edges count as inside (left through left + width); outdoors no cell is in the room.
  const bool in_room = !game.outdoors && w.x >= room.left && w.x <= room.left + room.width && w.y >= room.top &&
                       w.y <= room.top + room.height;
  if (in_room) draw_creature_glyph(pc::crt::kWhite);
  // A creature with any missile shoots even when it stands next to the hero.
  if (missiles.missile != 0) {
    game.hero_attacked = true;
    step_state.target_x = w.x;
    step_state.target_y = w.y;
    if (!creature_ranged_attack(missiles.missile)) chase(slot);
    return;
  }
  int type = 0;
  const int chosen = choose_attack_slot(type);
  strike_hero(slot, n, chosen, type);
}

// Returns false when no shot is made, which makes callers chase. After firing it returns whether
// the shooter stands in the lit room, not whether it hit, so a shot from outside the room is also
// followed by a chase.
bool creature_ranged_attack(int weapon) {
  CrdRecord& c = current_creature;
  const int n = game.talk_partner;
  // A weapon found in a slot whose type is not 1 refuses the shot. A weapon found in no slot still
  // fires.
  for (int i = 0; i < 4; ++i)
    if (c.weapons[size_t(i)] == weapon) {
      if (c.attack_types[size_t(i)] != 1) return false;
      break;
    }
  const int sx = step_state.target_x, sy = step_state.target_y;
  if (!page_cell_in_view(sx, sy)) return false;
  pc::crt::gotoxy(screen_column_of(sx), sy + 1);
  const LitRoom& room = map_window.lit_room;
  const bool result = sx >= room.left && sx <= room.left + room.width && sy >= room.top && sy <= room.top + room.height;
  load_wpd_record(weapon);
  const WpdRecord w = current_weapon;
  // Reach is the range divided by 3 indoors or 30 outdoors, rounded, plus 1. Range 12 indoors
  // gives 4 + 1 = 5, so both distances must be under 5.
  const int reach = int(w.range / (game.outdoors ? 30.0 : 3.0) + 0.5) + 1;
  if (!(std::abs(hero.x - sx) < reach && std::abs(hero.y - sy) < reach)) return false;
  std::string from = "from beside you";
  // The direction is seen from the hero; a shooter on the hero's own cell stays "from beside you".
  if (sy == hero.y) from = sx < hero.x ? "west" : sx > hero.x ? "east" : from;
  else if (sx == hero.x) from = sy > hero.y ? "south" : "north";
  else if (sy < hero.y) from = sx > hero.x ? "north-east" : "north-west";
  else from = sx > hero.x ? "south-east" : "south-west";
  bool cover = false;
  const char* const* sides = nullptr;
  static const char* const kEast[3] = {"ka", "ko", "i"}, *const kWest[3] = {"lu", "lo", "l"},
                           *const kNorth[3] = {"lu", "ko", "p"}, *const kSouth[3] = {"lo", "ka", "e"};
  if (from == "east") sides = kEast;
  if (from == "west") sides = kWest;
  if (from == "north") sides = kNorth;
  if (from == "south") sides = kSouth;
  // Cover exists only for the four straight directions and not from an adjacent cell: any of the
  // three step tests giving 2 blocks the shot.
  if (sides && !next_to_hero(sx, sy))
    for (int i = 0; i < 3; ++i) cover = cover || hero_step_test(sides[i]) == 2;
  const std::string text = creature_display_name(n) + (w.weapon_class == 1 ? " throws " : " shoots you by ") + w.name +
                           " from " + from + ".";
  put_message(text, false);
  play_sound_list(w.weapon_class == 1 ? "Throw" : w.sounds);
  put_message(text, true);
  int shot = roll(20);
  static const struct {
    const char* from;
    const char* word;
  } kOwnSide[4] = {{"west", "l"}, {"east", "i"}, {"south", "e"}, {"north", "p"}};
  for (const auto& s : kOwnSide)
    if (from == s.from && hero_step_test(s.word) != 1) shot = 30;
  if (cover) {
    put_message("You are behind cover, no hit.", true);
    return result;
  }
  // A thrown weapon (class 1) leaves the creature's slot whether it hits or misses; the record is
  // read again before its slot is cleared. Other weapons stay.
  auto leave_slot = [&] {
    if (w.weapon_class != 1) return;
    load_crd_record(n);
    for (int i = 0; i < 4; ++i)
      if (c.weapons[size_t(i)] == weapon) {
        c.weapons[size_t(i)] = 0;
        c.attack_types[size_t(i)] = 0;
        break;
      }
    save_crd_record(n);
  };
  if (c.missile_skill < shot) {
    leave_slot();
    play_sound_list("Swoosh Chop");
    put_message("It doesn`t hit to you.", true);
    if (w.weapon_class != 1 && w.weapon_class != 2) return result;
    static const char* const kLanding[5] = {"i", "l", "e", "p", "ko"};
    const char* landing = nullptr;
    for (const char* word : kLanding)
      if (!landing && hero_step_test(word) == 1) landing = word;
    if (!landing) return result;
    const Direction* d = find_direction(landing);
    const uint8_t lx = uint8_t(hero.x + d->dx), ly = uint8_t(hero.y + d->dy);
    for (int i = 1; i <= kPlaySlots; ++i) {
      MapStuff& m = map_stuff.slots[size_t(i)];
      const bool pile = w.weapon_class == 2 && m.kind == stuff::kArrows && m.page_col == hero.page_col &&
                        m.page_row == hero.page_row && next_to_hero(m.x, m.y);
      // Takes the first empty slot, or for arrows an arrow pile on this page next to the hero,
      // whose count grows by one. Either way the slot ends at the landing cell.
      if (m.kind != stuff::kEmpty && !pile) continue;
      if (pile) {
        ++m.value;
      } else {
        m = MapStuff{};
        m.kind = w.weapon_class == 2 ? stuff::kArrows : stuff::kWeapon;
        m.value = w.weapon_class == 2 ? 1 : weapon;
        m.page_col = hero.page_col;
        m.page_row = hero.page_row;
        m.region_x = hero.region_x;
        m.region_y = hero.region_y;
      }
      m.x = lx;
      m.y = ly;
      break;
    }
    return result;
  }
  leave_slot();
  // The hero jumps away when skill_defending reaches random_below(20) plus armour_level.
  const int dodge = random_below(20) + hero.armour_level;
  if (hero.skill_defending >= dodge) {
    play_sound_list("Swoosh");
    put_message("You jumped away ... ", false);
    return result;
  }
  put_message("YURGH! You got a hit", true);
  play_sound_list("Agh");
  int damage = roll(w.damage_die);
  game.death_cause = c.name.substr(0, 40);
  // A weapon with no damage die poisons for roll(15) turns instead of wounding.
  if (w.damage_die == 0) {
    add_hero_effect(kPoison, roll(15));
    damage = 0;
  }
  hero_take_damage(uint8_t(damage));
  return result;
}

// Takes the first weapon lying on the creature's cell and page. The descending loops leave the
// lowest empty slot of type 1, or failing that the lowest empty slot. With no empty slot the
// weapon stays where it lies; otherwise the item is marked removed and the record saved under the
// slot's value.
void creature_picks_up_weapon(int slot) {
  const MapStuff w = map_stuff.slots[size_t(slot)];
  CrdRecord& c = current_creature;
  for (int i = 1; i <= kPlaySlots; ++i) {
    MapStuff& m = map_stuff.slots[size_t(i)];
    if (m.kind != stuff::kWeapon || m.x != w.x || m.y != w.y || m.page_col != w.page_col || m.page_row != w.page_row)
      continue;
    int free = -1;
    for (int s = 3; s >= 0; --s)
      if (c.weapons[size_t(s)] == 0 && c.attack_types[size_t(s)] == 1) free = s;
    if (free < 0)
      for (int s = 3; s >= 0; --s)
        if (c.weapons[size_t(s)] == 0) free = s;
    if (free < 0) return;
    c.weapons[size_t(free)] = uint8_t(m.value);
    m.kind = stuff::kRemoved;
    put_message(c.name + " picks up " + weapon_name_of(m.value) + ".", true);
    save_crd_record(w.value);
    return;
  }
}

}  // namespace classic
