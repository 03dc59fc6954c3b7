// Moving the hero with the direction keys.
#include "classic/program/hero_movement.h"

#include <string>

#include "classic/core/creature_records.h"
#include "classic/core/directions.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_step.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_glyphs.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/page_crossing.h"
#include "classic/core/random.h"
#include "classic/core/text_screen.h"
#include "classic/places/per_turn_update.h"
#include "classic/places/places.h"
#include "classic/places/step_consequences.h"
#include "classic/core/level_record.h"
#include "platform/pc.h"

namespace classic {
namespace {

using namespace pc::crt;
using namespace mapchar;

// Picks one of the first kStepDirections entries of kDirections and returns its scan code, calling
// randomize before each pick.
int random_direction() {
  randomize();
  return kDirections[size_t(random_below(int(kStepDirections)))].scan;
}

// An unknown word leaves the hero in place. The sum is stored as uint8_t, so a step west from x 1
// gives 0, and step_hero then treats that as off the page.
void move_hero(const std::string& word) {
  const Direction* d = find_direction(word);
  if (!d) return;
  hero.x = uint8_t(hero.x + d->dx);
  hero.y = uint8_t(hero.y + d->dy);
}

// What the furniture says when the hero comes onto it or leaves it.
void furniture_responses(uint8_t before, uint8_t now) {
  if (before == kTable && now != kTable) {
    jump_from_table();
    now = page_cell(hero.x, hero.y);  // a stool jumped on may have broken
  }
  if (now == kTable && before != kTable && !game.outdoors) {
    redraw_map_window();
    climb_table();
    put_message("You are climbing to the table.", true);
    draw_countryside_creatures();
    turn_update();
  }
  if (now == kBed && before != kBed && !game.outdoors) {
    // A creature on the bed with role 9 has its role set to 0 and saved, and the hero gains 10
    // experience; other creatures only get the first message.
    int creature = creature_at_cell(hero.x, hero.y);
    if (creature > 0) {
      std::string name = creature_display_name(creature);
      put_message("You squeeze yourself to beside of " + name + "...", true);
      load_crd_record(creature);
      if (current_creature.role == 9) {
        current_creature.role = 0;
        save_crd_record(creature);
        put_message(name + " startles! What a pervert trick you are trying...", true);
        hero.experience += 10;
      }
    } else {
      put_message("You are laying on the bed.", true);
    }
    check_under_furniture("Bed");
  }
  if (now == kStool && before != kStool && !game.outdoors) {
    put_message("You are sitting on the stool.", true);
    check_under_furniture("Stool");
  }
}

}  // namespace

// The modifiers run in order, each on the previous result. Confusion picks a random direction.
// Booze, when roll(5) is below 4, swaps in the tipsy direction. Reverse control negates dx and dy.
// Booze and reverse control do nothing while riding.
int modified_direction(int scan) {
  if (hero_has_effect(effect::kConfusion)) scan = random_direction();
  if (hero_has_effect(effect::kBooze) && !hero.riding) {
    randomize();
    if (roll(5) < 4)
      if (const Direction* d = direction_of_scan(scan)) scan = d->tipsy_scan;
  }
  if (hero_has_effect(effect::kReverseControl) && !hero.riding)
    if (const Direction* d = direction_of_scan(scan)) scan = direction_of_step(-d->dx, -d->dy)->scan;
  // The swamp check comes last, so a horse on a swamp overrides every earlier modifier with a
  // random direction.
  if (hero.riding && page_cell(hero.x, hero.y) == mapchar::kSwamp) {
    randomize();
    if (roll(5) == 1) put_message("Your horse doesn`t like swamps. It gets wild.", true);
    // Said or not, no horse keeps its rider's way on a swamp.
    scan = random_direction();
  }
  return scan;
}

// Hunger rises by 2 on foot outdoors and by 1 otherwise, before the step is even tried. With
// Unmateriality the hero moves without try_hero_step and pays no step cost.
void step_hero(int scan) {
  scan = modified_direction(scan);
  redraw_hero_cell();
  const std::string word = direction_word_of_scan(scan);
  game.moved = true;
  hero.hunger = uint16_t(hero.hunger + (game.outdoors && !hero.riding ? 2 : 1));
  if (hero_has_effect(effect::kUnmateriality)) {
    move_hero(word);
    game.last_step_letter = step_letter_of(word);
    game.time_passes = true;
  } else {
    // blocking_test is true only for the duration of the try_hero_step call.
    step_state.blocking_test = true;
    int result = try_hero_step(word);
    step_state.blocking_test = false;
    // Only result 1 moves the hero here and charges the cell's cost; every other result leaves x
    // and y as try_hero_step left them.
    if (result == 1) {
      move_hero(word);
      apply_step_cost();
    }
  }
  // A step off the page crosses onto the page beyond, both edges of a corner at once.
  if (hero.x < 1 || hero.x > kPageColumns || hero.y < 1 || hero.y > kPageRows) cross_page_edge();

  // Indoors, the cell left behind is redrawn from the remembered map in dark gray, or light gray
  // on mono, but only if the old position lay on the page.
  if (!game.outdoors && game.old_y >= 1 && game.old_y <= kPageRows && game.old_x >= 1 && game.old_x <= kPageColumns) {
    int column = screen_column_of(game.old_x);
    put_cell(column, game.old_y + 1, uint8_t(level_view.remembered[game.old_y][size_t(game.old_x - 1)]),
             is_mono() ? kLightGray : kDarkGray);
  }
  // game.current_cell is the cell kind before the step, and it is compared with the cell now under
  // the hero.
  furniture_responses(game.current_cell, page_cell(hero.x, hero.y));
  draw_hero_glyph();
}

// Only trees, the locked-door character and swamp add costs; other cells add nothing. The minute
// does not carry a remainder: 58 + 3 gives 0 and the hour goes up by one. The hour wraps to 0 once
// it would pass 22.
void apply_step_cost() {
  // The glyph is drawn only while the hero is on the page.
  if (hero.x >= 1 && hero.x <= kPageColumns && hero.y >= 1 && hero.y <= kPageRows) draw_hero_glyph();
  auto add_minutes = [](int minutes) {
    hero.minute = uint8_t(hero.minute + minutes);
    if (hero.minute > 59) {
      hero.minute = 0;
      if (++hero.hour > 22) hero.hour = 0;
    }
  };
  // minute_steps is capped at 5, so 4 plus 3 gives 5.
  auto add_steps = [](int n) { game.minute_steps = uint8_t(game.minute_steps + n > 5 ? 5 : game.minute_steps + n); };
  switch (page_cell(hero.x, hero.y)) {
    case mapchar::kTrees:
      add_minutes(hero.riding ? 1 : 2);
      ++hero.hunger;
      add_steps(2);
      break;
    case mapchar::kLockedDoor:  // foothills outdoors
      if (!hero.riding) {
        ++hero.hunger;
        add_steps(1);
      }
      break;
    case mapchar::kSwamp:
      hero.hunger = uint16_t(hero.hunger + 2);
      add_steps(3);
      add_minutes(3);
      break;
    default: break;
  }
}

}  // namespace classic
