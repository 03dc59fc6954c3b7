// The special abilities of each class, chosen in the F4 window: one table of
// five handlers for each class, most of them on the same level-based roll.
#include <algorithm>
#include <array>
#include <string>

#include "classic/core/creature_records.h"
#include "classic/core/doc_topics.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_damage.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_names.h"
#include "classic/core/hero_panel.h"
#include "classic/core/hero_step.h"
#include "classic/core/inventory.h"
#include "classic/core/item_records.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_glyphs.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/random.h"
#include "classic/core/screen_boxes.h"
#include "classic/core/speaker_tunes.h"
#include "classic/core/text_screen.h"
#include "classic/core/wounding.h"
#include "classic/places/hero_goods.h"
#include "classic/places/places.h"
#include "platform/pc.h"

namespace classic {

// An ability succeeds when the draw exceeds the hero's level by at most 10. At level 5, a draw of
// 14 gives 9 and succeeds, while a draw of 16 gives 11 and fails. Higher levels therefore accept
// higher draws.
bool ability_roll_succeeds(int draw, int level) { return draw - level <= 10; }

namespace {

using namespace mapchar;

void say(const std::string& text) { put_message(text, true); }

// Every ability in this file uses this one roll: a draw of roll(30) is weighed against the hero's
// current level.
bool roll_ability() { return ability_roll_succeeds(roll(30), hero.level); }

// Each successful ability gives the same flat 10 experience, whatever it did.
void success_experience() { hero.experience += 10; }

// Returns true after telling the hero, so a caller only has to return when it sees true.
bool refuse_riding() {
  if (!hero.riding) return false;
  say("Can`t do this when riding by horse...");
  return true;
}

// The direction of an ability: false on Escape. Sets the target cell and the creature there.
struct Target {
  int x = 0, y = 0, creature = 0;
};
// The map is redrawn before the Escape check because the direction prompt was drawn over it. When
// a creature is found, its record is loaded into current_creature, so the caller can read it at
// once.
bool ask_direction(Target& t, const std::string& l1 = "Do to which direction?", const std::string& l2 = "",
                   const std::string& l3 = "") {
  const std::string word = choose_direction_word(l1, l2, l3);
  redraw_map_window();
  if (word.empty()) return false;
  step_target(word);
  t.x = step_state.target_x;
  t.y = step_state.target_y;
  t.creature = creature_at_cell(t.x, t.y);
  if (t.creature) load_crd_record(t.creature);
  return true;
}

// Does nothing when the record cannot be loaded. Otherwise it clears the active flag and writes
// the record back.
void set_inactive(int n) {
  if (!load_crd_record(n)) return;
  current_creature.active = 0;
  save_crd_record(n);
}

// A slot of 0, or an empty slot, ends the call with no roll, no message and no experience. On
// success the effect is named from the loaded item record's subtype.
void identify_item(int type, const char* title, const char* found, const char* failed) {
  const int slot = choose_item_slot(title, type);
  if (slot == 0 || hero.items[size_t(slot)] == 0) return;
  load_thd_record(hero.items[size_t(slot)]);
  if (roll_ability()) {
    say(found + effect_name(current_item.subtype) + ".");
    success_experience();
  } else {
    say(failed);
  }
}

// Warrior.
void warrior_fist(const Target& t) { bash_by_fist(t.x, t.y); }

// Refuses when there is no primary weapon, or when its weapon class is 2. With no creature in the
// direction, the blows are only played as sounds and nothing is rolled.
void warrior_double_bash(const Target& t) {
  if (hero.first_weapon == 0) {
    say("You don`t have primary weapon!");
    return;
  }
  load_wpd_record(hero.first_weapon);
  const WpdRecord w = current_weapon;
  if (w.weapon_class == 2) {
    say("Primary weapon must be short distance weapon!");
    return;
  }
  // The weapon's sound list is played twice, once for each blow.
  const std::string twice = w.sounds + " " + w.sounds;
  if (t.creature == 0) {
    play_sound_list(twice);
    say("Two nice bashes, but there is no enemy in that direction...");
    return;
  }
  const std::string name = creature_display_name(t.creature);
  const std::string text = "You bash the " + name + " twice...";
  put_message(text, false);
  play_sound_list(twice);
  // One roll decides both blows: either both land or both miss.
  const bool hit = roll_ability();
  play_sound_list(hit ? "Agh2 Agh2" : "Swoosh SwordSwoosh");
  say(text);
  if (!hit) {
    say("But you miss the both times :-(");
    return;
  }
  say("You make two dangerous wounds to " + name + "!");
  // The second blow falls only on one the first left standing.
  for (int i = 0; i < 2 && !creature_is_dead(t.creature); ++i)
    wound_creature(roll(std::max(1, int(w.damage_die))) + w.damage_bonus, t.creature);
  success_experience();
}

// Takes the weapon in the last non-empty slot of the creature's four. With weapon slots 5, 0, 9,
// 0, last becomes 3 and weapon 9 is taken. The creature is provoked whether or not the attempt
// succeeds.
void warrior_wrench(const Target& t) {
  if (t.creature == 0) {
    say("There is not any creatures...");
    return;
  }
  if (refuse_riding()) return;
  const std::string name = creature_display_name(t.creature);
  load_crd_record(t.creature);
  int last = 0;
  for (int k = 1; k <= 4; ++k)
    if (current_creature.weapons[size_t(k - 1)] != 0) last = k;
  if (last == 0) {
    say("You should sometimes check out <F3>-option.");
    say(current_creature.name + " has not any weapons.");
    return;
  }
  put_message("You rush towards " + name + " to wrench its weapon away...", false);
  play_sound_list("Chop2 Chop Swoosh");
  if (roll_ability()) {
    const int weapon = current_creature.weapons[size_t(last - 1)];
    say("You succeed! Now you have " + name + "`s " + weapon_name_of(weapon) + "!");
    load_crd_record(t.creature);
    int free = 0;
    // The hero's weapon slots are searched from 1 to 40 for the first empty one.
    for (int s = 1; s <= 40 && !free; ++s)
      if (hero.weapons[size_t(s)] == 0) free = s;
    if (free) hero.weapons[size_t(free)] = int16_t(weapon);
    else say("You can`t carry it! You throw it away...");
    // Clearing the attack type together with the weapon keeps the creature's two slot arrays in
    // step.
    current_creature.weapons[size_t(last - 1)] = 0;
    current_creature.attack_types[size_t(last - 1)] = 0;
    save_crd_record(t.creature);
    success_experience();
  } else {
    say("But you failed... The " + name + " keeps its weapons...");
  }
  provoke_creature(t.creature);
}

// Needs at least 4 hit points, and the attempt costs 1 hit point whether or not it succeeds.
void warrior_rocks(const Target& t) {
  if (hero.hit_points < 4) {
    say("You are not strong enough, you have wounds!");
    return;
  }
  if (refuse_riding()) return;
  const uint8_t c = page_cell(t.x, t.y);
  // Only cell values 220 to 223 pass this check; any other value ends the ability here at no cost.
  if (c < 220 || c > 223) {
    say("There is no rocks to remove...");
    return;
  }
  hero_take_damage(1);
  if (roll_ability()) {
    // The cell is set on the hero's current map page, the same page that page_cell read.
    set_page_cell(hero.page_col, hero.page_row, t.x, t.y, kFloor);
    redraw_map_window();
    say("UNGH! They are moving, hip! NGGGH! You succeed!");
    success_experience();
  } else {
    say("UNNGGGH! You try hard, but rocks are too heavy...");
  }
}

// A failed roll provokes the creature. A creature with more than 20 maximum hit points refuses
// without being provoked, and the hero still pays nothing.
void warrior_throw(const Target& t) {
  if (t.creature == 0) {
    say("There is no creature in that direction...");
    return;
  }
  if (refuse_riding()) return;
  if (!roll_ability()) {
    say("You failed! You didn`t get good hold.");
    provoke_creature(t.creature);
    return;
  }
  load_crd_record(t.creature);
  if (current_creature.max_hit_points > 20) {
    say("The creature is too big for ya.");
    return;
  }
  const std::string name = creature_display_name(t.creature);
  bool wall = false, stone = false;
  // The four cells next to the hero are tested, not the cells around the creature. Either kind of
  // neighbour adds one extra blow.
  for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, 1}, {0, -1}}) {
    const uint8_t c = page_cell(hero.x + dx, hero.y + dy);
    wall = wall || one_of(c, {196, 180, 191, 192, 193, 194, 195, 197});
    stone = stone || one_of(c, {220, 222, 221, 223, 219});
  }
  // Up to three blows land in turn: roll(10) against a wall, roll(20) against stone, then roll(5).
  // The sequence stops as soon as one of them kills the creature.
  if (wall) {
    say("You hit the creature to the wall! CHUP!!!");
    play_sound_list("Chop Swoosh Chop2");
    wound_creature(roll(10), t.creature);
    if (creature_is_dead(t.creature)) return;
  }
  if (stone) {
    say("You hit the creature to the hard stone! BOJ-DOING!!!");
    play_sound_list("Chop Chop Chop");
    wound_creature(roll(20), t.creature);
    if (creature_is_dead(t.creature)) return;
  }
  say("You throw the " + name + " around... SWEE... SWAAUUH! FIUU! BOINK!");
  wound_creature(roll(5), t.creature);
}

// Priest.
void priest_potion(const Target&) {
  identify_item(2, "Identify which potion? ", "You think this is of ", "You failed to identify this potion.");
}

// The direction comes from the bluff's own prompt, because special_abilities asks for a direction
// only for warriors. A bluffed creature is made inactive.
void priest_bluff(const Target&) {
  if (refuse_riding()) return;
  Target t;
  if (!ask_direction(t)) return;
  if (t.creature == 0) {
    say("Come off it,man! There is no creatures...");
    return;
  }
  const std::string name = creature_display_name(t.creature);
  if (roll_ability()) {
    say("You move,jump,run around the " + name + ", it confuses...");
    set_inactive(t.creature);
    success_experience();
  } else {
    say("You move quickly around the " + name + ", but it doesn`t become bluffed!");
  }
}

// Hunger bottoms out at 0: hunger 60 less 100 gives 0.
void less_hunger(int n) { hero.hunger = uint16_t(std::max(0, hero.hunger - n)); }

// Indoors, both the open-air message and the nothing-found message are shown, because the else
// branch covers indoors too.
void priest_food(const Target&) {
  if (refuse_riding()) return;
  if (!game.outdoors) say("You should be in the open air, dummy priest.");
  if (game.outdoors && roll_ability()) {
    less_hunger(100);
    say("Yeah... you found something plants etc. to eat...");
    success_experience();
  } else {
    say("You don`t find anything eatable...");
  }
}

// Mage.
void mage_staff(const Target&) {
  identify_item(8, "Identify which staff? ", "You think this is staff of ", "You failed to identify this staff.");
}
void mage_wand(const Target&) {
  identify_item(3, "Identify which wand? ", "You think this is wand of ", "You failed to identify this wand.");
}

// The roll is made first, but a creature with a personal name never flees, whatever the roll.
void mage_scare(const Target&) {
  Target t;
  if (!ask_direction(t)) return;
  if (t.creature == 0) {
    say("There is no creatures...");
    return;
  }
  const std::string name = creature_display_name(t.creature);
  load_crd_record(t.creature);
  // The creature record loaded just above supplies personal_name.
  if (roll_ability() && current_creature.personal_name.empty()) {
    say("You say: \"I`m the Mage of the mages\", " + name + " scares...");
    set_creature_mode(kAttitudeFleeing, t.creature);
    success_experience();
  } else {
    say("You say: \"I am the greatest mage in the world\", " + name + " doesn`t react.");
  }
}

// Costs no direction and has no place rule. On success it lowers hunger by 150.
void mage_food(const Target&) {
  put_message("Concentrating ... Wait a moment!", false);
  speaker_beep(32000, 3000);
  play_sound_list("EfectTwo");
  say("");
  if (roll_ability()) {
    say("You use your mental power to fill your stomach. BURP!");
    less_hunger(150);
    say("You feel less hungry...");
    success_experience();
  } else {
    say("Your concentration was not succefull.");
  }
}

// Rogue.
void rogue_creep(const Target&) {
  Target t;
  if (!ask_direction(t, "Creep away from which", "creature?")) return;
  if (t.creature == 0) {
    say("Creep away from your Mama... there is no creatures.");
    return;
  }
  const std::string name = creature_display_name(t.creature);
  play_sound_list("Music3");
  if (roll_ability()) {
    load_crd_record(t.creature);
    current_creature.active = 0;
    if (current_creature.attitude < 3) current_creature.attitude = 2;
    save_crd_record(t.creature);
    say(name + " looks like it doesn`t know where you are. You succeed.");
    success_experience();
  } else {
    say("You failed. You make little noises. " + name + " hears you...");
  }
}

// Gold is taken first. Only a creature with no gold gives up an item, and then only its first
// non-empty item. A failed roll provokes the creature on a draw of 0 from random_below(2), so half
// the time.
void rogue_steal(const Target&) {
  Target t;
  if (!ask_direction(t)) return;
  if (t.creature == 0) {
    say("There is no creatures...");
    return;
  }
  load_crd_record(t.creature);
  const std::string record_name = current_creature.name;
  if (!roll_ability()) {
    say(record_name + " notes you idea... You failed to steal...");
    if (random_below(2) == 0) provoke_creature(t.creature);
    return;
  }
  load_crd_record(t.creature);
  if (current_creature.gold > 0) {
    const int amount = current_creature.gold;
    say("You got " + std::to_string(amount) + " gold pieces.. har har...");
    give_hero_gold(amount);
    current_creature.gold = 0;
    save_crd_record(t.creature);
    success_experience();
    return;
  }
  // The item slot is cleared through the reference before anything else runs, so the record saved
  // below no longer holds the item.
  for (uint16_t& item : current_creature.items) {
    if (item == 0) continue;
    const int n = item;
    item = 0;
    // The record is kept and put back before saving, so whatever say or item_name_of does to
    // current_creature, the cleared slot is what gets saved.
    const CrdRecord keep = current_creature;
    say("You got " + item_name_of(n) + "!");
    int free = 0;
    for (int s = 1; s <= 40 && !free; ++s)
      if (hero.items[size_t(s)] == 0) free = s;
    if (free) hero.items[size_t(free)] = int16_t(n);
    else say("But you can`t carry it, you throw it away...");
    current_creature = keep;
    save_crd_record(t.creature);
    success_experience();
    return;
  }
  say(record_name + " doesn`t have any items...");
}

void rogue_traps(const Target&) { disarm_trap_cmd(); }
void rogue_unlock(const Target&) { unlock_cmd(); }
void flee(const Target&) { run_away(); }
void scroll(const Target&) { identify_scroll(); }

// Cleric.
void cleric_turn(const Target&) {
  Target t;
  if (!ask_direction(t)) return;
  if (t.creature == 0) {
    say("There is no creatures...");
    return;
  }
  load_crd_record(t.creature);
  const std::string record_name = current_creature.name;
  if (!current_creature.undead) {
    say(record_name + " is not undead.");
    return;
  }
  put_message("You start your ritual ... ", false);
  play_sound_list("Music7");
  put_message("You start your ritual ... ", false);
  if (roll_ability()) {
    play_sound_list("Agh Agh2 BadHit Agh2");
    say("You shout: \"GO AWAY, BEING OF DARKNESS!!\"." + record_name + " screams and runs away. You succeed!");
    set_creature_mode(kAttitudeFleeing, t.creature);
    success_experience();
  } else {
    say("You shout: \"GO AWAY, BEING OF DARKNESS!\"." + record_name + " doesn`t care... You failed!");
  }
}

void cleric_weapon(const Target&) {
  const int slot = choose_weapon_slot("Identify which weapon?");
  if (slot == 0 || hero.weapons[size_t(slot)] == 0) return;
  const int n = hero.weapons[size_t(slot)];
  load_wpd_record(n);
  if (roll_ability()) {
    describe_weapon(n);
    success_experience();
  } else {
    say("This time you failed to identify it.");
  }
}

// All three conditions must hold: 8 hit points or fewer, a successful roll and no personal name. A
// creature with 9 hit points is never rolled for, because the roll comes after the size test.
void cleric_scare(const Target&) {
  Target t;
  if (!ask_direction(t)) return;
  if (t.creature == 0) {
    say("Come off it! There is no creatures...");
    return;
  }
  const std::string name = creature_display_name(t.creature);
  load_crd_record(t.creature);
  const bool small = current_creature.hit_points <= 8;
  const bool nameless = current_creature.personal_name.empty();
  say("You say: \"GO AWAY! DARKNESS ON YOU! AM-UM TA-HUN\"");
  if (small && roll_ability() && nameless) {
    say(name + " runs away...");
    set_creature_mode(kAttitudeFleeing, t.creature);
    success_experience();
  } else {
    say(name + " doesn`t react.");
    say("Looks like it doesn`t care what you are saying.");
  }
}

void cleric_fist(const Target&) {
  Target t;
  if (!ask_direction(t)) return;
  bash_by_fist(t.x, t.y);
}

// Hunter.
bool on_trees() { return page_cell(hero.x, hero.y) == kTrees; }

// Works only while the hero stands on a trees cell. On success it heals roll(8) hit points, capped
// at the hero's maximum.
void hunter_herbs(const Target&) {
  if (!on_trees()) {
    say("You should be in the forest.");
    return;
  }
  if (roll_ability()) {
    say("Yeah! You found some healing herbs...");
    hero.hit_points = uint8_t(std::min<int>(hero.max_hit_points, hero.hit_points + roll(8)));
    draw_hero_panel();
    success_experience();
  } else {
    say("You failed! You did not found any healing herbs.");
  }
}

// The arrow count stops at 255.
void hunter_arrow(const Target&) {
  if (!on_trees()) {
    say("Go to forest, dummy hunter!");
    say("You don`t find good branch. You failed!");
    return;
  }
  if (roll_ability()) {
    say("Yeah! You managed to make an arrow!");
    if (hero.arrows < 255) ++hero.arrows;
    success_experience();
  } else {
    say("You don`t find good branch. You failed!");
  }
}

// Both a failed roll and a creature with more than 16 hit points provoke it. Otherwise the
// creature takes a flat 30 damage.
void hunter_kill(const Target&) {
  Target t;
  if (!ask_direction(t)) return;
  if (t.creature == 0) {
    say("There is no creatures...");
    return;
  }
  if (!roll_ability()) {
    say("Your attack fails...");
    provoke_creature(t.creature);
    return;
  }
  load_crd_record(t.creature);
  const std::string record_name = current_creature.name;
  if (current_creature.hit_points > 16) {
    say("Your attack is succesfull but " + record_name + " is too strong!");
    provoke_creature(t.creature);
    return;
  }
  const std::string name = creature_display_name(t.creature);
  say("You attack with animalize power. You bite and bash the " + name + "!");
  wound_creature(30, t.creature);
  say("Your clothes are in blood, raw meat tastes on your tongue...");
  say("But you really killed the " + record_name + "!");
  success_experience();
}

// Also requires a trees cell. On success it lowers hunger by 200 and redraws the panel.
void hunter_food(const Target&) {
  if (!on_trees()) {
    say("You should be in the forest.");
    return;
  }
  if (roll_ability()) {
    say("Yeah! You found some plants etc. NJAM!");
    less_hunger(200);
    draw_hero_panel();
    success_experience();
  } else {
    say("You failed! You did not found anything eatable.");
  }
}

// A line's first character is the key that picks the ability. Pressing '1' to '5' selects entry
// key - '1'.
struct Ability {
  const char* line;
  void (*run)(const Target&);
};
// The help line starts with '?', the key that opens the class's help topic.
struct ClassAbilities {
  std::array<Ability, 5> abilities;
  const char* help_line;
};

// The table is indexed by hero_class - 1, in the order warrior, priest, mage, rogue, cleric,
// hunter. Some handlers are shared between classes, such as flee, scroll and rogue_traps.
const std::array<ClassAbilities, 6> kAbilities = {{
    {{{{"1Bash by fists", warrior_fist},
       {"2Double Bash by Prim.Weapon", warrior_double_bash},
       {"3Wrench weapon away from creature", warrior_wrench},
       {"4Remove little rocks (\xDC,\xDD,\xDE,\xDF)", warrior_rocks},
       {"5Throw the creature around", warrior_throw}}},
     "?Help about warrior abilities"},
    {{{{"1Run quickly away", flee},
       {"2Identify Scroll", scroll},
       {"3Identify Potion", priest_potion},
       {"4Bluff the creature", priest_bluff},
       {"5Eat something natural food", priest_food}}},
     "?Help about priest abilities"},
    {{{{"1Run quickly away", flee},
       {"2Identify Staff", mage_staff},
       {"3Identify Wand", mage_wand},
       {"4Scare the creature", mage_scare},
       {"5Move mental energy to food", mage_food}}},
     "?Help about mage abilities"},
    {{{{"1Run quickly away", flee},
       {"2Move without sound", rogue_creep},
       {"3Steal creatures stuffs", rogue_steal},
       {"4Remove traps", rogue_traps},
       {"5Open locked doors", rogue_unlock}}},
     "?Help about rogue abilities"},
    {{{{"1Turn Undead", cleric_turn},
       {"2Identify weapons", cleric_weapon},
       {"3Scare the creature", cleric_scare},
       {"4Bash by fists", cleric_fist},
       {"5Identify scroll", scroll}}},
     "?Help about cleric abilities"},
    {{{{"1Remove traps", rogue_traps},
       {"2Medicate yourself with herbs", hunter_herbs},
       {"3Make an arrow", hunter_arrow},
       {"4Kill creature by hands", hunter_kill},
       {"5Eat something natural", hunter_food}}},
     "?Help about hunter abilities"},
}};

}  // namespace

// Also serves warrior_fist and cleric_fist. A hit deals a flat 2 damage. Valour rises by 2 only
// while it is below 250, so it tops out at 251.
void bash_by_fist(int x, int y) {
  const int n = creature_at_cell(x, y);
  if (n == 0) {
    play_sound_list("Chop2");
    put_message("WWOP! You strike the empty air...", false);
    return;
  }
  const std::string name = creature_display_name(n);
  play_sound_list("Chop");
  const bool hit = roll_ability();
  say("You try to bash " + name + " by fist " + (hit ? "and you hit! CHOP! Nice bash!" : "but you miss it!"));
  if (!hit) return;
  wound_creature(2, n);
  success_experience();
  if (hero.virtues[kValour] < 250) hero.virtues[kValour] = uint8_t(hero.virtues[kValour] + 2);
}

void run_away() {
  // The roll happens before the riding check, and a refusal while riding ignores its result.
  const bool ok = roll_ability();
  if (refuse_riding()) return;
  if (!ok) {
    say("You failed! Your start was not good enough.");
    return;
  }
  // Each of the eight direction words is resolved to an offset from the hero. Every creature next
  // to the hero is made inactive, not only the one the hero flees from.
  for (const char* w : {"p", "e", "i", "l", "ko", "ka", "lo", "lu"}) {
    const Direction* d = find_direction(w);
    const int n = creature_at_cell(hero.x + d->dx, hero.y + d->dy);
    if (n) set_inactive(n);
  }
  success_experience();
  say("Yes - you succed. Run for your life!");
}

void identify_scroll() {
  identify_item(6, "Identify which scroll? ", "You think this is scroll of ", "You failed to identify this scroll.");
}

// Outdoors the ability is refused before any prompt. A door cell needing a key is never opened
// here, and only a locked door is rolled for.
void unlock_cmd() {
  if (game.outdoors) {
    say("There is no any reason to use this option in the open air...");
    return;
  }
  const std::string word = choose_direction_word("In which direction", "is the locked door you want", "to open?");
  // Escape, the word "M" and unknown words all end the command silently, without redrawing the
  // map.
  if (word.empty() || word == "M" || !find_direction(word)) return;
  redraw_map_window();
  const uint8_t c = page_cell_dir(word);
  if (c == kKeyholeDoor) {
    say("Not even the experienced rogue can open this door. You need a key.");
  } else if (c == kDoor) {
    say("It`s not locked.");
  } else if (c == kOpenDoor) {
    say("Is`s already open.");
  } else if (c == kLockedDoor) {
    if (roll_ability()) {
      set_page_cell(hero.page_col, hero.page_row, step_state.target_x, step_state.target_y, kOpenDoor);
      redraw_map_window();
      success_experience();
      say("Opened.");
    } else {
      say("You failed! Door is still locked.");
    }
  } else {
    say("I see no door there.");
  }
}

// A trap counts only if it is on the hero's current page and on the chosen cell. When no such trap
// exists, nothing is rolled.
void disarm_trap_cmd() {
  const std::string word = choose_direction_word("In which direction", "is the trap you want to", "remove?");
  if (word.empty() || !find_direction(word)) return;
  redraw_map_window();
  step_target(word);
  const int x = step_state.target_x, y = step_state.target_y;
  auto trap_here = [&](const MapStuff& m) {
    return m.kind == stuff::kTrap && m.page_col == hero.page_col && m.page_row == hero.page_row && m.x == x && m.y == y;
  };
  bool any = false;
  for (int i = 1; i <= kMapStuffSlots; ++i) any = any || trap_here(map_stuff.slots[size_t(i)]);
  if (!any) {
    say("There is no trap.");
    return;
  }
  if (!roll_ability()) {
    say("You failed! Trap works still...");
    return;
  }
  // This pass stops at the first empty slot, so later slots are not visited. Marking a trap as
  // removed, rather than empty, leaves that run of slots unbroken.
  for (int i = 1; i <= kMapStuffSlots; ++i) {
    MapStuff& m = map_stuff.slots[size_t(i)];
    if (m.kind == stuff::kEmpty) break;
    if (trap_here(m)) m.kind = stuff::kRemoved;
  }
  redraw_map_window();
  success_experience();
  // The cell takes the floor the hero stands on; anything else there (a stair) becomes plain floor.
  uint8_t own = raw_page_cell(hero.x, hero.y);
  if (own != kFloor && own != kLitFloor) own = kFloor;
  set_page_cell(hero.page_col, hero.page_row, x, y, own);
  // The remembered row is 0-based while x is 1-based; the bounds check skips an x outside the row.
  std::string& row = level_view.remembered[size_t(y)];
  if (x >= 1 && x <= int(row.size())) row[size_t(x - 1)] = char(own);
  say("Fiuuuh! Removed. Feel like a bombdischarger...");
}

// Time passes only once an ability is chosen, so Escape and an unknown class cost nothing. Only
// warriors are asked for a direction here; every other handler gets an empty Target and asks its
// own prompt if it needs one.
void special_abilities() {
  game.time_passes = false;
  if (hero.hero_class < heroclass::kFirst || hero.hero_class > heroclass::kLast) return;
  const ClassAbilities& table = kAbilities[size_t(hero.hero_class - 1)];
  using namespace pc::crt;
  open_wide_window("SPECIAL ABILITIES:");
  textbackground(kBlack);
  for (int i = 0; i < 5; ++i) {
    gotoxy(3, 3 + i);
    write_menu_line(table.abilities[size_t(i)].line);
  }
  gotoxy(3, 9);
  write_menu_line(table.help_line);
  gotoxy(3, 11);
  textcolor(kWhite);
  write("Command ( <ESC> to exit ): ");
  int key = 0;
  for (;;) {
    key = read_plain_key();
    // A key code of 0 is read again rather than treated as a choice.
    if (key == 0) continue;
    if (key == '?') {
      // The help opens over the window, which stays there under it.
      show_doc_topic(doc_topic::kClassAbilities[size_t(hero.hero_class - 1)]);
      continue;
    }
    if (key == 27 || (key >= '1' && key <= '5')) break;
  }
  restore_screen_box();
  // A riding rogue is refused even after pressing Escape. A riding hunter is refused only after
  // choosing an ability, because the Escape check comes first.
  if (hero.hero_class == heroclass::kRogue && hero.riding) {
    say("Can`t do this when riding by horse...");
    return;
  }
  if (key == 27) return;
  if (hero.hero_class == heroclass::kHunter && hero.riding) {
    say("Can`t do this when riding by horse...");
    return;
  }
  game.time_passes = true;
  Target t;
  if (hero.hero_class == heroclass::kWarrior && !ask_direction(t)) return;
  // Pressing '3' runs the third entry of the class's table, index 2.
  table.abilities[size_t(key - '1')].run(t);
}

}  // namespace classic
