// Sleeping: refused in shops, bars and on an empty stomach; nearby foes creep
// up, the hero heals, time and his effects run on, and he may be robbed.
#include "classic/places/sleep.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "classic/core/core_commands.h"
#include "classic/core/creature_records.h"
#include "classic/core/directions.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_damage.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_panel.h"
#include "classic/core/hero_step.h"
#include "classic/core/item_records.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/random.h"
#include "classic/core/speaker_tunes.h"
#include "classic/places/magic_effects.h"
#include "classic/places/per_turn_update.h"
#include "classic/places/places.h"
#include "classic/core/level_record.h"

namespace classic {
namespace {

void say(const std::string& text) { put_message(text, true); }

// Map characters 249 and 250 are the only ones counted as floor here.
bool is_floor(uint8_t c) { return c == 249 || c == 250; }

// The rider's horse wanders along the row to a floor cell; a row without
// floor keeps it where it is.
void horse_wanders() {
  say("You sleep but your horse goes on ... ");
  // Columns start at 1, so 0 marks that no floor has been found yet.
  int first_floor = 0;
  for (int x = 1; x <= kPageColumns && first_floor == 0; ++x)
    if (is_floor(page_cell(x, hero.y))) first_floor = x;
  if (first_floor == 0) return;
  int to = first_floor;
  // Up to 1000 random columns are drawn; if none lands on floor, the horse stops at the first
  // floor column found above.
  for (int draw = 0; draw < 1000; ++draw) {
    randomize();
    const int x = roll(kPageColumns);
    if (is_floor(page_cell(x, hero.y))) {
      to = x;
      break;
    }
  }
  // He leaves the cell he lay on as it is, and is seen where the horse stopped.
  redraw_hero_cell();
  hero.x = uint8_t(to);
  draw_hero_glyph();
}

// Each round lowers every effect slot's turns by one, so a slot at 0 wraps to 255. A slot reaching
// 0 with its effect set ends that effect. Hunger rises 5, learning fatigue falls 2 (not below 0),
// and poison costs 1 hit point per round.
void count_down_while_asleep(int rounds) {
  for (int r = 0; r < rounds; ++r) {
    for (int entry = 1; entry <= kEffectSlots; ++entry) {
      uint8_t& turns = hero.effect_turns[size_t(entry)];
      turns = uint8_t(turns - 1);
      if (turns == 0 && hero.effects[size_t(entry)] != 0) end_magic_effect(entry);
    }
    hero.hunger = uint16_t(hero.hunger + 5);
    hero.learning_fatigue = hero.learning_fatigue <= 2 ? 0 : uint8_t(hero.learning_fatigue - 2);
    // Set before the damage, so that a death here is put down to poisoning.
    game.death_cause = "poisoning";
    if (hero_has_effect(effect::kPoison)) hero_take_damage(1);
  }
}

// Each carried thing goes with chance 1 in 4; true when anything went.
bool robbed_in_sleep() {
  bool taken = false;
  auto maybe_take = [&](int16_t& slot) {
    // Empty slots (0) are skipped, so taken is true only when a real thing went.
    if (slot == 0 || roll(4) != 1) return false;
    slot = 0;
    taken = true;
    return true;
  };
  for (int i = 1; i <= 20; ++i) maybe_take(hero.weapons[size_t(i)]);
  for (int i = 1; i <= 40; ++i) maybe_take(hero.items[size_t(i)]);
  for (int i = 1; i <= 20; ++i) {
    // Read before maybe_take zeroes the slot, so the record can still be loaded.
    const int armour = hero.armours[size_t(i)];
    // Only slots 11..20 change speed and armour level when taken.
    if (!maybe_take(hero.armours[size_t(i)]) || i <= 10) continue;
    // A worn piece taken off the sleeper lightens him and bares him.
    load_ard_record(armour);
    change_hero_speed(current_armour.weight);
    // The armour level is capped at 9.
    hero.armour_level = uint8_t(std::min(9, hero.armour_level + current_armour.protection));
  }
  return taken;
}

}  // namespace

// Under 60 minutes still counts as one hour. Example: hour 22 and 150 minutes give 150 / 60 = 2
// hours and 24 > 23, so 8.
int hour_after_sleep(int hour, int w_minutes) {
  const int hours = std::max(1, w_minutes / 60);
  const int woke = hour + hours;
  return woke > 23 ? 8 : woke;
}

// Example: 300 minutes give 44 countdowns.
int sleep_countdowns(int r_minutes) { return r_minutes % 256; }

bool creatures_creep_up() {
  bool mark = false;
  for (int i = 1; i <= kMapStuffSlots; ++i) {
    MapStuff& m = map_stuff.slots[size_t(i)];
    if (m.kind != stuff::kCreature || m.page_col != hero.page_col || m.page_row != hero.page_row) continue;
    // The reach is a square of 7 cells on each axis, not a circle.
    if (std::abs(m.x - hero.x) > 7 || std::abs(m.y - hero.y) > 7) continue;
    if (!load_crd_record(m.value)) continue;
    if (current_creature.role >= 6 || current_creature.attitude >= 4) continue;
    mark = false;
    // North, south, east, west, then the corners.
    for (const char* word : {"p", "e", "i", "l", "ko", "ka", "lo", "lu"}) {
      // Only an answer of 1 moves the creature, onto that neighbour of the hero.
      if (hero_step_test(word) != 1) continue;
      const Direction& dir = *find_direction(word);
      m.x = uint8_t(hero.x + dir.dx);
      m.y = uint8_t(hero.y + dir.dy);
      mark = true;
      break;
    }
  }
  return mark;
}

void sleep_hero() {
  if (game.shopkeeper_present) {
    say("People in shop are chatting and stomping on ya, you can't sleep.");
    return;
  }
  if (game.barkeeper_present) {
    say("You sleep few lousy minutes, then somebody kicks you by mistake.");
    say("You try to sleep again, but somebody throws beer on you \"by mistake\".");
    say("Argh! Sleeping don't work here...");
    return;
  }
  // The horse wanders even when hunger then refuses the sleep.
  if (hero.riding != 0) horse_wanders();
  if (hero.hunger >= 1401) {
    say("You are so hungry! You can`t sleep with this empty stomach.");
    return;
  }
  put_message("ZZzzz... Chow.. ZZzzz...", false);
  play_sound_list("SLEEP");
  game.sleep_disturbed = creatures_creep_up();

  // w minutes go to the clock and the rest, r, to the countdowns. Example: planned 500 and w 130
  // give r 370, two hours on the clock and 370 % 256 = 114 countdowns.
  const int planned = 120 + random_below(620);
  const int w = random_below(planned);
  const int r = planned - w;
  // The healing is a flat 20 whatever the length of the sleep.
  hero.hit_points = uint8_t(std::min(int(hero.max_hit_points), hero.hit_points + 20));
  count_down_while_asleep(sleep_countdowns(r));
  hero.hour = uint8_t(hour_after_sleep(hero.hour, w));

  bool time_told = false;
  auto tell_time = [&] {
    if (time_told) return;
    time_told = true;
    char minute[4];
    std::snprintf(minute, sizeof minute, "%02d", hero.minute % 100);
    say("Mmm... what time is it? Your watch is " + std::to_string(hero.hour) + ":" + minute + ".");
  };
  randomize();
  if (hero.hunger > 1250) {
    say("Something waked you up, you are very hungry... Unh");
    // Just under the 1401 at which sleep is refused.
    hero.hunger = 1400;
    tell_time();
  }
  // A theft of 1 means robbery. Indoors the chance is 1 in 10; Alarm sets it to r, which robs only
  // when r is 1; outdoors 1 in 3 replaces both.
  int theft = roll(10);
  if (!game.sleep_disturbed) {
    say("HOAH! You wake up after good and necessary sleep...");
    tell_time();
  }
  if (hero_has_effect(effect::kAlarm) && game.sleep_disturbed) {
    say("You wake up to loud \"Clincking\" sound!");
    say("\"Alarm\"-magic did it! You see dark creatures around...");
    theft = r;
    if (r > 100) say("And you are tired...");
  }
  if (game.outdoors) theft = roll(3);
  draw_hero_panel();
  // A robbery ends the sleep here and skips the two turns below.
  if (theft == 1) {
    const bool taken = robbed_in_sleep();
    say("HOAH! You wake up after good and necessary sleep...");
    if (taken) say("You see that some-one is stolen some off your stuffs while sleeping.");
    tell_time();
    draw_hero_panel();
    return;
  }
  if (game.sleep_disturbed) {
    say("You wake up to some silent strange sounds...");
    redraw_map_window();
    if (r > 100) say("And you are tired...");
  }
  // Two turns pass on waking, so the creatures that crept up get to act.
  for (int turn = 0; turn < 2; ++turn) {
    turn_update();
    run_creatures();
    redraw_map_window();
  }
}

}  // namespace classic
