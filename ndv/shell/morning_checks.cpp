/*
 * Runs a game day's morning: course events, the weather's chance of change, spoiling food and
 * things on the map, the starvation penalty, the wounds' day, a regional event and each
 * companion's meal. turn_flags.last_morning_day is the shared state: morning_checks records today
 * in it once starvation is survived, and settle_morning_at_start sets it when a game starts or
 * loads. companion_morning takes food and drink from a companion's own items and asks
 * companion_comes_to_talk whether it walks over and starts a talk.
 */
#include "ndv/shell/morning_checks.h"

#include "ndv/base/course_progress.h"
#include "ndv/base/player.h"
#include "ndv/base/program_state.h"
#include "ndv/base/random.h"
#include "ndv/base/turn_flags.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/creature_belongings.h"
#include "ndv/creatures/creature_names.h"
#include "ndv/creatures/followers.h"
#include "ndv/creatures/wound_care.h"
#include "ndv/interface/notebox.h"
#include "ndv/items/guardians.h"
#include "ndv/items/object_database.h"
#include "ndv/items/skills.h"
#include "ndv/items/status_drawing.h"
#include "ndv/shell/death.h"
#include "ndv/shell/game_course.h"
#include "ndv/shell/turn_calls.h"
#include "ndv/talk/conversation.h"
#include "ndv/world/events.h"
#include "ndv/world/food_spoiling.h"
#include "ndv/world/scene_upkeep.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/weather_state.h"

namespace ndv {

namespace {

// A companion eats and drinks once a day and, when its time runs out or its
// food did, comes to talk.
void companion_morning(int slot) {
  // AnyObj puts each item's object in object_store.current_object, which the class tests then
  // read. Slots are scanned in order, so the first class 7 item is its meal and the first class 3
  // item its drink, one unit each.
  Creature& companion = scene_creatures.creature_table[slot];
  bool ate = false, drank = false;
  for (int i = 0; i < kCreatureItems; ++i) {
    if (companion.Item[i] == 0) continue;
    AnyObj(companion.Item[i]);
    if (!ate && object_store.current_object.object_class == 7) {
      take_from_creature(slot, i, 1);
      ate = true;
    } else if (!drank && object_store.current_object.object_class == 3) {
      take_from_creature(slot, i, 1);
      drank = true;
    }
  }
  // Only whether it ate is kept in turn_flags; the drink counts for nothing further here.
  turn_flags.companion_ate = ate;
  locate_creature(slot);
  // The walk takes the creature's id (slot + kCreatureIdBase), while the note and the talk take
  // the slot itself.
  if (companion_comes_to_talk(companion, ate)) {
    walk_to_player(slot + kCreatureIdBase);
    --companion.goal_x;
    creature_note(slot, "starts to talk with you.", 0, "");
    note_more();
    talk_to_creature(slot, 10, 0, 0);
  }
}

}  // namespace

bool companion_comes_to_talk(Creature& companion, bool ate) {
  // With no days left nothing is counted down, so days_left never goes below 0. Otherwise the day
  // is taken off first: 5 left becomes 4, which is below 5, so it comes; 6 becomes 5, so it comes
  // only if it found no food.
  if (companion.days_left == 0) return companion.mode == kModePartyMember && companion.relation != kRelationSpouse;
  --companion.days_left;
  return companion.days_left < 5 || !ate;
}

void settle_morning_at_start() {
  // Before kMorningHour, kNoMorningYet leaves today's morning still to come; from that hour on,
  // today counts as already had.
  turn_flags.last_morning_day = player.hour >= kMorningHour ? player.day : kNoMorningYet;
}

void morning_checks() {
  turn_flags.feast_day = 0;
  task_event(kMorningEvent);
  // Either bow skill at 50 or more raises the extra morning event.
  if (skill_level("BOW") >= 50 || skill_level("CROSSBOW") >= 50) task_event(kBowmanMorningEvent);
  // In months 8 to 10 the change is drawn as rnd(2) == 0, in the other months as rnd(3) == 0.
  if (player.month >= 8 && player.month <= 10)
    weather.weather_change = rnd(2) == 0 ? 1 : 0;
  else
    weather.weather_change = rnd(3) == 0 ? 1 : 0;
  ++player.day_counter;
  // Nothing here resets day_counter, so from the third morning on this event is raised every
  // morning.
  if (player.day_counter >= 3) task_event(kThirdMorningEvent);
  if (player.in_wild == 1) appease_guardian(0, 0);
  // At 0 degrees or warmer pack food spoils every morning; from -10 up to 0 only when rnd(10)
  // gives 1; below -10 never.
  if (weather.outdoor_temperature >= 0.0f || (weather.outdoor_temperature >= -10.0f && rnd(10) == 1)) spoil_food_in_pack();
  spoil_items_on_ground();
  age_map_things();
  if (player.hunger > 3250) {
    player.starvation_penalty = uint8_t(player.starvation_penalty + 7);
    print_note("!You are starving!");
  }
  // Below 1500 hunger the penalty drops by one for each whole 50 under 1500: hunger 1000 takes
  // (1500 - 1000) / 50 = 10 off, so 30 becomes 20. A result below 0 becomes 0 and shows the second
  // note.
  if (player.starvation_penalty != 0 && player.hunger < 1500) {
    print_note("*hM");
    const int lowered = player.starvation_penalty - (1500 - player.hunger) / 50;
    if (lowered < 0) {
      player.starvation_penalty = 0;
      print_note("*hN");
    } else {
      player.starvation_penalty = uint8_t(lowered);
    }
  }
  // Death returns at once, so last_morning_day and everything after it are skipped.
  if (player.starvation_penalty > 100) {
    player_died("You died because of starvation.");
    return;
  }
  turn_flags.last_morning_day = player.day;
  // talk_day_count only advances once it has been started (non-zero).
  if (player.talk_day_count != 0) ++player.talk_day_count;
  daily_wound_update();
  // A disease may end his life: nothing of the morning runs after that.
  if (game_over()) return;
  turn_calls.draw_status();
  regional_event();
  if (game_over()) return;
  // Every slot with a body that holds a party member or a spouse has its morning, in slot order.
  for (int slot = 0; slot < kCreatureSlots; ++slot) {
    const Creature& c = scene_creatures.creature_table[slot];
    if (c.body != kBodyNone && (c.mode == kModePartyMember || c.relation == kRelationSpouse)) companion_morning(slot);
  }
}

}  // namespace ndv
