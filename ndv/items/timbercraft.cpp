/*
 * Timber work picked from a menu. Each action asks for a neighbouring cell and checks its terrain
 * or the wood lying there. It then lets time pass, either through do_timberwork, which handles the
 * list-room, skill and tool checks, or through a direct spend. Only when the time has passed does
 * it change the terrain or put the product down with lay_wood. chop_wood looks for its wood again
 * after the time, because the thing list can change while the work goes on.
 */
#include "ndv/items/timbercraft.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "ndv/base/course_progress.h"
#include "ndv/base/random.h"
#include "ndv/base/shell_calls.h"
#include "ndv/base/sleep_state.h"
#include "ndv/base/turn_flags.h"
#include "ndv/creatures/protection.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/prompts.h"
#include "ndv/interface/sound_system.h"
#include "ndv/interface/status_panel.h"
#include "ndv/items/condition.h"
#include "ndv/items/guardians.h"
#include "ndv/items/inventory.h"
#include "ndv/items/need_lists.h"
#include "ndv/items/object_database.h"
#include "ndv/items/skills.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/move_check.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/view.h"

namespace ndv {

namespace {

// Wood object types.
constexpr int kTypeTrunk = 20, kTypeLog = 21, kTypeBlock = 22;
// Pictures of the status panel.
constexpr int kFellingPicture = 102, kChoppingPicture = 109;

bool contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

// The cell chosen for the work, false on Escape.
bool chose_cell(std::string_view prompt) {
  choose_direction(prompt);
  // Escape leaves both targets at zero. This means a cell at (0, 0) is also read as Escape.
  return prompt_answers.target_x != 0 || prompt_answers.target_y != 0;
}

bool is_tree(int x, int y) { return terrain_has_flag(get_terrain(x, y), kTerrainTrees) != 0; }
// A thicket is recognised only by "Thicket" in its terrain name, not by any flag.
bool is_thicket(int x, int y) { return contains(terrain_name(get_terrain(x, y)), "Thicket"); }

// Lays count pieces of the named wood on the cell as one item.
void lay_wood(const char* name, int count, int x, int y) {
  // An id of 0 (template not found) or a count of zero or less lays nothing and shows no note. The
  // room note appears only when add_thing fails.
  const int id = find_object(std::string_view(name), 1);
  if (id != 0 && count > 0 && !add_thing(kThingItem, x, y, id, count))
    print_note("!There is no room left here to put it down.");
}

}  // namespace

int do_timberwork(int need_mode, int minutes, int picture) {
  // The wood the work makes lies on the map: with its list of things full the
  // work is not begun.
  if (!thing_list_has_room()) {
    print_note("!There is no room left here to put it down.");
    return 0;
  }
  const int r = skill_check(encumbrance(), "TIMBERCRAFT", 0);
  // A positive result divides the minutes, for example 60 with r = 3 gives 20. A result of zero or
  // below leaves the minutes unchanged.
  if (r > 0) minutes /= r;
  if (need_check(need_mode == 1 ? "timberwork\nCUTTING WEAPON\n" : "timberwork\nAXE\n") == -1) return 0;
  // Applied after the skill division, with a 30-minute floor: 20 minutes becomes 120, and 60
  // becomes 240.
  if (contains(need.tool_name, "STONE-AXE")) minutes = std::max(minutes, 30) * 4;
  show_status_picture(picture);
  timed_action.activity_sound = "TREECHOP";
  // Only a spend result of exactly 1 counts as the work being done.
  return spend(minutes, "DOING TIMBERWORK") == 1 ? 1 : 0;
}

void fell_tree() {
  choose_direction("tree to fall down");
  const int x = prompt_answers.target_x, y = prompt_answers.target_y;
  if (!is_tree(x, y)) {
    print_note("*SC");
    return;
  }
  const bool slender = is_thicket(x, y);
  // Thicket trees need a cutting weapon (need mode 1), take 30 minutes and give rnd(5)+1 slender
  // trunks. Other trees need an axe, take 60 minutes and give one trunk.
  const int mode = slender ? 1 : 2;
  const int minutes = slender ? 30 : 60;
  const char* product = slender ? kSlenderTrunkName : kTreeTrunkName;
  const int pieces = slender ? rnd(5) + 1 : 1;
  if (do_timberwork(mode, minutes, kFellingPicture) != 1) return;
  play_sound("TREEFALL", 0);
  print_note(":The tree falls down.");
  // The cell is cleared to ground before the trunk is put down on it.
  set_terrain(x, y, terrain_byte::kGround);
  lay_wood(product, pieces, x, y);
  note_guardian_act(1, 5);
  report_task_event(kTreeFelledEvent);
  turn_flags.redraw_view = 1;
}

void chop_wood(int mode) {
  if (!chose_cell(mode == kChopFirewood ? "block of wood to chop" : "trunk to chop")) return;
  const int x = prompt_answers.target_x, y = prompt_answers.target_y;
  int type = kTypeTrunk, other = 0;
  const char* wanted = "tree trunk (big, not slender one)";
  // Blocks can be cut from a log or a trunk. A log can come only from a trunk, and firewood only
  // from a block.
  if (mode == kChopBlocks) {
    type = kTypeLog;
    other = kTypeTrunk;
    wanted = "tree trunk (big, not slender one) or a log";
  } else if (mode == kChopFirewood) {
    type = kTypeBlock;
    wanted = "block of wood";
  }
  if (find_item_of_type_at(x, y, type, other) == kNone) {
    print_note("*SC");
    print_note(std::string("+You'll need a ") + wanted + ".");
    return;
  }
  // Any mode that is neither blocks nor log is treated as firewood: 8 pieces in 30 minutes. Blocks
  // give 6 pieces in 100 minutes, and a log gives 1 in 45.
  const char* product = mode == kChopBlocks ? kBlockOfWoodName : mode == kChopLog ? kLogName : kFirewoodName;
  const int pieces = mode == kChopBlocks ? 6 : mode == kChopLog ? 1 : 8;
  const int minutes = mode == kChopBlocks ? 100 : mode == kChopLog ? 45 : 30;
  // Every kind of chopping uses need mode 2, which asks for an axe.
  if (do_timberwork(2, minutes, kChoppingPicture) != 1) return;
  // The list of things may have moved while the time passed: the wood is
  // looked for again, and nothing comes of wood that is no longer there.
  const int index = find_item_of_type_at(x, y, type, other);
  if (index == kNone) return;
  // Only one piece of the source stack is used up before the product is put down.
  take_one_thing(index);
  lay_wood(product, pieces, x, y);
  turn_flags.redraw_view = 1;
}

void remove_bark() {
  choose_direction("tree to bark");
  if (!is_tree(prompt_answers.target_x, prompt_answers.target_y)) {
    print_note("*SC");
    return;
  }
  if (!is_thicket(prompt_answers.target_x, prompt_answers.target_y)) {
    print_note("You may only remove bark of trees from thickets.");
    return;
  }
  if (need_check("remove bark\nCUTTING WEAPON\n") == -1) return;
  // Takes 30 minutes plus rnd(30). If the time is given up, no bark is made.
  if (spend(30 + rnd(30), "REMOVING BARK") != 1) return;
  copy_template(find_object(std::string_view(kBarkName), 1));
  // The sheet copied from the BARK template goes to the player, or onto the ground.
  give_or_lay_down(1);
  print_note("+You slowly and carefully remove the bark getting a one big sheet of it.");
}

void cut_ice_hole() {
  if (!chose_cell("where to make a hole")) return;
  const int x = prompt_answers.target_x, y = prompt_answers.target_y;
  if (!contains(terrain_name(get_terrain(x, y)), "Ice")) {
    print_note("!There's no ice!");
    return;
  }
  // A hole is never cut under someone standing there.
  if (mover_stands_at(x, y)) {
    print_note(kSomeoneStandsThere);
    return;
  }
  // Any wielded weapon whose kind appears in the list will do. A result of 0 means none of them is
  // wielded.
  if (preferred_weapon(" AXE DAGGER SWORD SPEAR ") == 0) {
    print_note("!You should be wielding some weapon capable of breaking ice!");
    return;
  }
  if (spend(30 + rnd(60), "MAKING A HOLE IN THE ICE") != 1) return;
  // The ice cell becomes open water, and the change is shown on the next redraw.
  set_terrain(x, y, terrain_byte::kWater);
  print_note("You made a hole in the ice.");
  turn_flags.redraw_view = 1;
}

void timbercraft_menu() {
  // choice_menu returns the key character. Any other key does nothing. Cutting an ice hole is not
  // offered here.
  switch (choice_menu(5, "Timbercraft option", "1.Fall a tree down", "2.Chop a trunk into blocks",
                      "3.Chop up a woodblock for firewood", "4.Chop a trunk into a log",
                      "5.Remove (alder/willow) bark")) {
    case '1': fell_tree(); break;
    case '2': chop_wood(kChopBlocks); break;
    case '3': chop_wood(kChopFirewood); break;
    case '4': chop_wood(kChopLog); break;
    case '5': remove_bark(); break;
    default: break;
  }
}

}  // namespace ndv
