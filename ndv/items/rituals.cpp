/*
 * Carries out the rituals picked on the rituals screen. ritual_command opens the screen in
 * choosing mode, then either hands the id to ritual_effect or runs a sacrifice or a timed reading
 * before asking appease_guardian for favour. Every effect ritual first goes through
 * perform_ritual, which checks the favour of its kind, lets the minutes pass, takes 4 favour and
 * shows the ritual's words; the effect follows only when that returns 1. Skill bonuses are written
 * into the player's skill table together with the amount added and a minute count.
 */
#include "ndv/items/rituals.h"

#include <algorithm>
#include <string>

#include "ndv/base/course_progress.h"
#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/program_state.h"
#include "ndv/base/shell_calls.h"
#include "ndv/base/text_lines.h"
#include "ndv/base/turn_flags.h"
#include "ndv/creatures/species.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/prompts.h"
#include "ndv/interface/screen_buffers.h"
#include "ndv/interface/sound_system.h"
#include "ndv/interface/status_panel.h"
#include "ndv/items/guardians.h"
#include "ndv/items/inventory.h"
#include "ndv/items/item_chooser.h"
#include "ndv/items/need_lists.h"
#include "ndv/items/object_database.h"
#include "ndv/items/status_drawing.h"
#include "ndv/items/ritual_screen.h"
#include "ndv/world/event_flags.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/player_movement.h"
#include "ndv/world/terrain_around.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/view.h"

namespace ndv {

namespace {

// The food types a sacrifice asks for.
constexpr int kRawMeatType = 4, kRawFishType = 18;

// The oath of iron: an iron weapon is made keener for hunt and battle.
void oath_of_iron() {
  // Only weapons are offered; kNoRow means the player picked nothing.
  const int row = choose_item("Select a weapon?", kClassWeapon);
  if (row == kNoRow) return;
  const int32_t id = player.inventory_ids[row];
  // The name and group below are read from object_store.current_object, which the lines after this
  // call rely on AnyObj(id) to fill.
  AnyObj(id);
  const std::string name = field_text(object_store.current_object.name);
  const std::string group = field_text(object_store.current_object.second_text);
  // The group is looked up as a piece of the space-padded list, so DAGGER, AXE, SWORD and SPEAR
  // pass. An empty group is refused first, because an empty text is found in any text.
  if (group.empty() || std::string_view(" DAGGER AXE SWORD SPEAR ").find(group) == std::string_view::npos) {
    print_note("!This weapon is not of iron!");
    return;
  }
  // A return of -1 from need_check ends the oath before any time passes or any favour is spent.
  if (need_check("perform a ritual\nFIRE\n") == -1) return;
  // Favour kind 0 is the mean of forest and water favour. The ritual may be done anywhere and
  // takes 15 minutes.
  if (perform_ritual(0, 0, 15, "OIRON.RIT") != 1) return;
  // The row may have moved while the fire was looked for: follow the weapon.
  const int at = row_after_time(id, name);
  if (at == kNoRow) return;
  AnyObj(id);
  // A copy of the weapon, with its days set to 10, replaces one piece of it: one piece is removed
  // from the row it now has, and the copy is handed back.
  object_store.new_object = object_store.current_object;
  object_store.new_object.days = 10;
  remove_object(at, 1);
  // One of a stack in a full pack finds no row of its own: it is laid down.
  give_or_lay_down(1);
}

}  // namespace

// Only the first slot whose name matches exactly is touched. A skill that still has a bonus or
// bonus minutes is left alone, so bonuses do not stack.
void give_skill_bonus(std::string_view skill_name, int bonus, int minutes) {
  SkillTable& skills = player.skill_table;
  for (int i = 0; i < kSkillCount; ++i) {
    if (field_text(skills.names[i]) != skill_name) continue;
    if (skills.bonus[i] != 0 || skills.bonus_minutes[i] != 0) return;
    // The bonus byte keeps what was really added, so that taking it away
    // again never lowers a level that the cap of 95 cut short.
    const int level = skills.level[i];
    // For example, level 80 with a bonus of 30 is raised to 95 and the bonus byte stores 15. At
    // level 95 or above, raised is not above level, so nothing is given.
    const int raised = std::min(level + bonus, 95);
    if (raised <= level) return;
    skills.level[i] = uint8_t(raised);
    skills.bonus[i] = uint8_t(raised - level);
    // The minutes are stored in a byte. The longest bonus here, 240 for tracking, fits.
    skills.bonus_minutes[i] = uint8_t(std::clamp(minutes, 0, 255));
    return;
  }
}

int perform_ritual(int favour_kind, int wilderness_only, int minutes, const char* text_file) {
  if (wilderness_only && loaded_map.map_level != kWorldMapKind) {
    print_note("!The ritual must be performed on the wilderness map!");
    return 0;
  }
  int favour = 0;
  const char* whose = "";
  if (favour_kind == 0) {
    // Integer mean: forest 7 and water 2 give 4, which the check below refuses.
    favour = (player.forest_favour + player.water_favour) / 2;
    whose = "the tundravale";
  } else if (favour_kind == 1) {
    favour = player.forest_favour;
    whose = "forest";
  } else {
    favour = player.water_favour;
    whose = "water";
  }
  // A favour of 5 or more is needed. This is checked before any time passes.
  if (favour <= 4) {
    print_note(std::string("You dare not to approach the dwellers and guardians of ") + whose + " yet.");
    print_note("You need to please them more and get closer to them.");
    return 0;
  }
  // Zero minutes, as in the blood-stop ritual, skip both the picture and the waiting. If spend
  // does not return 1, the ritual is abandoned before any favour is taken.
  if (minutes > 0) {
    show_status_picture(101);
    if (spend(minutes, "PERFORMING RITUAL") != 1) return 0;
  }
  // Favour is taken only after the time has passed, so an interrupted ritual costs nothing.
  add_favour(favour_kind, -4);
  show_ritual_file(text_file);
  report_task_event(kGuardianRitualEvent);
  return 1;
}

int sacrifice_object(int sacrifice_kind) {
  const int row = choose_item("What to sacrifice?", kClassFood);
  if (row == kNoRow) return 0;
  AnyObj(player.inventory_ids[row]);
  const std::string name = field_text(object_store.current_object.name);
  print_note("+You gently set the " + name + " on the ground as a sacrifice.");
  const int type = object_store.current_object.type;
  // The food is removed whatever it was. Only the note differs, and the function still returns 1,
  // so the caller goes on to appease the guardians even with the wrong food.
  const bool right = object_store.current_object.object_class == kClassFood &&
                     (sacrifice_kind == 2 || (sacrifice_kind == 0 && type == kRawMeatType) ||
                      (sacrifice_kind == 1 && type == kRawFishType));
  print_note(right ? "#You feel comfortable." : "#You feel a bit unsteady.");
  remove_object(row, 1);
  draw_status();
  return 1;
}

void ritual_effect(int id) {
  switch (id) {
    case 6:
      // The hunting incantation is accepted only from hour 5 to hour 7 inclusive.
      if (player.hour < 5 || player.hour > 7) {
        print_note("!This incantation must be performed early in the morning.");
        return;
      }
      if (perform_ritual(1, 0, 15, "HUNT.RIT") != 1) return;
      appease_guardian(1, 0);
      give_skill_bonus("TRACKING", 30, 240);
      return;
    case 10:
      if (perform_ritual(0, 0, 0, "BLOODS.RIT") != 1) return;
      // Every entry of the wound table's bleeding list is cleared.
      for (uint8_t& bleeding : player.player_wound_table.bleeding) bleeding = 0;
      return;
    case 11:
      if (perform_ritual(0, 0, 15, "BLOODP.RIT") == 1) give_skill_bonus("PHYSICIAN", 50, 60);
      return;
    case 15:
      if (count_terrain_flag_around(player_position.player_x, player_position.player_y, kTerrainWater) == 0) {
        print_note("!You should stand by the water.");
        return;
      }
      if (perform_ritual(2, 0, 15, "NBAN.RIT") == 1) give_skill_bonus("SWIMMING", 50, 120);
      return;
    case 16:
      if (perform_ritual(0, 0, 15, "NSAFE.RIT") == 1) ritual_state.night_safety = 1;
      return;
    case 20:
      if (perform_ritual(1, 1, 15, "FOXREQ.RIT") != 1) return;
      // A fox is picked for the trail and event 4 is left pending for later handling. This ritual
      // is allowed only on the wilderness map.
      event_flags.trail_creature = random_creature_of_species("FOX", 0);
      event_flags.pending_event = 4;
      print_note(":You hear a fox yelping nearby and notice fresh tracks beside your feet.");
      return;
    case 21:
      if (count_terrain_flag_around(player_position.player_x, player_position.player_y, kTerrainFishWater) == 0) {
        print_note("!You should stand by the fishy water!");
        return;
      }
      if (perform_ritual(2, 1, 15, "FREQ.RIT") == 1) give_skill_bonus("FISHING", 30, 60);
      return;
    case 30:
      // Token 30 is later taken by build_fire, which then treats its survival roll as a critical
      // success.
      if (perform_ritual(0, 0, 15, "FORIGIN.RIT") == 1) set_fire_token(30);
      return;
    case 40: oath_of_iron(); return;
    case 42: {
      // The view is redrawn before the direction is asked for, so the trap is chosen over the
      // current scene.
      turn_flags.redraw_view = 1;
      update_view();
      if (choose_direction("where is the trap") == 0) return;
      const int x = prompt_answers.target_x, y = prompt_answers.target_y;
      if (find_thing(kThingTrap, x, y) == kNone) {
        print_note("!You must have a trap set before you can do this ritual!");
        return;
      }
      if (perform_ritual(1, 0, 15, "FTRAP.RIT") != 1) return;
      // A cell that already holds a blessed trap gets nothing new, even though the ritual's cost
      // has already been paid.
      if (find_thing(kThingBlessedTrap, x, y) == kNone) {
        add_thing(kThingBlessedTrap, x, y, 0, 30);
        appease_guardian(1, 0);
      }
      return;
    }
    case 43:
      if (count_terrain_flag_around(player_position.player_x, player_position.player_y, kTerrainFishWater) == 0) {
        print_note("!You should stand by the fishy water!");
        return;
      }
      if (perform_ritual(2, 1, 15, "PIKE.RIT") == 1) ride_giant_pikes();
      return;
    default: return;
  }
}

void ritual_command() {
  // The screen is saved before the list is shown and restored after it, and the melody is faded,
  // whatever was chosen.
  save_screen_once();
  play_sound("MELODY1", kPlayExclusiveMinor);
  const int id = ritual_screen(RitualScreenMode::kChoose);
  restore_saved_screen();
  fade_out_sounds(3);
  if (id == kNoRitualChosen) return;
  int favour_kind = 0;
  const char* text_file = nullptr;
  switch (id) {
    // These ids go to ritual_effect, which does its own favour checks. They skip appease_guardian
    // below.
    case 6: case 10: case 11: case 15: case 16: case 20: case 21: case 30: case 40: case 42: case 43:
      ritual_effect(id);
      return;
    case 1:
      // Raw meat pleases the forest (kind 1), any food pleases both (kind 0), and raw fish pleases
      // the water (kind 2). Choosing no food ends the ritual.
      if (sacrifice_object(0) == 0) return;
      favour_kind = 1;
      break;
    case 2:
      if (sacrifice_object(2) == 0) return;
      favour_kind = 0;
      break;
    case 3:
      if (sacrifice_object(1) == 0) return;
      favour_kind = 2;
      break;
    // The comma operator sets both the favour kind and the text file.
    case 4: favour_kind = 1, text_file = "SLEEPP.RIT"; break;
    case 5: favour_kind = 1, text_file = "TIMBERP.RIT"; break;
    case 41: favour_kind = 0, text_file = "GREET.RIT"; break;
    default: return;
  }
  // Only rituals read from a text take 10 minutes. Sacrifices leave text_file null and go straight
  // to the guardians.
  if (text_file) {
    show_status_picture(101);
    if (spend(10, "PERFORMING RITUAL") != 1) return;
    show_ritual_file(text_file);
  }
  // The ritual's id is passed on. A return of 0 means the guardians gave nothing.
  if (appease_guardian(favour_kind, id) == 0) {
    print_note("!Doing this ritual feels meaningless.");
    return;
  }
  // Water rituals (kind 2) report no ritual event.
  if (favour_kind != 2) report_task_event(kRitualEvent);
}

void ride_giant_pikes() {
  print_note("Select a direction where is the water you wish to cross.");
  // Escape leaves the player on the shore: the pikes come for no direction.
  choose_direction("where do you wish to go");
  // A target of (0, 0) means no direction was chosen; survival.cpp uses the same convention.
  if (prompt_answers.target_x == 0 && prompt_answers.target_y == 0) return;
  face_towards(prompt_answers.target_x, prompt_answers.target_y);
  // The riding flag is set before move_player, so the move is made as a pike ride.
  movement_flags.riding_pikes = 1;
  move_player(1, 1, "You are now moving on giant pikes shoulders.");
  if (game_over()) return;  // a trap on the shore he was carried to
  print_note("Move normally to explore waterways.");
}

}  // namespace ndv
