/*
 * Runs the player's trap work. trap_menu reads one key and either hands off to improve_trap,
 * prints the bait advice, or sends one of four traps to make_object with its need list.
 * improve_trap, set_trap and dig_pit each take a cell, spend game minutes, and only then change
 * the thing list. Whenever minutes pass, the trap is found again by its saved cell before it is
 * touched, because the thing list may have changed in the meantime.
 */
#include "ndv/items/trap_setting.h"

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/shell_calls.h"
#include "ndv/base/sleep_state.h"
#include "ndv/base/text_lines.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/prompts.h"
#include "ndv/interface/status_panel.h"
#include "ndv/items/ground_actions.h"
#include "ndv/items/inventory.h"
#include "ndv/items/making.h"
#include "ndv/items/need_lists.h"
#include "ndv/items/object_database.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/view.h"

namespace ndv {

namespace {

constexpr int kTrapSetting = 104;
constexpr int kCovered = 10;

// The traps of the trap menu: key, need-list header, minutes, product.
struct TrapProduct {
  char key;
  const char* header;
  int minutes;
  const char* product;
};
constexpr TrapProduct kTrapProducts[] = {
    {'1', "K\x8EP\x8EL\x8ELAUTA NEEDS", 80, "\"K\x84p\x84l\x84lauta\"-Fox trap"},
    {'2', "LOOP SNARE NEEDS", 15, "Loop snare"},
    {'3', "SMALL LEVER-TRAP", 50, "Small lever-trap"},
    {'4', "BIG LEVER-TRAP", 90, "Big lever-trap"},
};

// The trap thing at the cell, kNone when there is none.
int trap_at(int x, int y) { return find_thing(kThingTrap, x, y); }

}  // namespace

void trap_menu() {
  set_more_topic("TRAPS");
  note_more();
  const int key = choice_menu(7, "Trap construction", "Cover up the trap", "Improve the trap-pit",
                              "Set a bait to the trap", "1.Make a \"K\x84p\x84l\x84lauta\"-Fox trap",
                              "2.Make a Loop snare", "3.Make a Small lever-trap", "4.Make a Big lever-trap");
  if (key == 0) return;
  MakeState& m = make_state;
  // Records the category, a blank and the chosen key; the four product keys get one more blank.
  m.repeat_keys = std::string{m.category, ' ', char(key)};
  if (key >= '1' && key <= '4') m.repeat_keys += ' ';
  switch (key) {
    case 'C': improve_trap(0); return;
    case 'I': improve_trap(1); return;
    case 'S':
      print_note("#To set a bait:");
      print_note("First <w>ield the bait (raw meat or fish).");
      print_note("Then just <t>hrow it on the trap and that's it.");
      return;
    default: break;
  }
  // Only keys '1' to '4' match a row here; any other key left over from the switch makes nothing.
  for (const TrapProduct& t : kTrapProducts) {
    if (t.key != key) continue;
    SET_need(t.header);
    make_object(t.minutes, t.product);
  }
}

void improve_trap(int mode) {
  choose_direction("location of the trap");
  int trap = prompt_answers.target_x == 0 && prompt_answers.target_y == 0 ? find_thing(kThingTrap, 0, 0) : trap_at(prompt_answers.target_x, prompt_answers.target_y);
  if (trap == kNone) {
    print_note("!There is no trap!");
    return;
  }
  // The cell is saved because the index may not point at the same trap once time has been spent.
  const int x = thing_list[size_t(trap)].x, y = thing_list[size_t(trap)].y;
  if (mode == 0) {
    show_status_picture(kTrapSetting);
    if (spend(10, "COVERING UP THE TRAP") != 1) return;
    // The trap is found again after the ten minutes; if it is gone, the cover is not applied to
    // anything.
    trap = trap_at(x, y);
    if (trap == kNone) return;
    print_note(":You cover up the trap with pine twigs and moss.");
    // A count of kCovered is the covered mark; the improve branch below checks for it.
    thing_list[size_t(trap)].count = kCovered;
    return;
  }
  const Thing& pit = thing_list[size_t(trap)];
  // Only an uncovered plain pit (id 1) qualifies; a pole pit (id 2) or a set trap object is
  // refused.
  if (pit.count == kCovered || pit.id != 1) {
    print_note("!You can only improve not covered pit-type traps!");
    return;
  }
  print_note("#You can improve this trap-pit by setting sharp, upright poles at the bottom.");
  // A result of -1 from the need check ends the improvement before any time is spent.
  if (need_check("improve the trap with sharp poles\nCUTTING WEAPON\nWOODEN STAKE*6\n") == -1) return;
  show_status_picture(kTrapSetting);
  if (spend(30, "IMPROVING THE TRAP") != 1) return;
  trap = trap_at(x, y);
  // The check is repeated after the thirty minutes so that only a pit still plain becomes a pole
  // pit.
  if (trap == kNone || thing_list[size_t(trap)].id != 1) return;
  thing_list[size_t(trap)].id = 2;
  print_note(":You set sharp poles at the bottom of the pit.");
}

void set_trap(int row) {
  choose_direction("where to set the trap");
  if (loaded_map.map_level == kWorldMapKind) {
    print_note("!You can't set your trap on the wilderness map!");
    return;
  }
  // A target of 0,0 ends the setting silently, before any time is spent.
  if (prompt_answers.target_x == 0 && prompt_answers.target_y == 0) return;
  const int x = prompt_answers.target_x, y = prompt_answers.target_y;
  if (terrain_has_flag(get_terrain(x, y), kTerrainBlocksMove)) {
    print_note("*EX");
    return;
  }
  // The row's object is loaded so its name can be read while the row still points at it.
  const int32_t id = player.inventory_ids[row];
  AnyObj(id);
  const std::string name = field_text(object_store.current_object.name);
  show_status_picture(104);
  if (spend(5, "setting a trap") != 1) return;
  // The object is looked up again after the time spent; if it is no longer carried, nothing is
  // set.
  const int now = row_after_time(id, name);
  // The trap thing carries the object's own id with count 0, which means uncovered. If the thing
  // cannot be added, the object stays in the pack.
  if (now == kNoRow || !add_thing(kThingTrap, x, y, id, 0)) return;
  remove_object(now, 1);
  print_note("*EY");
}

void dig_pit() {
  if (loaded_map.map_level == kWorldMapKind) {
    print_note("!You can't use a shovel on the wilderness map!");
    return;
  }
  if (!choose_open_square("dig a pit")) return;
  const int x = prompt_answers.target_x, y = prompt_answers.target_y;
  const int trap = find_thing(kThingTrap, x, y);
  // A trap set there is no pit: it is taken up by hand, not dug away.
  if (trap != kNone && thing_list[size_t(trap)].id > 2) {
    print_note("!There is a trap set there; take it up first.");
    return;
  }
  timed_action.activity_sound = "DIG";
  // Digging time falls with strength: strength 12 gives 144 - 36 = 108 minutes.
  if (spend(144 - 3 * player.strength, "DIGGING") != 1) return;
  if (trap == kNone) {
    // A new pit is a plain pit, id 1, uncovered.
    add_thing(kThingTrap, x, y, 1, 0);
    print_note(":@You managed to dig a pit.");
  } else {
    // Here only a pit (id 1 or 2) can remain. It is removed and the list compacted so no gap is
    // left.
    remove_thing(trap);
    compact_things();
    print_note(":@You removed the trap-pit by filling it again.");
  }
}

}  // namespace ndv
