// Floor traps, rockslides and bogholes.
#include <string>

#include "classic/core/game_state.h"
#include "classic/core/hero_attacks.h"
#include "classic/core/hero_damage.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_panel.h"
#include "classic/core/hero_step.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_glyphs.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/random.h"
#include "classic/core/speaker_tunes.h"
#include "classic/places/places.h"
#include "classic/places/step_consequences.h"

namespace classic {

namespace {

// The kind remove_trap writes into a trap's map-stuff slot once the trap has gone off.
constexpr uint8_t kRemoved = 100;

// Every message in this file goes through here with the flag true; only boghole_event calls
// put_message with false.
void say(const std::string& text) { put_message(text, true); }

void hurt(const char* cause, int points) {
  // The cause is stored before the damage, so it is already set should hero_take_damage end the
  // hero's life.
  game.death_cause = cause;
  hero_take_damage(uint8_t(points));
}

// Kinds 1 and 2 end alike: the text, a step off the trap, and the trap's cell marked.
void pit_ending(const std::string& text) {
  say(text);
  // The trap's cell is kept before step_aside moves the hero, so the floor-trap glyph lands where
  // he fell and not where he now stands; when no step succeeds, both are the same cell.
  const int x = hero.x, y = hero.y;
  step_aside();
  set_page_cell(hero.page_col, hero.page_row, x, y, mapchar::kFloorTrap);
}

// Slots outside 1..kMapStuffSlots, 0 among them, are left alone.
void remove_trap(int slot) {
  if (slot >= 1 && slot <= kMapStuffSlots) map_stuff.slots[size_t(slot)].kind = kRemoved;
}

// A rider never dodges, so the blade and the rock always hit a mounted hero; on foot the chance is
// a d18_check against agility.
bool dodged() { return !hero.riding && d18_check(hero.attributes[kAgi]); }

const char* const kPitEnd = "Thank god! You are still alive. In few minutes you managed to climb up.";

}  // namespace

// Tries the words in the order p, e, i, l and moves the hero one cell along the first one for
// which try_hero_step answers 1, using that direction's dx and dy; if no word gives 1, the hero
// stays where he is.
void step_aside() {
  for (const char* word : {"p", "e", "i", "l"}) {
    if (try_hero_step(word) != 1) continue;
    const Direction* d = find_direction(word);
    hero.x = uint8_t(hero.x + d->dx);
    hero.y = uint8_t(hero.y + d->dy);
    return;
  }
}

// Plays the trap sound for any kind, then acts by kind: 1 and 2 send the hero off the trap and
// mark its cell; 3 to 6 may hurt or poison and always remove the trap's slot; 7 blinds and leaves
// the slot as it was. Any other kind brings only the sound.
void trigger_floor_trap(int slot, int kind) {
  play_sound_list("Chop2 Chop Chop Chop2");
  const bool riding = hero.riding != 0;
  switch (kind) {
    case 1:
      // A rider loses the horse but takes no damage; only on foot does the fall cost roll(4)
      // points.
      if (riding) {
        say("Your horse stepped on the covered hole. You both fall to the pit!");
        say("Yaaaaa ... CRUSH! Your horse breaked its neck! It died.");
        hero.riding = 0;
      } else {
        say("You stepped on the covered hole. You fall to the deep pit!");
        say("After few meters drop you reach the bottom! AGH!");
        randomize();
        hurt("falling to deep pit", roll(4));
      }
      pit_ending(kPitEnd);
      break;
    case 2:
      if (riding) {
        // A horse on the spike passes no poison to the rider; only the text and the step off the
        // trap follow.
        pit_ending("Your horse stepped on the little spike.");
      } else {
        say("You stepped on the little poison spike! DAMNED!");
        say("Death can be very close now. Poison starts to affect!");
        randomize();
        add_hero_effect(effect::kPoison, roll(15));
        pit_ending("Pain raises upwards your leg! Hope the best ... ");
      }
      break;
    case 3:
      say(riding ? "Your horse stepped on the trapwire! You hear \"knack\" from the ceiling."
                 : "You stepped on the trapwire! You hear silent \"knack\" from the ceiling.");
      say("Oh no! You see guillotine blade dropping towards you!");
      say("You try to jump away...");
      if (riding) say("But you are on the horse, you can`t jump aside...");
      if (dodged()) {
        say("FIIUUUH! Thank your agility, you managed to jump away!!!");
      } else {
        randomize();
        say("It drops on you... HYYYAARGH! Incredible pain!!! ... Hunh,hunh...");
        hurt("guillotine trap", roll(7) + 1);
        say("You are still alive. But look that wound!!");
      }
      // The trap is removed whether the hero dodged or was hit.
      remove_trap(slot);
      say("Anyway, that trap is now harmless.");
      break;
    case 4:
      say(riding ? "Your horse stepped on the trapwire!" : "You stepped on the trapwire!");
      say("From some dark corner flies little arrow or spike.");
      // A rider gets both lines, and the damage is the same mounted or not.
      if (riding) say("It hits to your leg...");
      say("It hits to you! Ungggghhh...");
      randomize();
      hurt("arrow trap", roll(7) + 1);
      say("It is not poisoned. HUH! Just a nasty trap.");
      remove_trap(slot);
      say("That trap is now harmless.");
      break;
    case 5:
      // Being mounted only adds the first line: the rider still reads "You stepped" and is
      // poisoned just the same.
      if (riding) say("Your horse stepped on the trapwire!");
      say("You stepped on the trapwire!");
      say("From some dark corner flies little arrow or spike.");
      say("It hits to you! Ungggghhh...");
      say("OH NO! You feel it is poisoned!!!!!!!!!!!!!");
      randomize();
      add_hero_effect(effect::kPoison, roll(15));
      say("Hope the best! Write your testament... (sorry, but I love jokes!)");
      remove_trap(slot);
      say("Anywayz, that trap is now harmless.");
      break;
    case 6:
      say(riding ? "Your horse stepped on the trapslab!"
                 : "You stepped on the trapslab! You hear silent \"crack\" from the ceiling.");
      say("TUNDRAVALE SWEARWORD! You see BIG rock dropping towards you!");
      say("You try to jump away...");
      if (riding) say("But you are on the horse... You can`t jump aside.");
      if (dodged()) {
        say("FIIUUUH! Thank your agility, you managed to jump away!!!");
      } else {
        randomize();
        say("It drops on you... KHUCK! You feel massive weight dropping on you.");
        hurt("dropping rock-trap", roll(15) + 1);
        say("In few minutes you managed to move the rock! HUH!!");
      }
      remove_trap(slot);
      say("Anyway, that trap is now harmless.");
      break;
    // Kind 7 neither removes its slot nor marks the cell, and the blindness of roll(40) + 19 comes
    // mounted or not.
    case 7:
      say(riding ? "Your horse stepped on the trapslab." : "You stepped on the trapslab!");
      say("Amazing bright light flashes and makes you blind!!!");
      add_hero_effect(effect::kBlindness, roll(40) + 19);
      say("Well, MAYBE this is not final blindness. Let`s see.");
      break;
    default:
      break;
  }
}

// Redraws the hero, then lets a rider ride clear and a hero on foot escape when random_below(20)
// is at most his agility; otherwise roll(3) picks the blow: a broken leg, hit points cut to 1, or
// death.
void rockslide_event() {
  draw_hero_glyph();
  say("You hear massive rumbling.");
  play_sound_list("Swoosh Chop Chop Swoosh Chop Chop2 Swoosh");
  say("It seems to be rockslide.");
  if (hero.riding) {
    say("Your horse carries you quickly to safe place. Good hack!");
    return;
  }
  // Here the test is <=, while the boghole checks use <, so a draw equal to agility still escapes.
  if (random_below(20) <= hero.attributes[kAgi]) {
    say("You managed to dash under little jut. You are in safe.");
    say("After few minutes rockslide ends. It is quite dusty here now.");
    return;
  }
  say("You failed to dash away. One rock hits you!");
  switch (roll(3)) {
    case 1:
      play_sound_list("Agh");
      // Hit points above 3 drop to 3 and lower ones stay; the leg also sets both max_speed and the
      // current speed to 3.
      if (hero.hit_points > 3) hero.hit_points = 3;
      say("It breaks your leg!");
      hero.max_speed = 3;
      set_hero_speed(3);
      draw_hero_panel();
      break;
    case 2:
      play_sound_list("Agh");
      hero.hit_points = 1;
      draw_hero_panel();
      say("It is little rock but it still hurts you.");
      break;
    default:
      play_sound_list("Agh2 Agh2 Agh");
      // Death comes from setting hit points to 0 directly rather than through hero_take_damage, so
      // death_cause is set here by hand.
      game.death_cause = "rockslide";
      say("It barely kills you");
      hero.hit_points = 0;
      break;
  }
}

namespace {

// Both draws are always made and both must pass, so this succeeds less often than either check
// alone.
bool climbs_out() {
  const bool strength = random_below(20) < hero.attributes[kStr];
  const bool agility = random_below(20) < hero.attributes[kAgi];
  return strength && agility;
}

}  // namespace

// A rider is untouched; on foot, a draw under the kExa attribute spots the hole for 20 experience.
// Otherwise the hero gets up to three climb tries worth 20, each needing strength and agility
// together. After those he loses a hit point each round until strength or agility alone passes or
// hit points reach 0, and then he always climbs out for 50.
void boghole_event() {
  redraw_map_window();
  draw_hero_glyph();
  if (hero.riding) return;
  if (random_below(20) < hero.attributes[kExa]) {
    hero.experience += 20;
    say("HUH! You nearly stepped on the boghole! Thank Ayinar you noticed it on time!");
    return;
  }
  say("You stepped on the boghole!");
  put_message("Yaaargh! You are sinking into boghole ... ", false);
  play_sound_list("EfectThree");
  say("Yaaargh! You are sinking into boghole ... ");
  // The empty first warning lets the first try run with no extra text.
  for (const char* warning : {"", "Arrrrgh! You are sinking down and down and... PANIC!",
                              "You are can`t struggle very long anymore ..."}) {
    if (*warning) say(warning);
    if (climbs_out()) {
      say("You managed to climb away.");
      hero.experience += 20;
      return;
    }
  }
  for (;;) {
    say("You are going to suffocate!");
    play_sound_list("Agh");
    // The guard keeps hit points from going below 0.
    if (hero.hit_points > 0) --hero.hit_points;
    draw_hero_panel();
    const bool strength = random_below(20) < hero.attributes[kStr];
    const bool agility = random_below(20) < hero.attributes[kAgi];
    // Now either draw alone frees the hero, which is easier than climbs_out, and reaching 0 hit
    // points also ends the loop, so it cannot run forever.
    if (strength || agility || hero.hit_points == 0) break;
  }
  say("You managed to struggle yourself up from the boghole.");
  hero.experience += 50;
}

}  // namespace classic
