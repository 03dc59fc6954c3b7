/*
 * Handles swimming across water, drinking from rain, open water or snow, and fishing with a net,
 * rod, club or spear. swim_across repeats SWIMMING checks, one per game minute, until the distance
 * is covered, then steps the player across. go_fishing either stores a thrown net on the map with
 * the day and its check result, or spends an hour or more and hands the catch to catch_fish. That
 * net is later emptied through check_net, which uses net_catch. The species of each fish comes
 * from a d21 roll looked up by fishing method.
 */
#include "ndv/items/water_skills.h"

#include <cstdlib>
#include <string>

#include "ndv/base/course_progress.h"
#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/program_state.h"
#include "ndv/base/random.h"
#include "ndv/base/shell_calls.h"
#include "ndv/base/sleep_state.h"
#include "ndv/base/text_case.h"
#include "ndv/base/text_lines.h"
#include "ndv/base/turn_flags.h"
#include "ndv/creatures/skill_roll.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/prompts.h"
#include "ndv/interface/sound_system.h"
#include "ndv/interface/status_panel.h"
#include "ndv/items/condition.h"
#include "ndv/items/drinks.h"
#include "ndv/items/guardians.h"
#include "ndv/items/inventory.h"
#include "ndv/items/item_chooser.h"
#include "ndv/items/object_database.h"
#include "ndv/items/skills.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/player_movement.h"
#include "ndv/world/terrain_around.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/view.h"
#include "ndv/world/weather_state.h"

namespace ndv {

namespace {

// The species of a d21 roll for each way of fishing: net, club, rod.
const char* fish_species(int roll, int method) {
  // With a net, rolls 1-7 give perch, 8-12 roach, 13-14 bream, 15-16 pike, and 17-21 pick from the
  // five rare kinds (19 gives SALMON).
  if (method == kFishByNet) {
    if (roll <= 7) return "PERCH";
    if (roll <= 12) return "ROACH";
    if (roll <= 14) return "BREAM";
    if (roll <= 16) return "PIKE";
    constexpr const char* kRare[] = {"PIKE-PERCH", "TROUT", "SALMON", "BURBOT", "LAVARET"};
    return kRare[roll - 17];
  }
  // With a club, rolls 1-16 give pike, 17-18 roach, 19-21 perch.
  if (method == kFishByClub) return roll <= 16 ? "PIKE" : roll <= 18 ? "ROACH" : "PERCH";
  // Rods, the remaining case: 1-8 perch, 9-16 roach, 17-21 one of the five kinds in the table
  // below.
  if (roll <= 8) return "PERCH";
  if (roll <= 16) return "ROACH";
  constexpr const char* kRare[] = {"PIKE", "BREAM", "PIKE-PERCH", "TROUT", "SALMON"};
  return kRare[roll - 17];
}

// A roofed cell under the player blocks both drinking raindrops and eating snow.
bool sheltered() { return terrain_has_flag(get_terrain(player_position.player_x, player_position.player_y), kTerrainRoofed) != 0; }

}  // namespace


int stroke_progress(int result) {
  constexpr int kStrokes[] = {-1, -2, 4, 6};
  // Only the low two bits of the result are used, so 0 gives -1, 1 gives -2, 2 gives 4 and 3 gives
  // 6.
  return kStrokes[result & 3];
}

void swim_across() {
  // This is read before the move. A swimmer who began in water is never offered the way back.
  const bool started_in_water = terrain_has_flag(get_terrain(player_position.player_x, player_position.player_y), kTerrainWaterSurface) != 0;
  choose_direction("direction where to swim");
  const int x = prompt_answers.target_x, y = prompt_answers.target_y;
  if (!terrain_has_flag(get_terrain(x, y), kTerrainWaterSurface)) {
    print_note("*SE");
    return;
  }
  // The distance depends on the map: 100 on the world map, 3 on a local map, 1 otherwise.
  const int distance = loaded_map.map_level == kWorldMapKind ? 100 : loaded_map.map_level == kLocalMapKind ? 3 : 1;
  print_note("*SF");
  print_note(":Hold on for a moment ...");
  play_sound("WTRWORK", 0);
  float covered = 0;
  int fumbles_in_row = 0;
  bool struggled = false, asked = false;
  while (covered < float(distance)) {
    player.fatigue += 0.1f;
    int stroke = stroke_progress(skill_check(encumbrance(), "SWIMMING", 0));
    // Off the world map every stroke counts as 3 and covers 2.7. A local swim therefore takes two
    // minutes, and no fumble can happen there.
    if (loaded_map.map_level != kWorldMapKind) stroke = 3;
    // On the world map a success covers 3.6, so 100 needs 28 strokes. A result of -2 makes no way
    // but still breaks the run of fumbles.
    if (stroke > 0) covered += float(stroke) * 0.9f;
    if (stroke == -1) {
      ++fumbles_in_row;
      // At the second fumble in a row, a swimmer who started on land is asked once whether to turn
      // back; saying yes ends the swim where it began.
      if (fumbles_in_row == 2) {
        struggled = true;
        if (!started_in_water && !asked) {
          asked = true;
          print_note("*SG");
          print_note("*XU");
          if (ask_yes_no() == 1) {
            print_note("*XV");
            return;
          }
          print_note("*XX");
        }
      }
      // A third fumble in a row drowns the swimmer.
      if (fumbles_in_row >= 3) {
        print_note("*SH");
        shell_calls.player_died("You drowned.");
        return;
      }
    } else {
      fumbles_in_row = 0;
    }
    spend(1, "swimming");
    // Something else may have ended the game while the minute passed.
    if (game_over()) return;
  }
  face_towards(x, y);
  const int from_x = player_position.player_x, from_y = player_position.player_y;
  const std::string from_map = field_text(player.map_name);
  move_player(1, 1, "");
  if (game_over()) return;  // a trap on the far shore
  turn_flags.redraw_view = 1;
  // A step refused (things or a creature in the way, a sheet he could not
  // step onto) leaves him where he started: he has crossed nothing.
  const bool moved = player_position.player_x != from_x || player_position.player_y != from_y ||
                     from_map != field_text(player.map_name);
  // The note chosen depends on whether two fumbles in a row happened during the swim.
  if (moved) print_note(struggled ? "*SK" : "*SI");
}

int drink_water() {
  bool drunk = false;
  // The three sources are offered in order: rain, water next to the player, snow. Each is asked
  // only if the one before was refused or not available.
  if (weather.raining && !sheltered()) {
    print_note("?Drink raindrops (y/n)? ");
    if (ask_yes_no() == 1) {
      report_task_event(kRaindropsDrunkEvent);
      drunk = true;
    }
  }
  if (!drunk && count_terrain_flag_around(player_position.player_x, player_position.player_y, kTerrainWater) > 0) {
    print_note("?Drink the water (y/n)? ");
    if (ask_yes_no() == 1) {
      report_task_event(kWaterDrunkEvent);
      drunk = true;
    }
  }
  // Snow is offered only in months 1-3 and 11-12, outside any roof, on the world or a local map.
  if (!drunk && (player.month < 4 || player.month > 10) && !sheltered() && (loaded_map.map_level == kWorldMapKind || loaded_map.map_level == kLocalMapKind)) {
    print_note("?Eat snow to reduce thirst (y/n)? ");
    // Eating snow reports no task event, unlike rain and water.
    drunk = ask_yes_no() == 1;
  }
  if (!drunk) return 0;
  // Thirst is quenched only if the minute is actually spent, but the player still counts as having
  // drunk.
  if (spend(1, "drinking liquid") == 1) quench_thirst();
  return 1;
}

void catch_fish(int count, int method) {
  // The guardian is told before the count is checked, so an empty catch counts as well.
  note_guardian_act(2, 3);
  if (count <= 0) {
    print_note("*SL");
    return;
  }
  report_task_event(kFishCaughtEvent);
  show_status_picture(110);
  play_sound("SPLASH", 0);
  print_note(":@You caught " + std::to_string(count) + " tasty looking fish.");
  print_note("*XZ");
  // Each fish comes into the pack; what the pack has no room for is left
  // lying on the player's cell.
  for (int i = 0; i < count; ++i) {
    const int id = find_object(fish_species(rnd(21) + 1, method), 0);
    // A species without a matching object is skipped, so fewer fish than counted may arrive.
    if (id == 0) continue;
    copy_template(id);
    give_or_lay_down(1);
  }
}

int net_catch(int quality, int set_day, int today) {
  int fish = 0;
  // Only qualities 2 and 3 catch anything: 1d6 and 2d6 fish per day.
  if (quality == 2) fish = rnd(6) + 1;
  if (quality == 3) fish = (rnd(6) + 1) + (rnd(6) + 1);
  // The days the net lay in the water, across the month's end as well.
  const int days = ((today - set_day) % 30 + 30) % 30;
  fish *= 2 * days;
  // For example, 2d6 = 7 over 5 days gives 70, which is replaced by 20 + rnd(30).
  if (fish > 60) fish = 20 + rnd(30);
  return fish;
}

void check_net(int quality, int set_word, int day) {
  print_note("*SM");
  play_sound("WTRWORK", 0);
  const int fish = net_catch(quality, set_word, day);
  print_note(fish > 0 ? "*SN" : "*SO");
  catch_fish(fish, kFishByNet);
}

void go_fishing() {
  const int row = choose_item("Select fishing equipment?", 0);
  if (row < 0 || row >= kInventoryRows) return;
  AnyObj(player.inventory_ids[row]);
  // A copy is taken because the AnyObj calls that follow overwrite current_object.
  const ObjectRecord gear = object_store.current_object;
  const bool net = gear.object_class == kClassTool && gear.type == 1;
  const bool rod = gear.object_class == kClassTool && gear.type == 2;
  const bool club = text_upper(field_text(gear.second_text)) == "CLUB";
  const bool spear = gear.object_class == kClassWeapon && gear.type == 2;
  if (!net && !rod && !club && !spear) {
    print_note("!You can't fish with that!");
    return;
  }
  // The FISHING check is made before anything else, so it counts even when the net's target cell
  // is refused.
  int r = skill_check(0, "FISHING", 0);
  if (net) {
    choose_direction("where to throw this net");
    if (!terrain_has_flag(get_terrain(prompt_answers.target_x, prompt_answers.target_y), kTerrainFishWater)) {
      print_note("*sC");
      return;
    }
    // The row keeps the one net thrown; the rest stay in the pack.
    if (player.inventory_counts[row] > 1) split_stack(row);
    const int use_row = row;
    AnyObj(player.inventory_ids[use_row]);
    // The net object stores today's day and the check's result. net_catch only yields fish for
    // qualities 2 and 3.
    object_store.current_object.extra = int16_t(player.day);
    object_store.current_object.quality = uint8_t(r);
    store_object(use_row);
    const int32_t id = player.inventory_ids[use_row];
    // If the net cannot be dropped on the cell, it stays in the pack and nothing is reported.
    if (drop_object_at(1, id, prompt_answers.target_x, prompt_answers.target_y) == 0) return;
    remove_object(use_row, 1);
    play_sound("SPLASH", 0);
    print_note(":@You set your net into the water.");
    print_note("*sD");
    return;
  }
  // Only gear whose name contains FISHING fishes as a rod. Clubs and spears both use the club
  // species.
  const int method = ascii_upper(field_text(gear.name)).find("FISHING") != std::string::npos ? kFishByRod : kFishByClub;
  print_note(method == kFishByRod ? "*SQ" : "*SP");
  // Time shrinks with the result: r = 0 gives 180 to 239 minutes. Only r = 3 can fall below 60,
  // and it is then raised to 61.
  int minutes = (3 - r) * 60 + rnd(60);
  if (minutes < 60) minutes = 61;
  timed_action.activity_sound = "WATERTAK";
  show_status_picture(106);
  if (spend(minutes, "fishing") != 1) return;
  report_task_event(kFishedEvent);
  // Results 0 and 1 cost the full time and bring no fish.
  if (r == 0) {
    print_note("*SR");
    return;
  }
  if (r == 1) {
    print_note("*SS");
    return;
  }
  int count = r == 2 ? roll_d6(1) : roll_d6(2);
  // A club takes exactly one fish, whatever the result.
  if (method == kFishByClub) count = 1;
  catch_fish(count, method);
}

}  // namespace ndv
