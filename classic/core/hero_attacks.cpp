// The hero`s attacks: melee and missiles.
#include "classic/core/hero_attacks.h"

#include <algorithm>
#include <cstdlib>

#include "classic/core/core_commands.h"
#include "classic/core/creature_records.h"
#include "classic/core/doc_topics.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_panel.h"
#include "classic/core/hero_step.h"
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
#include "platform/pc.h"

namespace classic {
namespace {

using namespace pc::crt;

// Style numbers 1 to 5 are stored in game.attack_style, index the rows of kMisses and kHits, and
// match the keys '1' to '5' of the style menu; row 0 of each table is left empty so the numbers
// index the tables directly.
enum Style { kNormal = 1, kThrust, kSlash, kAim, kOverhead };
using effect::kLevitation;

using Sentences = const char* const[10];
// Ten miss sentences per style, picked by random_below(10); each "@" is replaced by the creature's
// name in hero_attack, and some sentences hold none.
constexpr Sentences kMisses[6] = {
    {},
    {"You do not hit the @.", "You miss the @.", "Your weapon doesn`t hit the @", "Oops! You miss the @.",
     "You lose balance just before attack, you don`t hit the @.", "You don`t concentrate enough, you miss the @.",
     "Your weapon goes very close, but it doesn`t hit the @.", "USH! Damned! You don`t hit the @.",
     "Your sight was bad, your weapon don`t hit the @.",
     "Careful attack, but something goes wrong, you don`t hit the @."},
    {"You push your weapon to @, but I won`t hurt it.", "You step onward and thrust your weapon, but it doesn`t hit @.",
     "Your thrust just brushes @.", "You stumble as you thrust and that`s why you don`t hit.",
     "You jump onwards, and thrust, and hit, but you don`t make a damage",
     "There was not power in your thrust - you don`t hurt @.",
     "You thrust your weapon with your all strengths, but @ steps aside.",
     "There is only few cents between creature and your thrust, but it`s enough.", "You just miss @.",
     "Thrusting,pushing,bashing - and missing @."},
    {"Your slashes are powerless. Not enough to hurt @.", "Bad luck! Only one slash hits, but @ doesn`t get hurted.",
     "Few slashes, few misses.", "These sloppy slashes are too easy to avoid. No hit.", "Your weapon only scrathes @.",
     "With those slashes, you manage only to tickle @.", "@ avoids that kind of slashes easily.",
     "Not so surprising, that your slashes don`t hit.", "When you are going to learn to fight? :-) No hit.",
     "None of those slashes make a damage to @"},
    {"Your aiming was perfect - so was @s evasive movement...",
     "You hit nearby your point, still hurting @, but not seriously.", "@ repels your aim.",
     "You lose balance just before bash, and so @ jumps aside.", "Your hit was close, but it wasn`t enough...",
     "@ avoids your attack quite easily...", "You swing your weapon to critical part of @s body, but miss.",
     "What`s the matter with you? Your falsed to hurt @.", "Swooosh! Nice bash, what a pity that you miss the @.",
     "Oh! That aim was little bit unsuccesfull. You miss the @."},
    {"While rising your weapon, @ gets ready and avoids your bash.",
     "Your weapon swings towards @... NO! @ repels it at the last moment.",
     "You raise your weapon too long, @ avoids your bash easily.", "RRAGH! It almost hit, remembet - almost...",
     "Your weapon scrathes @...", "@ is just too quick this time, you miss it.",
     "There was not enough power in your hit... It hits, but doesn`t hurt.", "You just miss the @.",
     "Bad day today... You miss the @.", "You make a very little wound to @, it`s really little..."},
};
// Hit sentences hold no "@": each ends where hero_attack appends the creature's name.
constexpr Sentences kHits[6] = {
    {},
    {"GRRRAARGH! You hit the ", "Slash! You weapon hits the ", "You hit the ", "Your weapon strikes to the ",
     "YARGH! You make a hit to the ", "You manage to hit the ", "Your weapon hits the ", "TASTE THIS! You hit the ",
     "You attack and hit the ", "You put your all strentghs behind the bash and hit the "},
    {"HYARGH! You push your weapon deep into ", "You thrust and hit the ",
     "You jump onwards and thrust your weapon inside of ", "You thrust and hit - your weapons sinks into ",
     "HRUNGH! You put your all strength to this thrust and hit the ", "You manage to hit the ",
     "Blood splashes to your hands as your weapon sinks into ", "With a loud growl you thrust your weapon into ",
     "You attack and thrust and hit the ", "With an effort you manage to push your weapon into "},
    {"Few quickly swings and they hit to ", "In spite of exactness of slashes, you hit the ",
     "Amazingly - your speedy slashes make a damage to ", "You slash and bash few times, and you hit the ",
     "Those speedy slashes are hurting ", "You just approximately slash around, but you still hit the ",
     "You slash around and make some quite deep cuts to ", "You let your weapon swing around and hit to ",
     "YEAH! Your weapon rips ", "Slashes are whistling and eventually they make a damages to "},
    {"Carefully aiming, quick bash and your weapon hits to the ", "CHOP! And your weapon drinks the blood of the ",
     "Your weapon hits nearby your point, still hurting ", "You quickly swing your weapon to the ",
     "You take the aim and bash, and make a good wound to ",
     "You select your point and swing your weapon. WHOK! It hits to the ", "With a quick aim and exact bash, you hurt the ",
     "DIE, BASTARD! And your weapon hits to target, hits to the ", "You manage to hit to your target... hit to the ",
     "TAKE A BLOCK! You hit your weapon straight to the "},
    {"You raise your weapon and let it drop just on ", "Your weapon drops down and hits to ",
     "You swing your weapon down and really hit the ", "With all your strenght in this overhead-bash, you hit the ",
     "After raising your weapon, you let it drop down towards ",
     "With an effort your weapon swings high over your head and hits the ",
     "And you let your weapon come down and hit to the ", "You swing your weapon down over your head and really hit the ",
     "RRRRRAA! With an effort, you swing your weapon and hit the ",
     "You just hit with a massive power... Your weapon drops on "},
};
// Shown after the creature's name when a melee blow meets a creature that has an attack of type 1.
constexpr const char* kParries[5] = {"makes quick move and repels your hit.", "reacts quickly and repels your weapon.",
                                     "steps aside and repels your weapon.", "repels your attack.",
                                     "ducks and avoids your attack."};
// Shown after the name when the blow fails against a creature wearing armour.
constexpr const char* kArmourStops[5] = {"doesn`t get hurted by your hit.", "repels your hit by its armor.",
                                         "is well armored. You don`t make a damage", "roars little. You hit to its armor.",
                                         "stands by, your weapon hits only to its "};

// Any value outside 1..5, such as 0 left by an Escape from the style menu, falls back to kNormal,
// so the empty row 0 is never picked and the tables are never read past their end.
int style_index() { return game.attack_style >= kNormal && game.attack_style <= kOverhead ? int(game.attack_style) : int(kNormal); }

// The sum is cut to 8 bits, so it wraps instead of stopping at 0 or 255; the callers that subtract
// first check that the virtue is above 0.
void add_virtue(int v, int amount) { hero.virtues[size_t(v)] = uint8_t(hero.virtues[size_t(v)] + amount); }

// Rock and the wall pieces: a blow there hits the wall.
bool is_bash_wall(uint8_t c) {
  using namespace mapchar;
  return in_range(c, kRock, kLastRock) || in_range(c, kFirstBoxPiece, kLastBoxPiece) ||
         one_of(c, {kHWall, kVWall, kRightTee, kBottomRight, kTopLeft});
}

// melee_attack_cmd refuses the blow when this is false, so the style menu is only opened for a
// weapon with at least one 'X' mode flag.
bool allows_a_style(const WpdRecord& weapon) {
  return std::any_of(weapon.modes.begin(), weapon.modes.end(), [](uint8_t m) { return m == 'X'; });
}

// The BASH TYPE window: the style among those the weapon allows, 0 on Escape.
int choose_attack_style(const WpdRecord& weapon) {
  // The box goes to the half of the screen away from the hero's row: it starts at row 13 when
  // hero.y is below 13, else at row 3.
  const int t = hero.y < 13 ? 13 : 3;
  // Paired with restore_screen_box below, which runs on both Escape and a choice.
  save_screen_box(4, t, 36, 12);
  draw_title_box(5, t + 1, 34, 10, "BASH TYPE");
  static const char* const kLines[5] = {"1. Normal [Enter]", "2. Thrust", "3. Slash", "4. Aim", "5. Overhead"};
  textcolor(kYellow);
  // Only the styles the weapon allows are listed, each on row t+3+i, so disallowed rows stay
  // blank.
  for (int i = 0; i < 5; ++i)
    if (weapon.modes[size_t(i)] == 'X') {
      gotoxy(7, t + 3 + i);
      write(kLines[i]);
    }
  gotoxy(7, t + 9);
  write("Select Type (<ENTER>=1): ");
  int style = 0;
  for (;;) {
    int key = read_plain_key();
    if (key == 27) break;  // Escape
    // Enter counts as 1 and '1'..'5' as themselves; other keys give 0. A style the weapon lacks
    // keeps the loop waiting, so Enter does nothing when modes[0] is not 'X'.
    int chosen = key == 13 ? 1 : key >= '1' && key <= '5' ? key - '0' : 0;
    if (chosen && weapon.modes[size_t(chosen - 1)] == 'X') {
      style = chosen;
      break;
    }
  }
  restore_screen_box();
  return style;
}

// The weapon that has just struck shows itself magical.
void name_magical_weapon(int weapon) {
  // w is a reference to the buffer this fills, so the rename below changes the buffer's copy
  // before it is encoded.
  load_wpd_record(weapon);
  WpdRecord& w = current_weapon;
  // The "[+" tag in the name marks a weapon already revealed, so the message and the 30 experience
  // come only once per weapon.
  if (w.name.find("[+") != std::string::npos || w.magical == 0) return;
  put_message("WOW! As you hit with this you sense it`s magical!", true);
  hero.experience += 30;
  put_message("Stats of this weapon are +" + std::to_string(w.to_hit) + " to Hit and +" +
                  std::to_string(w.damage_bonus) + " to Damage!",
              true);
  // Example: "Mace" with to_hit 2 and damage_bonus 1 becomes "Mace [+2+1]"; the result is cut to
  // 20 characters.
  w.name = (w.name + " [+" + std::to_string(w.to_hit) + "+" + std::to_string(w.damage_bonus) + "]").substr(0, 20);
  std::array<uint8_t, kWpdRecordBytes> b{};
  // The renamed record is encoded and written back at the weapon's record number, so the new name
  // persists.
  encode_wpd(w, b.data());
  record_write(files.weapons, weapon, b.data());
  put_message("Weapon automatically called: " + w.name, true);
}

// The arrow's or thrown weapon's test against the creature in the buffer.
bool missile_hits(const WpdRecord& w) {
  // Lower is better: a draw of 0..19 less the weapon's to_hit, tested against skill_long below.
  const int shot = random_below(20) - w.to_hit;
  int defence = current_creature.defence;
  // Only a magical missile removes the extra 20 defence of a creature whose defence is above 20.
  if (defence > 20 && w.magical) defence -= 20;
  const int guard = random_below(20) + current_creature.armour_class;
  // Example: to_hit 2 and a draw of 10 give shot 8, so skill_long must be at least 8; defence 5
  // against a guard draw of 1 and armour_class 3 (guard 4) fails, so the missile misses. A weapon
  // with range 0 never hits.
  return defence < guard && w.range != 0 && hero.skill_long >= shot;
}

// The first of slots 1..300 empty or, for arrows, holding a pile at the cell.
void drop_at(int x, int y, uint8_t kind, int value) {
  // Slots are scanned in order and the scan stops at the first empty slot, so a pile is only
  // joined when it sits before that slot; when every slot is taken and none matches, nothing is
  // dropped.
  for (int i = 1; i <= kPlaySlots; ++i) {
    MapStuff& m = map_stuff.slots[size_t(i)];
    // A pile must be arrows at the same cell of the same map page as the hero.
    const bool pile = kind == stuff::kArrows && m.kind == stuff::kArrows && m.x == x && m.y == y &&
                      m.page_col == hero.page_col && m.page_row == hero.page_row;
    if (pile) {
      // An arrow pile's value counts its arrows.
      ++m.value;
      return;
    }
    if (m.kind == stuff::kEmpty) {
      add_map_stuff(kind, hero.page_col, hero.page_row, uint8_t(x), uint8_t(y), value);
      return;
    }
  }
}

void shoot_arrow() {
  // Every refusal below returns before an arrow or a turn is spent.
  if (hero.arrows == 0) return put_message("Wah Wah Wah! You don`t have any arrows!", false);
  load_wpd_record(hero.first_weapon);
  // The first weapon must be of class 2, the bow class that melee_attack_cmd also refuses to bash
  // with.
  if (hero.first_weapon == 0 || current_weapon.weapon_class != 2)
    return put_message("Your primary weapon must by some   bow, before you can shoot arrows", false);
  if (hero.second_weapon)
    return put_message("You must have both hands free to use bow. Take of your " + weapon_name_of(hero.second_weapon) +
                           ".",
                       true);
  // chose_target is false when the player cancels the target choice.
  choose_target_cell();
  if (!step_state.chose_target) return;
  const int tx = step_state.chosen_x, ty = step_state.chosen_y;
  // The cell is tested at its screen position, one row below its map row.
  if (!screen_shows_creature(screen_column_of(tx), ty + 1))
    return put_message("Your wisdom [ if you have some :-) ] sez that shooting there is waste.", true);
  const int creature = creature_at_cell(tx, ty);
  game.talk_partner = uint16_t(creature);
  // The bow is loaded again and copied, so later loads into the shared weapon buffer do not change
  // the values used for this shot.
  load_wpd_record(hero.first_weapon);
  const WpdRecord bow = current_weapon;
  // Example: range 30 gives 30/3 = 10 in a dungeon, plus 1 = 11 cells; outdoors 30/15 = 2, 2.5
  // truncates to 2, plus 1 = 3 cells.
  const int reach = int(bow.range / (game.outdoors ? 15.0 : 3.0) + 0.5) + 1;
  // The arrow and the turn are spent before the reach check, so a shot at a target out of reach
  // still costs both.
  --hero.arrows;
  game.time_passes = true;
  // Each warning shows only when the count reaches exactly that number.
  if (hero.arrows == 5) put_message("WARNING! You have only 5 arrows now!", true);
  if (hero.arrows == 0) put_message("You just shot your last arrow!", true);
  // Reach is checked on each axis apart, so a diagonal target 11 cells away on both axes is still
  // within a reach of 11.
  if (std::abs(tx - hero.x) > reach || std::abs(ty - hero.y) > reach) {
    play_sound_list("Arrow Swoosh");
    return put_message("Target was too far - no hit.", true);
  }
  // A creature whose record fails to load goes straight to the miss message and the dropped arrow.
  if (creature == 0 || load_crd_record(creature)) {
    if (creature != 0 && missile_hits(bow)) {
      put_message("Arrow hit the " + creature_display_name(creature) + "!", false);
      play_sound_list("Arrow Swoosh Chop2 Chop2 Chop");
      wound_creature(random_below(bow.damage_die) + bow.damage_bonus, creature);
      return;
    }
    // With no creature at the cell, a passing test ends the shot with no message and no arrow left
    // on the map.
    if (creature == 0 && missile_hits(bow)) return;
  }
  play_sound_list("Arrow Swoosh");
  put_message("Arrow flies throught the air and drops to somewhere. No hit!", true);
  drop_at(tx, ty, 14, 1);
}

// hand refers to the hero's weapon slot itself, so clearing it below empties that hand.
void throw_weapon(int16_t& hand) {
  if (hand == 0) return put_message("You must have some throwing weapon, fool!", true);
  load_wpd_record(hand);
  const WpdRecord w = current_weapon;
  // Only class 1 weapons whose throwable flag is exactly 1 can be thrown.
  if (w.weapon_class != 1 || w.throwable != 1) {
    put_message("Oh you little idiot! Ever thrown a " + w.name + " succesfully!", true);
    put_message("Go home to throw your " + w.name + "s...", true);
    return;
  }
  choose_target_cell();
  if (!step_state.chose_target) return;
  const int tx = step_state.chosen_x, ty = step_state.chosen_y;
  if (!screen_shows_creature(screen_column_of(tx), ty + 1))
    return put_message("That`s waste of time! There is no target.", true);
  const int creature = creature_at_cell(tx, ty);
  game.talk_partner = uint16_t(creature);
  // In a dungeon a throw reaches a third of the weapon's range; outdoors,
  // where a cell is far wider, the next cell and no farther (the throwable
  // flag, 1, a fifth of it rounded, plus 1).
  const int reach = game.outdoors ? int(w.throwable / 5.0 + 0.5) + 1 : int(w.range / 3.0 + 0.5) + 1;
  // Unlike an arrow, a throw out of reach costs no turn and the weapon stays in hand.
  if (std::abs(tx - hero.x) > reach || std::abs(ty - hero.y) > reach) return put_message("Target is too far...", true);
  play_sound_list("Throw");
  game.time_passes = true;
  // The weapon number is kept before hand is cleared, so it can still be stored in the creature or
  // dropped.
  const int weapon = hand;
  bool hit = false;
  if (creature != 0) {
    // A creature record that fails to load ends the throw after the turn is spent, with the weapon
    // still in hand.
    if (!load_crd_record(creature)) return;
    hit = missile_hits(w);
  } else {
    hit = missile_hits(w);
  }
  // With no creature at the cell, a passing test ends the throw silently and the weapon stays in
  // hand.
  if (hit && creature == 0) return;
  if (hit) {
    play_sound_list(w.sounds);
    put_message(w.name + " hit the " + creature_display_name(creature) + "!", true);
    CrdRecord& c = current_creature;
    // It stays in the creature: in its first free slot, else in its last one,
    // whose attack it loses; a weapon held there falls at its feet.
    int slot = 3;
    // The scan runs downward, so the lowest free slot wins: with slots 1 and 3 free, slot 1 is
    // taken.
    for (int i = 3; i >= 0; --i)
      if (c.attack_types[size_t(i)] == 0 && c.weapons[size_t(i)] == 0) slot = i;
    if (c.weapons[size_t(slot)] != 0)
      add_map_stuff(stuff::kWeapon, hero.page_col, hero.page_row, uint8_t(tx), uint8_t(ty), c.weapons[size_t(slot)]);
    c.weapons[size_t(slot)] = uint8_t(weapon);
    // The creature loses the attack of that slot.
    c.attack_types[size_t(slot)] = 0;
    // The creature is saved with the weapon in it before wound_creature runs.
    save_crd_record(creature);
    hand = 0;
    play_sound_list("Swoosh Agh2");
    wound_creature(random_below(w.damage_die) + w.damage_bonus, creature);
    draw_hero_panel();
    return;
  }
  play_sound_list(w.sounds + " Swoosh");
  put_message("Swwwaaum... There it goes, dropped to somewhere. No hit!", true);
  // A missed weapon lands at the target cell, whether or not a creature stands there.
  add_map_stuff(stuff::kWeapon, hero.page_col, hero.page_row, uint8_t(tx), uint8_t(ty), weapon);
  hand = 0;
  draw_hero_panel();
}

}  // namespace

// The style is clamped by style_index, so a stale or zero style still yields a sentence.
std::string miss_sentence() { return kMisses[style_index()][random_below(10)]; }
std::string hit_sentence() { return kHits[style_index()][random_below(10)]; }

// Example: value 10 passes on rolls 1 to 10, 10 times in 18.
bool d18_check(int value) {
  if (!game.command_reseeded) {
    randomize();
    game.command_reseeded = true;
  }
  return value >= roll(18);
}

// Example: a = 10 and b = 4 compare a roll of 1..4 against a draw of 0..6; a roll of 2 and a draw
// of 5 pass.
bool chance_roll(int a, int b) {
  if (b >= a) return false;
  return roll(b) < random_below(a - b + 1);
}

// The creature passed in is not read; the creature in the buffer is used. Equal rolls count
// against the hero.
bool hit_point_contest(int) { return roll(hero.max_hit_points) < roll(current_creature.hit_points); }

int hero_attack(int kind, int weapon, int creature) {
  // A creature that fails to load takes no blow and gives 0 damage.
  if (!load_crd_record(creature)) return 0;
  game.talk_partner = uint16_t(creature);
  CrdRecord& c = current_creature;
  int defence = c.defence;
  // Surprising an unaware or sleeping creature drops its defence to 1 for this blow; a sitting
  // creature only loses its role. Each changed role is saved at once.
  if (c.role >= kRoleUnaware1 && c.role <= kRoleUnaware3) {
    put_message(creature_display_name(creature) + " notices you as you try to hit it ... ", true);
    c.role = kRoleNone;
    save_crd_record(creature);
    defence = 1;
  } else if (c.role == kRoleAsleep) {
    put_message(creature_display_name(creature) + " wakes up ... ", true);
    c.role = kRoleNone;
    c.active = 0;
    save_crd_record(creature);
    defence = 1;
  } else if (c.role == kRoleSitting) {
    put_message(creature_display_name(creature) + " jumps up from the stool ... ", true);
    c.role = kRoleNone;
    save_crd_record(creature);
  }
  const uint8_t attitude = c.attitude;
  // Attitudes above 4 set both sins; above 7 the law counter also rises by 2, and crime_kind is
  // set to 2 only when none is recorded yet.
  if (attitude > 4) hero.sins[kNeedlessFightingSin] = hero.sins[kInjusticeSin] = 1;
  if (attitude > 7) {
    hero.law_counter = uint16_t(hero.law_counter + 2);
    if (hero.crime_kind == 0) hero.crime_kind = 2;
  }
  // Each of Justice and Honour can lose 1 for a target that is not hostile and 1 more for one
  // above kAttitudeServing; both tests check for a value above 0, so a virtue of 1 stops at 0.
  for (int v : {kJustice, kHonour}) {
    if (hero.virtues[size_t(v)] > 0 && attitude != kAttitudeHostile) add_virtue(v, -1);
    if (hero.virtues[size_t(v)] > 0 && attitude > kAttitudeServing) add_virtue(v, -1);
  }
  // Valour grows when the hero strikes a hostile creature with more hit points; a hero under 4 hit
  // points gains more, and more again against a hostile creature.
  if (hero.hit_points < c.hit_points && attitude == kAttitudeHostile && hero.virtues[kValour] < 255)
    add_virtue(kValour, 5);
  if (hero.hit_points < 4 && hero.virtues[kValour] < 255) {
    add_virtue(kValour, 10);
    add_virtue(kHonour, 5);
    if (attitude == kAttitudeHostile) {
      add_virtue(kValour, 5);
      add_virtue(kHonour, 5);
    }
  }
  load_wpd_record(weapon);
  const WpdRecord w = current_weapon;
  // A non-magical weapon cannot hurt a creature with defence above 20: the blow costs the turn and
  // deals 0.
  if (!w.magical && defence > 20) {
    const std::string text = "You make damages to " + creature_display_name(creature) + ", but it doesn`t even notice them!";
    put_message(text, false);
    play_sound_list(w.sounds);
    put_message(text, true);
    return 0;
  }
  // A magical weapon strikes as if the extra 20 defence were not there.
  if (defence > 20) defence -= 20;
  // Lower is better. The styles add: a light thrust (weight below 3) adds 2 or 3, but only when
  // shot is already above 4; aim adds 4..7; slash adds 0..3×weight for weights above 2, else 1..3;
  // overhead adds 1..2. Example: a slash with weight 4 adds 0..12.
  int shot = roll(20) - w.to_hit;
  switch (game.attack_style) {
    case kThrust:
      if (shot > 4 && w.weight < 3) shot += 3 - random_below(2);
      break;
    case kAim: shot += 4 + random_below(4); break;
    case kSlash: shot += w.weight > 2 ? random_below(3 * w.weight + 1) : 1 + random_below(3); break;
    case kOverhead: shot += 1 + random_below(2); break;
    default: break;
  }
  // Riding and standing on a table indoors each make the blow 2 harder.
  if (hero.riding) shot += 2;
  if (!game.outdoors && page_cell(hero.x, hero.y) == mapchar::kTable) shot += 2;
  // Kind 1, melee, is tested against skill_short; other kinds against skill_long.
  const int skill = kind == 1 ? hero.skill_short : hero.skill_long;
  const std::string name = creature_display_name(creature);
  if (skill < shot) {
    std::string text = miss_sentence();
    // Each search resumes after the inserted name, so a name that itself holds "@" is not replaced
    // again.
    for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + name.size()))
      text.replace(at, 1, name);
    play_sound_list(w.sounds);
    put_message(text, true);
    provoke_creature(creature);
    return 0;
  }
  // Example: defence 8 against a roll of 5 and armour_class 4 (total 9) hits; damage is then
  // roll(damage_die) + damage_bonus, so die 8 and bonus 2 deal 3..10.
  if (defence < roll(20) + c.armour_class) {
    const std::string text = hit_sentence() + name;
    put_message(text, false);
    play_sound_list(w.sounds + " Agh2");
    put_message(text, true);
    const int damage = roll(w.damage_die) + w.damage_bonus;
    provoke_creature(creature);
    return damage;
  }
  std::string text;
  bool turned = false;
  int armour_slot = -1;
  // The last of the four armour slots that holds armour is the one tested.
  for (int i = 0; i < 4; ++i)
    if (c.armours[size_t(i)] != 0) armour_slot = i;
  bool hand = false;
  for (uint8_t t : c.attack_types) hand = hand || t == 1;
  // A parry needs an attack of type 1 and a melee blow; missile kinds fall through to the armour
  // test.
  if (hand && kind == 1) {
    text = name + " " + kParries[random_below(5)];
    turned = true;
  } else if (armour_slot >= 0) {
    text = name + " " + kArmourStops[random_below(5)];
    put_message(text, true);
    load_ard_record(c.armours[size_t(armour_slot)]);
    const ArdRecord armour = current_armour;
    // The blow's strength, damage_bonus plus a roll of the die, is set against the armour's
    // protection; armour with protection at least that strength never breaks.
    if (chance_roll(w.damage_bonus + roll(w.damage_die), armour.protection)) {
      text = "You break " + c.name + "s " + armour.name + "!";
      // Reloaded so the buffer holds this creature's stored record before the broken armour is
      // cleared and the record saved.
      load_crd_record(creature);
      c.armours[size_t(armour_slot)] = 0;
      // Armour class rises by the lost protection, capped at 9: 6 plus 5 gives 9.
      c.armour_class = uint8_t(c.armour_class + armour.protection > 9 ? 9 : c.armour_class + armour.protection);
      save_crd_record(creature);
    }
    turned = true;
  } else {
    // With no parry and no armour the blow is simply avoided, with the swoosh sound rather than
    // the repel sound.
    text = name + " avoids your attack.";
  }
  put_message(text, false);
  play_sound_list(w.sounds + (turned ? " Repel Repel2" : " Swoosh"));
  put_message(text, true);
  provoke_creature(creature);
  return 0;
}

void melee_attack_cmd(int which) {
  load_wpd_record(hero.first_weapon);
  // An empty hand counts as 0 hands.
  const int first_hands = hero.first_weapon ? current_weapon.hands : 0;
  load_wpd_record(hero.second_weapon);
  const int second_hands = hero.second_weapon ? current_weapon.hands : 0;
  const bool second_is_bow = hero.second_weapon && current_weapon.weapon_class == 2;
  // A two-handed first weapon cannot be used while riding unless the second weapon is of the bow
  // class.
  if (first_hands == 2 && hero.riding && !second_is_bow)
    return put_message("Can`t use 2h-weapons while riding.", true);
  // which 254 strikes with the second weapon and 255 with the first; either is refused while the
  // other hand holds a two-handed weapon.
  if ((second_hands == 2 && hero.first_weapon && which == 254) ||
      (first_hands == 2 && hero.second_weapon && which == 255))
    return put_message("You must have both hands free to use this weapon.", true);
  int16_t& hand = which == 254 ? hero.second_weapon : hero.first_weapon;
  const int weapon = hand;
  load_wpd_record(weapon);
  const WpdRecord w = current_weapon;
  if (w.weapon_class == 2) return put_message("You cant bash by " + w.name + "! Try to shoot your arrows.", true);
  if (w.weight >= 16) return put_message("You just can`t use such heavy weapon like this!", true);
  // Weights of 16 and up are refused above; otherwise a weapon heavier than 1 needs strength × 3
  // at least its weight, so strength 4 allows weight 12.
  if (w.weight > 1 && hero.attributes[kStr] * 3 < w.weight) return put_message("This weapon is too heavy to you...", true);
  if (!allows_a_style(w))
    return put_message(weapon ? "You don`t know any way to bash by " + w.name + "!" : "You have nothing to bash with!",
                       true);
  const std::string word = choose_direction_word("Bash to which direction?", "", "");
  // No direction chosen ends the command.
  if (word.empty()) return put_message("Coward!!! :-)", false);
  step_target(word);
  const int tx = step_state.target_x, ty = step_state.target_y;
  const int creature = creature_at_cell(tx, ty);
  if (creature == 0) {
    redraw_map_window();
    play_sound_list(w.sounds);
    // Striking an empty cell that is not a wall only plays the weapon's sound.
    if (!is_bash_wall(page_cell(tx, ty))) return;
    play_sound_list("Chop");
    put_message("Chop... you bash the wall.. don`t break your weapons!", true);
    // The weapon breaks only when all three checks pass: with strength 9 each passes 9 times in
    // 18, together 1 time in 8.
    if (d18_check(hero.attributes[kStr]) && d18_check(hero.attributes[kStr]) && d18_check(hero.attributes[kStr])) {
      put_message("Oops! You just broke your " + w.name + "! You bashed so hard ... ", true);
      hand = 0;
      draw_hero_panel();
    }
    return;
  }
  if (hero_has_effect(kLevitation)) {
    redraw_map_window();
    return put_message("You are too high to hit ... ", true);
  }
  if (!load_crd_record(creature)) return;
  // The style is chosen only after the creature has loaded, so no menu appears for a creature that
  // fails to load.
  game.attack_style = uint8_t(choose_attack_style(w));
  if (game.attack_style == 0) {  // Escape: no blow, and no turn spent
    game.time_passes = false;
    return;
  }
  const int damage = hero_attack(1, weapon, creature);
  // Runs after every blow, hit or miss, so a magical weapon is revealed the first time it is swung
  // at a creature.
  name_magical_weapon(weapon);
  // wound_creature is only called when the blow dealt damage.
  if (damage > 0) wound_creature(damage, creature);
}

void missile_attack_cmd() {
  draw_wide_frame("FIRE/THROW/SHOOT");
  gotoxy(3, 4);
  write_menu_line("0Arrow");
  gotoxy(3, 5);
  write_menu_line("11st Weapon [" + weapon_name_of(hero.first_weapon) + "]");
  gotoxy(3, 6);
  write_menu_line("22nd Weapon [" + weapon_name_of(hero.second_weapon) + "]");
  textcolor(kWhite);
  gotoxy(5, 8);
  write("What will you throw/shoot: ");
  int key = 0;
  while (key != 27 && key != '0' && key != '1' && key != '2' && key != '?') key = read_plain_key();
  redraw_map_window();
  // Escape closes the menu without spending a turn.
  if (key == 27) return;
  if (key == '?') return show_doc_topic(doc_topic::kThrow);
  if (key == '0') return shoot_arrow();
  // The chosen hand slot itself is passed, so a thrown weapon leaves that hand.
  throw_weapon(key == '1' ? hero.first_weapon : hero.second_weapon);
}

}  // namespace classic
