/*
 * Leads a chosen skill to its activity. skill_command asks for a skill on the use page. use_skill
 * refuses while a creature attacks next to the player; otherwise it marks the turn used and saves
 * the screen. dispatch_skill then matches the name by substring and calls every activity whose
 * word the name contains.
 */
#include "ndv/items/skill_use.h"

#include <string>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/shell_calls.h"
#include "ndv/base/text_lines.h"
#include "ndv/base/turn_flags.h"
#include "ndv/creatures/creature_belongings.h"
#include "ndv/creatures/wound_care.h"
#include "ndv/creatures/wounds.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/prompts.h"
#include "ndv/interface/screen_buffers.h"
#include "ndv/interface/status_panel.h"
#include "ndv/items/eating_cooking.h"
#include "ndv/items/hide_work.h"
#include "ndv/items/lore_and_farming.h"
#include "ndv/items/rituals.h"
#include "ndv/items/skills.h"
#include "ndv/items/survival.h"
#include "ndv/items/timbercraft.h"
#include "ndv/items/tracking.h"
#include "ndv/items/water_skills.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/player_movement.h"
#include "ndv/world/terrain_around.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_record.h"
#include "ndv/world/view.h"

namespace ndv {

namespace {

// Substring test: true when word occurs anywhere in name.
bool has(std::string_view name, std::string_view word) { return name.find(word) != std::string_view::npos; }

}  // namespace

void dispatch_skill(std::string_view name) {
  // Skiing is a skill of the move, not of a fight: its note says how it is used.
  if (has(name, "SKIING")) {
    print_note("*SD");
    return;
  }
  // Here the test is reversed: the skill's name must be a piece of the fighting list. An empty
  // name is excluded because an empty text is found in every text.
  if (!name.empty() && has("UNARMED SHIELD DODGE DAGGER SWORD BOW CROSSBOW CLUB FLAIL WHIP AXE SPEAR", name)) {
    print_note("*SB");
    return;
  }
  // Fishing does not return, unlike the two branches above. Every later test is still made, so a
  // name containing several of the words runs each of their activities.
  if (has(name, "FISHING")) {
    if (count_terrain_flag_around(player_position.player_x, player_position.player_y, kTerrainFishWater) == 0) {
      print_note("*sW");
    } else {
      go_fishing();
    }
  }
  if (has(name, "RITUAL")) ritual_command();
  if (has(name, "AGRICULTURE") && !refuse_on_world_map()) agriculture();
  if (has(name, "FORAGING") && !refuse_on_world_map()) forage();
  if (has(name, "WEATHERLORE")) forecast_weather();
  if (has(name, "SWIMMING")) swim_across();
  if (has(name, "CLIMBING")) climb_command();
  // The lockcraft check's result, a roll from 0 to 3, is handed to force_door_lock.
  if (has(name, "LOCKCRAFT")) force_door_lock(skill_check(10, "LOCKCRAFT", 0));
  if (has(name, "TIMBERC") && !refuse_on_world_map()) timbercraft_menu();
  if (has(name, "HIDEWORKIN")) {
    switch (choice_menu(3, "Hideworking option", "Skin the carcass", "1.Cure the skin (for preservation)",
                        "2.Tan the skin")) {
      case 'S': skin_carcass(); break;
      case '1': cure_hide(); break;
      case '2': tan_hide(); break;
      default: break;
    }
  }
  if (has(name, "TRACKING")) {
    if (loaded_map.map_level != kWorldMapKind) print_note("*s[");
    else search_tracks();
  }
  if (has(name, "PHYSICIAN")) {
    // A slot of 0 means no wound was chosen. Screen copy 1 is restored either way, before any
    // treatment.
    const int slot = choose_wound();
    restore_screen_copy(1);
    if (slot != 0) treat_wound(slot);
  }
  if (has(name, "SURVIVAL")) survival_menu();
  if (has(name, "COOKERY")) cooking_menu(skill_check(0, "COOKERY", 0));
  if (has(name, "WOODCARVING")) woodcarving();
}

int use_skill(int index) {
  // An index outside the table, or an unnamed slot, returns 0 without using the turn.
  if (index < 0 || index >= kSkillCount) return 0;
  const std::string name = field_text(player.skill_table.names[index]);
  if (name.empty()) return 0;
  show_command_name(name);
  if (const int attacker = adjacent_attacker(); attacker != 0) {
    // Seen as the fight is: an enemy on a cell he does not see (behind him,
    // in the dark) is felt, not seen.
    int x = 0, y = 0;
    // The attacker's id, less kCreatureIdBase, gives the slot that creature_cell looks up. The
    // turn is not marked used here.
    const bool seen = creature_cell(attacker - kCreatureIdBase, x, y) && cell_in_view(x, y) == 1;
    print_note(seen ? "*sB" : "*sJ");
    return 1;
  }
  print_note(":Using: " + name);
  // The turn is marked used before the activity runs, even if that activity is then cancelled.
  turn_flags.turn_used = 1;
  save_screen_and_palette();
  dispatch_skill(name);
  return 1;
}

int skill_command() {
  const int index = shell_calls.choose_skill(kSkillPageUse);
  // The screen is restored whether or not a skill was chosen. The function returns 1 even when
  // use_skill refused.
  restore_saved_screen();
  if (index == kNoSkillChosen) return 0;
  use_skill(index);
  return 1;
}

}  // namespace ndv
