#include "ndv/items/trap_setting.h"

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/shell_calls.h"
#include "ndv/base/sleep_state.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/prompts.h"
#include "ndv/interface/status_panel.h"
#include "ndv/items/ground_actions.h"
#include "ndv/items/inventory.h"
#include "ndv/items/object_database.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/view.h"

namespace ndv {

namespace {

int spend(int minutes, std::string_view label) {
  return shell_calls.spend_time ? shell_calls.spend_time(minutes, label) : 1;
}

}  // namespace

void set_trap(int row) {
  choose_direction("where to set the trap");
  if (map_level == kWorldMapKind) {
    print_note("!You can't set your trap on the wilderness map!");
    return;
  }
  if (target_x == 0 && target_y == 0) return;
  const int x = target_x, y = target_y;
  if (terrain_has_flag(get_terrain(x, y), kTerrainBlocksMove)) {
    print_note("*EX");
    return;
  }
  const int32_t id = player.inventory_ids[row];
  show_status_picture(104);
  if (spend(5, "setting a trap") != 1) return;
  int now = kNoRow;
  for (int r = 0; r < kInventoryRows; ++r)
    if (player.inventory_ids[r] == id) now = r;
  if (now == kNoRow || !add_thing(kThingTrap, x, y, id, 0)) return;
  remove_object(now, 1);
  print_note("*EY");
}

void dig_pit() {
  if (map_level == kWorldMapKind) {
    print_note("!You can't use a shovel on the wilderness map!");
    return;
  }
  if (!choose_open_square("dig a pit")) return;
  const int x = target_x, y = target_y;
  const int trap = find_thing(kThingTrap, x, y);
  // A trap set there is no pit: it is taken up by hand, not dug away.
  if (trap != kNone && thing_list[size_t(trap)].id > 2) {
    print_note("!There is a trap set there; take it up first.");
    return;
  }
  timed_action.activity_sound = "DIG";
  if (spend(144 - 3 * player.strength, "DIGGING") != 1) return;
  if (trap == kNone) {
    add_thing(kThingTrap, x, y, 1, 0);
    print_note(":@You managed to dig a pit.");
  } else {
    remove_thing(trap);
    compact_things();
    print_note(":@You removed the trap-pit by filling it again.");
  }
}

}  // namespace ndv
