/*
 * Decides what the scene's creatures perceive of the player. The distance helpers measure from
 * player_position and give fixed answers while scene_flags.player_away is set. creature_notice
 * rolls hearing and smell against distance and, on success, wakes the creature, restores its saved
 * mode and alerts it. noise_wakes_creatures runs that test for every occupied slot that is asleep
 * or not yet alert. Alerting calls hiding_action(2), which ends the player's hiding when an
 * alerted creature is in view.
 */
#include "ndv/creatures/creature_senses.h"

#include <cstdlib>

#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/base/turn_flags.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/creature_names.h"
#include "ndv/creatures/skill_roll.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/prompts.h"
#include "ndv/items/status_drawing.h"
#include "ndv/world/area_entry_state.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/movement_state.h"
#include "ndv/world/scene_flags.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/view.h"
#include "ndv/world/view_layers.h"

namespace ndv {

int next_to_player(int x, int y) {
  if (scene_flags.player_away) return 0;
  // The player's own cell and its eight neighbours count, including diagonals.
  return std::abs(x - player_position.player_x) < 2 && std::abs(y - player_position.player_y) < 2 ? 1 : 0;
}

int distance_to_player(int x, int y) {
  if (scene_flags.player_away) return 50;
  // Steps are counted across plus down: 3 across and 2 down give 5. The value 50 used while he is
  // away exceeds the cutoff of 13 in creature_notice, so nothing can notice him then.
  return std::abs(x - player_position.player_x) + std::abs(y - player_position.player_y);
}

int active_at_hour(int activity, int hour) {
  // A feast day or pending world updates make every activity kind active, including unknown kinds.
  if (turn_flags.feast_day || area_entry.pending_world_updates != 0) return 1;
  switch (activity) {
    // Night covers hours 0..6 and 22..23.
    case kActiveAtNight: return hour < 7 || hour > 21;
    case kActiveByDay: return hour >= 8 && hour <= 21;
    case kActiveInEvening: return hour >= 20 && hour <= 23;
    case kActiveAtDawnAndDusk: return (hour >= 6 && hour <= 11) || (hour >= 19 && hour <= 22);
    case kActiveAnyHour: return 1;
    default: return 0;
  }
}

void creature_alert(int slot) {
  Creature* c = creature_in_slot(slot);
  if (c == nullptr || scene_flags.player_away == 1) return;
  c->alert = 1;
  if (movement_flags.player_hidden) hiding_action(2);
}

void creature_notice(int x, int y, int loudness, int slot) {
  Creature* found = creature_in_slot(slot);
  if (found == nullptr) return;
  Creature& c = *found;
  if (c.mode == kModePartyMember || c.relation == kRelationLeashed) return;
  const int d = distance_to_player(x, y);
  const bool asleep = c.mode == kModeAsleep;
  // An alert creature that is awake is not tested again; a sleeping one is tested even when alert.
  if ((c.alert == 1 && !asleep) || d > 13) return;
  // The modifier grows by 3 for each step beyond the first: distance 1 gives 0, distance 5 gives
  // 12.
  const int modifier = 3 * (d - 1);
  const bool heard = skill_roll(modifier, loudness * c.hearing) >= kSuccess;
  // Both senses are always rolled, and each skill is scaled by the loudness.
  const bool smelt = skill_roll(modifier, loudness * c.smell) >= kSuccess;
  // Smell takes precedence over hearing, which decides whether a waking animal sniffs or listens.
  const int result = smelt ? 2 : heard ? 1 : 0;
  if (result == 0) {
    // After a failed test, a hint is printed only when rnd(5) returns 0.
    if (rnd(5) == 0)
      creature_note(slot, asleep ? "takes a deep breath but doesn't wake up." : "turns to your direction.", 1, "");
    return;
  }
  if (!asleep) creature_note(slot, "notices you.", 1, "");
  else if (c.body == kBodyHuman) creature_note(slot, "suddenly wakes up.", 1, "");
  else if (result == 1) creature_note(slot, "wakes up focusing to listen something.", 1, "");
  else creature_note(slot, "wakes up and sniffs the air.", 1, "");
  // Restoring the saved mode is what wakes a sleeper. The any-hour activity keeps active_at_hour
  // from treating it as inactive afterwards.
  c.mode = c.saved_mode;
  c.activity = kActiveAnyHour;
  creature_alert(slot);
}

void noise_wakes_creatures(int loudness) {
  for (int slot = 0; slot < kCreatureSlots; ++slot) {
    const Creature& c = scene_creatures.creature_table[slot];
    // The loop skips empty slots and awake creatures that are already alert.
    if (c.body == kBodyNone || (c.mode != kModeAsleep && c.alert != 0)) continue;
    const int index = creature_thing_index(slot);
    // A creature with no thing entry is not on the map, so it has no cell to be tested from.
    if (index == kNone) continue;
    creature_notice(thing_list[size_t(index)].x, thing_list[size_t(index)].y, loudness, slot);
  }
}

int hiding_action(int mode) {
  switch (mode) {
    case 0:
      noise_wakes_creatures(1);
      return 0;
    case 1:
      movement_flags.player_hidden = movement_flags.player_hidden ? 0 : 1;
      draw_status();
      return 1;
    case 2:
      // The first alerted creature in view ends the hiding and returns 1; the return is 1 even
      // when the player was not hiding.
      for (int slot = 0; slot < kCreatureSlots; ++slot) {
        const Creature& c = scene_creatures.creature_table[slot];
        if (c.body == kBodyNone || c.alert != 1) continue;
        locate_creature(slot);
        if (prompt_answers.target_x == 0 || !cell_in_view(prompt_answers.target_x, prompt_answers.target_y)) continue;
        if (movement_flags.player_hidden) {
          movement_flags.player_hidden = 0;
          print_note("*eM");
        }
        return 1;
      }
      // No alerted creature is in view, so the player keeps hiding, with a note.
      if (movement_flags.player_hidden) print_note("*eL");
      return 0;
    case 3: {
      bool cover = false;
      // Cover exists when any of the eight neighbouring cells is not plain ground.
      for (int d = 0; d < 8; ++d)
        if (get_terrain(player_position.player_x + heading_dx(d), player_position.player_y + heading_dy(d)) !=
            terrain_byte::kGround)
          cover = true;
      if (cover) {
        if (movement_flags.player_hidden) {
          print_note("*eN");
          // Staying hidden still makes a noise of loudness 2, which may wake creatures.
          noise_wakes_creatures(2);
        }
        return 1;
      }
      if (movement_flags.player_hidden) {
        movement_flags.player_hidden = 0;
        print_note("*eO");
        draw_status();
      }
      return 0;
    }
    default: return 0;
  }
}

}  // namespace ndv
