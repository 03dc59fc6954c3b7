/*
 * Brings a scene's creatures up to date after the player has been away. catch_up_absent_creatures
 * silences notes, holds drawing and marks the player away, runs creatures_catch_up on every slot,
 * then runs the pending world updates and clears the three flags. creatures_catch_up counts the
 * visit and grows patience, then gives humans who are not party members, traders, women or
 * children their meals, healing, finds and losses for the days gone, ending in routine_days.
 * routine_days rolls a routine each day and lets fishing, hunting or building act on it.
 */
#include "ndv/creatures/catch_up.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "ndv/base/map_descriptions.h"
#include "ndv/base/player.h"
#include "ndv/base/random.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/creature_belongings.h"
#include "ndv/interface/notebox.h"
#include "ndv/items/object_database.h"
#include "ndv/world/area_entry_state.h"
#include "ndv/world/carried_things.h"
#include "ndv/world/map_editing.h"
#include "ndv/world/scene_flags.h"
#include "ndv/world/scene_upkeep.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/view_state.h"

namespace ndv {

namespace {

// A long absence counts as at most 30 days of meals, healing, finds and routines.
constexpr int kMaxCatchUpDays = 30;

enum Routine : uint8_t { kNoRoutine = 0, kFishing = 4, kHunting = 5, kBuilding = 8 };

// The text stops at the first NUL or at size bytes, so a field that fills its whole array is still
// cut at its end.
std::string text_of(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// Walks the items in slot order and eats one piece of food per day. AnyObj loads the item so its
// class can be read. left drops by what take_from_creature returns, and the loop ends once left
// reaches 0 or the items run out. Days with no food left cost nothing more.
void catch_up_meals(int slot, int days) {
  int left = days;
  for (int k = 0; k < kCreatureItems && left > 0; ++k) {
    const int32_t id = scene_creatures.creature_table[slot].Item[k];
    if (id == 0) continue;
    AnyObj(id);
    if (object_store.current_object.object_class != kClassFood) continue;
    left -= take_from_creature(slot, k, left);
  }
}

// A count of 0 from rnd, or a name the database does not find, gives nothing.
void give_catch(int slot, const char* name, int count) {
  const int id = find_object(std::string_view(name), 0);
  if (id != 0 && count > 0) give_to_creature(slot, id, count);
}

}  // namespace

void catch_up_absent_creatures(SceneCatchUp how) {
  notebox_flags.notes_suppressed = 1;
  view_flags.view_drawing_held = 1;
  scene_flags.player_away = 1;
  for (int slot = 0; slot < kCreatureSlots; ++slot) creatures_catch_up(slot);
  const bool updates = how == SceneCatchUp::kWorldUpdates;
  // With world updates asked for, the pending count runs and then one more turn, so 3 pending give
  // 4 turns. The count is cleared either way, so kAsSaved drops its pending updates.
  for (int i = 0; updates && i < area_entry.pending_world_updates; ++i) local_objects_turn();
  area_entry.pending_world_updates = 0;
  if (updates) local_objects_turn();
  notebox_flags.notes_suppressed = 0;
  view_flags.view_drawing_held = 0;
  scene_flags.player_away = 0;
}

void creatures_catch_up(int slot) {
  // Out-of-range slots and free slots are skipped.
  if (slot < 0 || slot >= kCreatureSlots || scene_creatures.slot_numbers[slot] == 0) return;
  Creature& c = scene_creatures.creature_table[slot];
  if (c.body == kBodyNone) return;
  ++c.visits;
  // A stamp of -1 is treated as filed seven days ago, so the creature catches up 7 days.
  if (c.day_stamp == -1) c.day_stamp = int16_t(player.day_counter - 7);
  // Example: day counter 100 and stamp 60 give 40, capped to 30. A stamp ahead of the counter
  // gives 0 or less, which stops at the days check below.
  const int days = std::min(kMaxCatchUpDays, int(player.day_counter - c.day_stamp));
  // The partner record's score is read here, not this creature's own.
  if (scene_creatures.partner_record.adventure_score != 0 && days >= 2) c.greeting = kGreetingAfterAbsence;
  // Visits 10, 20, 30, 40 and 50 each raise patience by up to 2, never above 4: patience 3 becomes
  // 4.
  if (c.visits % 10 == 0 && c.visits <= 50)
    for (int step = 0; step < 2; ++step)
      if (c.patience < 4) ++c.patience;
  // Visits and patience apply to every creature. The meals, healing, finds and routines below
  // apply only to the people past this gate.
  if (c.mode == kModePartyMember || c.body != kBodyHuman || c.mode == kModeTrading ||
      c.relation == kRelationWoman || c.relation == kRelationChild)
    return;
  if (days <= 0) return;
  catch_up_meals(slot, days);
  // Healing is 2 per day, floored at 0: injury 9 after 3 days becomes 3.
  c.injury = uint8_t(std::max(0, c.injury - 2 * days));
  // There is one round per full three days, so 9 days give 3 rounds and fewer than 3 days give
  // none. A round finds a random object when rnd(days / 3) equals its index. Every round may also
  // lose one piece from a random item slot, if that slot holds something.
  for (int i = 0; i < days / 3; ++i) {
    if (rnd(days / 3) == i) give_to_creature(slot, find_object(std::string_view("*RANDOM*"), 0), 1);
    const int k = rnd(kCreatureItems);
    if (c.Item[k] != 0) take_from_creature(slot, k, 1);
  }
  routine_days(slot, days);
}

// A routine that acts skips routine_hours more of the days. Example: 10 days with hunting (7) on
// day 0 means the next roll comes on day 8.
void routine_days(int slot, int days) {
  for (int counter = 0; counter < days; ++counter) {
    routine_roll(slot);
    if (routine_action(slot) == 1) counter += scene_creatures.creature_table[slot].routine_hours;
  }
}

// Half of all rolls end with no routine. Otherwise r chooses hunting (7), fishing (3) or nothing.
// In a region whose name holds "NEW SETTLED", a map that opens and shows no closed door turns the
// roll into building.
void routine_roll(int slot) {
  Creature& c = scene_creatures.creature_table[slot];
  const int r = rnd(3);
  c.routine = kNoRoutine;
  c.routine_hours = 1;
  c.routine_flag = 0;
  if (rnd(2) == 0) return;
  if (r == 0) {
    c.routine = kHunting;
    c.routine_hours = 7;
  } else if (r == 1) {
    c.routine = kFishing;
    c.routine_hours = 3;
  }
  if (current_region_name().find("NEW SETTLED") == std::string::npos) return;
  if (open_map_for_edit(text_of(player.map_name, sizeof player.map_name)) &&
      glyph_on_edit_map(terrain_byte::kClosedDoor) == 0) {
    c.routine = kBuilding;
    c.routine_hours = 3;
    c.routine_flag = 1;
  }
}

// Only creatures with no relation, or woodsmen, act. routine_flag is overwritten here from
// player.in_wild, and building_work reads it. A return of 0 makes routine_days skip no extra days.
int routine_action(int slot) {
  Creature& c = scene_creatures.creature_table[slot];
  if (c.routine == kNoRoutine || (c.relation != kRelationNone && c.relation != kRelationWoodsman)) return 0;
  c.routine_flag = player.in_wild == 1 ? 1 : 0;
  switch (c.routine) {
    case kFishing: return fishing_catch(slot);
    case kHunting: return hunting_catch(slot);
    case kBuilding: return building_work(slot);
    default: return 0;
  }
}

// Nothing is caught unless the placement succeeds. The fourth rnd case catches nothing but still
// returns 1, so the days are spent anyway.
int fishing_catch(int slot) {
  if (place_world_sheet_object(2, 4) == 0) return 0;
  switch (rnd(4)) {
    case 0: give_catch(slot, "PIKE", rnd(3)); break;
    case 1: give_catch(slot, "PERCH", rnd(5)); break;
    case 2: give_catch(slot, "ROACH", rnd(10)); break;
    default: break;
  }
  return 1;
}

// The placement result is ignored, so hunting always spends its days.
int hunting_catch(int slot) {
  place_world_sheet_object(3, 5);
  switch (rnd(4)) {
    case 0: give_catch(slot, "HARE CUT", rnd(20)); break;
    case 1: give_catch(slot, "WILD REINDEER CUT", rnd(20)); break;
    case 2: give_catch(slot, "ELK CUT", rnd(20)); break;
    default: break;
  }
  return 1;
}

// Builds only when in_wild was 1 at routine_action.
int building_work(int slot) {
  if (scene_creatures.creature_table[slot].routine_flag == 0) return 0;
  dress_local_map(8);
  return 1;
}

}  // namespace ndv
