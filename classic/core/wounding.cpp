/*
 * Applies the hero's blows to creatures. The attack style shapes the damage, then the victim and
 * the creatures around it react, and the victim either loses hit points or dies and leaves its
 * goods on the map. Creature data lives in records loaded into the shared current_creature and
 * written back with save_crd_record, so each helper reloads the record before editing it and saves
 * it afterwards. A creature's place on the map is a map_stuff slot, and that slot turning into a
 * corpse or removed entry is what later counts as dead. wound_creature drives the whole sequence;
 * provoke_creature is exported and is also reached through the alarm.
 */
#include "classic/core/wounding.h"

#include <string>

#include "classic/core/creature_movement.h"
#include "classic/core/creature_records.h"
#include "classic/core/game_state.h"
#include "classic/core/item_records.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/random.h"
#include "classic/core/speaker_tunes.h"
#include "classic/core/text_screen.h"
#include "platform/pc.h"

namespace classic {
namespace {

// Values run from 1 and are compared against game.attack_style, so kThrust is 2, kSlash 3, kAim 4
// and kOverhead 5.
enum Style { kNormal = 1, kThrust, kSlash, kAim, kOverhead };

bool holds(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Overhead doubles the blow plus 2, so 4 becomes 10. Thrust replaces a blow under 6 with 1 +
// random_below(3), and otherwise adds 2 and subtracts random_below(4). Slash first reshapes the
// blow the same way with a cut-off of 5, then adds three times random_below of that reshaped
// value, plus 3.
int styled_damage(int damage) {
  switch (game.attack_style) {
    case kOverhead: return 2 * damage + 2;
    case kSlash:
      damage = damage < 5 ? 1 + random_below(3) : damage + 1 - random_below(4);
      return damage + 3 * random_below(damage) + 3;
    case kThrust: return damage < 6 ? 1 + random_below(3) : damage + 2 - random_below(4);
    default: return damage;
  }
}

// Sleeping, praying, sitting and unaware creatures are disturbed by the blow.
void disturb(int creature) {
  // A record that fails to load leaves the creature untouched and unsaved.
  if (!load_crd_record(creature)) return;
  CrdRecord& c = current_creature;
  switch (c.role) {
    case kRoleAsleep:
      put_message("You wake the " + c.name + " up by very cruel way.", true);
      c.role = kRoleNone;
      break;
    case kRoleSitting:
      put_message(c.name + " jumps up and fumbles its weapons. ", true);
      c.role = kRoleNone;
      break;
    case kRoleStandsStill:
    case kRoleGuard: c.role = kRoleNone; break;
    // A chained creature keeps its role; the hero only loses 10 valour, and only while his valour
    // is above 10.
    case kRoleChained:
      put_message(c.name + " tries to move but it is tied.", true);
      if (hero.virtues[kValour] > 10) hero.virtues[kValour] = uint8_t(hero.virtues[kValour] - 10);
      break;
    case kRolePraying:
      put_message(c.name + " was praying. It ends its devotion moment. You feel anger of Gods.", true);
      c.role = kRoleNone;
      // Spirituality drops by 20, and any value under 21 lands on 1, so it never wraps below zero.
      hero.virtues[kSpirituality] =
          hero.virtues[kSpirituality] < 21 ? 1 : uint8_t(hero.virtues[kSpirituality] - 20);
      break;
    default: break;
  }
  // Every struck creature has its vanish countdown reset, whatever its role.
  c.vanish_countdown = 0;
  // Barkeeper and the unaware roles reach the switch's default case, so they are handled here
  // after it.
  if (c.role == kRoleBarkeeper) {
    put_message(c.name + " possibly thinks you're sadist!", true);
    c.role = kRoleNone;
  }
  if (c.role >= kRoleUnaware1 && c.role <= kRoleUnaware3) {
    put_message(c.name + " turns and fumbles its weapons.", true);
    c.role = kRoleNone;
  }
  save_crd_record(creature);
}

void raise_alarm(int damage) {
  // With no shopkeeper, barkeeper or banker present a blow raises no alarm at all.
  if (!game.shopkeeper_present && !game.barkeeper_present && !game.banker_present) return;
  if (game.barkeeper_present) {
    hero.crime_kind = 2;
    hero.law_counter = uint16_t(hero.law_counter + 3);
  }
  // The checks overwrite crime_kind in turn, so with several keepers present the banker's 1 wins
  // over the shopkeeper's 3 and the barkeeper's 2. The law counter adds up: all three together add
  // 18.
  if (game.shopkeeper_present) {
    hero.crime_kind = 3;
    hero.law_counter = uint16_t(hero.law_counter + 5);
  }
  if (game.banker_present) {
    hero.crime_kind = 1;
    hero.law_counter = uint16_t(hero.law_counter + 10);
    put_message("You hear clatter of heavy weapons - guards are coming!", true);
  }
  for (int i = 1; i <= kPlaySlots; ++i) {
    const MapStuff m = map_stuff.slots[size_t(i)];
    // The play slots are packed from slot 1, so the first empty slot ends the scan.
    if (m.kind == stuff::kEmpty) break;
    // When a banker is present every creature on the page responds; otherwise only creatures whose
    // cell is in view respond.
    if (m.kind != stuff::kCreature || !(game.banker_present || page_cell_in_view(m.x, m.y))) continue;
    if (!load_crd_record(m.value)) continue;
    CrdRecord& c = current_creature;
    if (c.role < kRoleKept && c.role != kRoleShopkeeper && c.role != kRoleAlchemist && c.role != kRoleMagician) {
      c.role = kRoleNone;
      save_crd_record(m.value);
    }
    // Only creatures whose hit points exceed the blow are provoked, and the victim itself can be
    // among them.
    if (damage < c.hit_points) provoke_creature(m.value);
  }
}

// The victim's slot: the first creature record of that number, else a led one.
int victim_slot(int creature) {
  // A plain creature slot is searched for across the whole table before any led one. 0 means the
  // victim has no slot.
  for (uint8_t kind : {stuff::kCreature, stuff::kLedCreature})
    for (int i = 1; i <= kMapStuffSlots; ++i) {
      const MapStuff& m = map_stuff.slots[size_t(i)];
      if (m.kind == kind && m.value == creature) return i;
    }
  return 0;
}

// Each drop takes the next empty slot of the table.
void drop(uint8_t kind, int value, int x, int y) {
  // When no slot is empty the drop is silently lost.
  for (int i = 1; i <= kMapStuffSlots; ++i) {
    MapStuff& m = map_stuff.slots[size_t(i)];
    if (m.kind != stuff::kEmpty) continue;
    m = MapStuff{};
    m.kind = kind;
    m.page_col = hero.page_col;
    m.page_row = hero.page_row;
    m.region_x = hero.region_x;
    m.region_y = hero.region_y;
    m.x = uint8_t(x);
    m.y = uint8_t(y);
    m.value = value;
    return;
  }
}

void dies(int creature, int slot) {
  CrdRecord& c = current_creature;
  // A creature with 20 maximum hit points gives 200 experience.
  hero.experience += 10 * c.max_hit_points;
  const std::string upper = ascii_upper(c.name);
  // This match is case-sensitive on the name, while the drawing test below uses the upper-cased
  // name; both skip the first letter so that either case of it matches.
  const bool no_corpse = holds(c.name, "ombie") || holds(c.name, "keleton") || c.glyph == "&";
  int x = hero.x, y = hero.y;
  if (slot) {
    map_stuff.work = map_stuff.slots[size_t(slot)];
    x = map_stuff.work.x;
    y = map_stuff.work.y;
    // The map's row y is drawn on screen row y + 1.
    pc::crt::gotoxy(screen_column_of(x), y + 1);
    const bool plain = holds(upper, "SKELETON") || holds(upper, "OMBIE") || game.outdoors || c.glyph == "&";
    map_window.force_visible = true;
    // Undead, '&' creatures and outdoor deaths show the page cell beneath them; all others leave a
    // '%' mark.
    write_glyphs(plain ? std::string(1, char(page_cell(x, y))) : "%");
    // One that fell on the hero's own cell lies under him: he stays drawn there.
    if (x == hero.x && y == hero.y) draw_hero_glyph();
  }
  play_sound_list("BadHit");
  if (c.role == kRoleShopkeeper || c.role == kRoleAlchemist || c.role == kRoleMagician) {
    game.shopkeeper_present = false;
    uint8_t& honesty = hero.virtues[kHonesty];
    uint8_t& honour = hero.virtues[kHonour];
    honesty = honesty > 19 ? uint8_t(honesty - 20) : 1;
    // Honour is tested against the already lowered honesty, so an honesty of 25 (now 5) sets
    // honour to 1.
    honour = honesty > 9 && honour > 20 ? uint8_t(honour - 20) : 1;  // an honesty of 9 or less takes the honour with it
    put_message("Shopkeeper growls: \"Braaaaa... I... hope... you will... g.agh...\"", true);
  }
  const std::string name = creature_display_name(creature);
  switch (game.attack_style) {
    case kThrust: put_message(name + " collapses, you pull your weapon out...", true); break;
    case kSlash: put_message("Those slashes were too much for " + name + ". It falls and dies.", true); break;
    case kAim: put_message("Exact hit kills " + name + " immediately ... ", true); break;
    case kOverhead: put_message("Your bash drops " + name + " down. It dies immediately...", true); break;
    default: put_message(name + " dies...", true); break;
  }
  // Marking the slot as a corpse or removed is what makes creature_is_dead true from now on.
  if (slot) map_stuff.slots[size_t(slot)].kind = no_corpse ? stuff::kRemoved : stuff::kCorpse;
  // Goods fall at the death cell, or at the hero's cell when the victim had no slot. The kinds are
  // 1 for weapons, 2 for armour, 9 for gold and 3 for items.
  for (uint8_t w : c.weapons)
    if (w) drop(1, w, x, y);
  for (uint8_t a : c.armours)
    if (a) drop(2, a, x, y);
  if (c.gold) drop(9, c.gold, x, y);
  for (uint16_t item : c.items)
    if (item) drop(3, item, x, y);
  game.pending_key = 0;
  game.key_is_extended = false;
  put_message("", false);
  if (c.evil_soul == 1) {
    uint8_t& justice = hero.virtues[kJustice];
    // Justice rises by 10 and stops at 255; values above 239 go straight to 255.
    justice = justice > 239 ? 255 : uint8_t(justice + 10);
    put_message("You hear frightening,gruesome laughning echoing in the room!", true);
    put_message(c.name + " screams as maniac.", true);
    put_message("Some winged and horned creatures appear and catch the soul coming from " + c.name + "`s body...", true);
    put_message("...and everything is silent again.", true);
  }
}

// An aimed blow cuts off the first limb it can.
void cut_limb(int creature) {
  CrdRecord& c = current_creature;
  const std::string name = c.name;
  // Only the first attack slot with a cuttable type loses it. A type-1 slot without a weapon and
  // any unlisted type are passed over.
  for (int i = 0; i < 4; ++i) {
    uint8_t& type = c.attack_types[size_t(i)];
    switch (type) {
      case 1:
        if (c.weapons[size_t(i)] == 0) continue;
        put_message("Your bash cuts an arm away from " + name + "!", true);
        // The severed arm's weapon lands on the hero's own cell, not the creature's.
        add_map_stuff(stuff::kWeapon, hero.page_col, hero.page_row, hero.x, hero.y, c.weapons[size_t(i)]);
        put_message("It screams and looks its blood-gushing shoulder...", true);
        put_message(weapon_name_of(c.weapons[size_t(i)]) + " drops down with that arm.", true);
        c.weapons[size_t(i)] = 0;
        break;
      case 3:
        put_message("Your bash cuts an limb away from " + name + "!", true);
        put_message("Its limb drops down and gushes blood...", true);
        break;
      case 10:
        put_message("Your bash cuts an arm away from " + name + "!", true);
        put_message("It drops down as " + name + " screams in pain...", true);
        break;
      case 8: put_message("You strike a horn away from " + name + "!", true); break;
      case 12:
        put_message("CHOP! You cut one leg away from " + name + "!", true);
        c.speed = 2;
        put_message("It, of course, makes " + name + " much more slower!", true);
        break;
      case 14: put_message("Swoosh! Your bash cuts a sting away from " + name + "!", true); break;
      case 16:
        put_message("You snip a claw away away from " + name + "!", true);
        put_message("It won`t snip with it anymore...", true);
        break;
      default: continue;
    }
    // Zeroing the attack type keeps the same limb from being cut twice. Each cut gives the hero 10
    // experience.
    type = 0;
    hero.experience += 10;
    save_crd_record(creature);
    return;
  }
}

}  // namespace

bool creature_is_dead(int creature) {
  bool gone = false;
  // Any live creature or led slot with this number means the creature is alive, even if a corpse
  // slot also carries the number. With no matching slot at all the answer is false.
  for (int i = 1; i <= kMapStuffSlots; ++i) {
    const MapStuff& m = map_stuff.slots[size_t(i)];
    if (m.value != creature) continue;
    if (m.kind == stuff::kCreature || m.kind == stuff::kLedCreature) return false;
    if (m.kind == stuff::kCorpse || m.kind == stuff::kRemoved) gone = true;
  }
  return gone;
}

void wound_creature(int damage, int creature) {
  if (creature_is_dead(creature)) return;
  // When random_below(5) gives 0, honour rises by one, and never past 255.
  if (random_below(5) == 0 && hero.virtues[kHonour] != 255) ++hero.virtues[kHonour];
  damage = styled_damage(damage);
  disturb(creature);
  // The alarm sees the styled damage, so its hit-point comparison uses the same number that will
  // be dealt.
  raise_alarm(damage);
  const int slot = victim_slot(creature);
  // The banker flag is cleared once the alarm is raised, so later blows do not call the guards
  // again.
  game.banker_present = false;
  // disturb and raise_alarm may have loaded other records into current_creature, so the victim is
  // loaded again here.
  if (!load_crd_record(creature)) return;
  CrdRecord& c = current_creature;
  // An overkill blow becomes hit points + 2: against 5 hit points, a blow of 9 becomes 7, which
  // still kills.
  if (c.hit_points < damage) damage = c.hit_points + 2;
  if (holds(c.name, "ombie") && !game.zombie_salted && damage >= c.hit_points) {
    // Unless random_below(4) gives 0, an unsalted zombie drops to 2 hit points and takes 1. That
    // is less than 2, so it survives this blow.
    if (random_below(4) != 0) {
      c.hit_points = 2;
      save_crd_record(creature);
      put_message("Hit like that would kill normal man immediately but this is a Zombie.", true);
      put_message(c.name + " falls down and raises up again.", true);
      put_message("There is parts missing from its rotten body but it just fights on.", true);
      damage = 1;
    } else {
      put_message("Finally you managed bash " + c.name + " to pieces little enough.", true);
      put_message("It falls without a sound and starts to rot. ", true);
    }
  }
  // Salt works for one blow only; it is cleared whether or not a zombie was hit.
  game.zombie_salted = false;
  if (damage >= c.hit_points) return dies(creature, slot);
  if (game.attack_style == kAim) {
    // An aimed blow of 3 becomes 8 to 10 (8 plus random_below(3)); only a result above 8 cuts a
    // limb. Any blow of 4 or more always cuts.
    damage = damage + random_below(damage) + 5;
    if (damage > 8) cut_limb(creature);
  }
  // Damage beyond the remaining hit points leaves the creature at 2, so the aim bonus never kills.
  c.hit_points = uint8_t(c.hit_points < damage ? 2 : c.hit_points - damage);
  save_crd_record(creature);
  provoke_creature(creature);
}

void provoke_creature(int creature) {
  if (creature_is_dead(creature) || !load_crd_record(creature)) return;
  CrdRecord& c = current_creature;
  if (c.hit_points == 0) return;
  c.vanish_countdown = 0;
  save_crd_record(creature);
  const MapStuff& w = map_stuff.work;
  // Messages are suppressed when the work slot holds this creature and its cell is out of view.
  const bool quiet = w.kind == stuff::kCreature && w.value == creature && !page_cell_in_view(w.x, w.y);
  auto say = [&](const std::string& text) {
    if (!quiet) put_message(text, true);
  };
  // A sleeping creature does not react, but its vanish countdown has already been reset.
  if (c.role == kRoleAsleep) return;
  if (c.role == kRoleSitting) {
    c.role = kRoleNone;
    save_crd_record(creature);
  }
  // A creature that is already fleeing or hostile keeps its mode and leaves the pending key alone.
  if (c.attitude == kAttitudeFleeing || c.attitude == kAttitudeHostile) return;
  game.pending_key = 0;
  game.key_is_extended = false;
  const std::string name = creature_display_name(creature);
  if (c.fierceness == 1 || c.fierceness == 2) {
    if (!c.personal_name.empty()) say(name + ": \"WHAT THE DAMNATION! I GUESS I HAVE TO KILL YOU!\"");
    say(name + " attacks self-confidently.");
    set_creature_mode(kAttitudeHostile, creature);
    return;
  }
  const uint8_t a = c.attitude;
  if (a >= 5 && a <= 9) {
    // An attitude of 5 to 9 is re-rolled to 1 to 13, and the result is read back from
    // current_creature. Below 7 the creature turns hostile; at 7 or 8 it answers according to its
    // name and speech; from 9 up it flees.
    set_creature_mode(uint8_t(1 + random_below(13)), creature);
    const uint8_t now = current_creature.attitude;
    if (now < 7) {
      say(name + " gets angry and prepares to combat.");
      set_creature_mode(kAttitudeHostile, creature);
    } else if (now <= 8) {
      if (!c.personal_name.empty()) {
        say(name + " says: \"HEY! What you are trying?\"");
        set_creature_mode(4, creature);
      } else if (!c.speech.empty()) {
        say(name + " says: \"" + c.speech + "\"");
        set_creature_mode(6, creature);
      } else {
        // A creature with neither a name nor a speech keeps the attitude it rolled.
        say(name + " moves nervously...");
      }
    } else {
      say(name + " turns around and starts to run away.");
      set_creature_mode(kAttitudeFleeing, creature);
    }
  } else if (a >= 10 && a <= 12) {
    say(name + " looks you afraid and starts to run away!");
    set_creature_mode(kAttitudeFleeing, creature);
  } else if (a == 0 || a == 2 || a == 3 || a == 4) {
    say(name + " roars and attacks!");
    set_creature_mode(kAttitudeHostile, creature);
  }
}

}  // namespace classic
