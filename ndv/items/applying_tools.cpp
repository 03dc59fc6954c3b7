/*
 * Carries out the apply command on the tool in an inventory row. apply_tool splits one tool off a
 * stack, loads it into object_store.current_object with AnyObj, checks that it counts as a tool
 * and dispatches on its type to the handlers below. Handlers that change the object reload it by
 * id and write it back with store_object. Prompts, spent time and used-up items can move the rows,
 * so ids are kept and rows are found again with row_holding before anything is stored. The turn is
 * marked used once dispatch has run.
 */
#include "ndv/items/applying_tools.h"

#include <string>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/program_state.h"
#include "ndv/base/shell_calls.h"
#include "ndv/base/text_lines.h"
#include "ndv/base/turn_flags.h"
#include "ndv/creatures/followers.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/prompts.h"
#include "ndv/interface/status_panel.h"
#include "ndv/items/drinks.h"
#include "ndv/items/inventory.h"
#include "ndv/items/item_chooser.h"
#include "ndv/items/need_lists.h"
#include "ndv/items/object_database.h"
#include "ndv/items/status_drawing.h"
#include "ndv/items/trap_setting.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/player_movement.h"
#include "ndv/world/terrain_around.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/view.h"

namespace ndv {

namespace {

// Tool type numbers as stored in the object's type field; apply_tool switches on them.
constexpr uint8_t kNet = 1, kSaunaScoop = 7, kRope = 9, kHorn = 10, kTrap = 12, kWatercraft = 13, kTorch = 14,
                  kEmptyLamp = 15, kLamp = 16, kShovel = 17, kSkis = 40, kSkiStick = 41;

std::string name_of_current() { return field_text(object_store.current_object.name); }

}  // namespace

// Each AnyObj overwrites the current object, and the loop runs on past a match, so only lies_here
// records whether some item on the player's cell is a watercraft.
void board_watercraft() {
  bool lies_here = false;
  for (const Thing& t : thing_list) {
    if (t.kind != kThingItem || t.x != player_position.player_x || t.y != player_position.player_y) continue;
    AnyObj(t.id);
    lies_here = lies_here || (object_store.current_object.object_class == kClassVehicle && object_store.current_object.type == kWatercraft);
  }
  if (!lies_here) {
    print_note("*ET");
    return;
  }
  // Already on water, boarding only sets in_punt; later moves then push the craft along.
  if (terrain_has_flag(get_terrain(player_position.player_x, player_position.player_y), kTerrainWater)) {
    print_note(":Just move normally to shove your watercraft ahead.");
    movement_flags.in_punt = 1;
    return;
  }
  // On land, the chosen neighbouring cell must be water. The player turns to face it and moves
  // there with in_punt set.
  choose_direction("where you wish to move");
  if (!terrain_has_flag(get_terrain(prompt_answers.target_x, prompt_answers.target_y), kTerrainWater)) {
    print_note("*EU");
    return;
  }
  face_towards(prompt_answers.target_x, prompt_answers.target_y);
  movement_flags.in_punt = 1;
  move_player(1, 1, "You are now moving on your watercraft.");
}

void toggle_skis(int row) {
  AnyObj(player.inventory_ids[row]);
  // extra is the worn flag: 0 off, 1 on.
  if (object_store.current_object.extra == 0) {
    object_store.current_object.extra = 1;
    print_note("You are wearing skis now.");
  } else {
    object_store.current_object.extra = 0;
    print_note("You take off your skis.");
  }
  store_object(row);
}

// extra is the lit flag. days counts the fuel left, and 0 means burnt out, which refuses lighting
// and clears extra.
void light_or_douse(int row, int on) {
  const int32_t id = player.inventory_ids[row];
  AnyObj(id);
  const std::string name = name_of_current();
  if (!on) {
    print_note("You put out your " + name + ".");
    object_store.current_object.extra = 0;
  } else if (object_store.current_object.days != 0) {
    // need_check returns -1 when no fire or burning light is at hand, and the lamp then stays
    // unlit.
    if (need_check("light the " + name + "\nFIRE\n") == -1) {
      print_note("!You need to stand beside a fire or have another burning light source in your inventory!");
      return;
    }
    // The object is reloaded by id so the change lands on this item whatever need_check left in
    // the current object.
    AnyObj(id);
    print_note("You light your " + name + ".");
    object_store.current_object.extra = 1;
  } else {
    print_note("Your " + name + " has burnt out and can't be lighted.");
    object_store.current_object.extra = 0;
  }
  // The row is found again because need_check may have moved the rows; an item no longer carried
  // is not stored.
  const int now = row_holding(id);
  if (now != kNoRow) store_object(now);
}

void fill_lamp(int row) {
  const int32_t lamp = player.inventory_ids[row];
  AnyObj(lamp);
  const std::string name = name_of_current();
  print_note("!" + name + " has no oil and can not be lighted!");
  print_note("*EV");
  if (ask_yes_no() != 1) return;
  const int oil_row = choose_item("What to use as a lamp oil?", kClassContainer);
  // A negative or out-of-range row means nothing was chosen.
  if (oil_row < 0 || oil_row >= kInventoryRows) return;
  AnyObj(player.inventory_ids[oil_row]);
  // Only container type 97 counts as oil.
  if (object_store.current_object.object_class != kClassContainer || object_store.current_object.type != 97) {
    print_note("*EW");
    return;
  }
  const int oil_id = player.inventory_ids[oil_row];
  // The lamp's row is found again after the prompts. The lamp becomes kLamp with days 255.
  const int lamp_row = row_holding(lamp);
  if (lamp_row == kNoRow) return;
  AnyObj(lamp);
  object_store.current_object.days = 255;
  object_store.current_object.type = kLamp;
  print_note("+" + name + " is now filled and ready to be lighted.");
  store_object(lamp_row);
  int from = row_holding(oil_id);
  if (from == kNoRow) return;
  // One bottle is split off a stack before use, and its row is found again because the split can
  // move it.
  if (player.inventory_counts[from] > 1) split_stack(from);
  use_up_liquid(row_holding(oil_id), 0.5f);
}

void take_sauna() {
  // Water is required first; with -1, need_check has refused.
  if (need_check("throw water on the sauna stove\nWATER\n") == -1) return;
  // A fire or ashes near the player and fireplace terrain near the player must both be present.
  if ((thing_near_player(kThingFire) || thing_near_player(kThingAshes)) &&
      terrain_near_player(terrain_byte::kFireplaceBytes)) {
    spend(1, "saunoing");
    // Spending the time can end the game, and then no further note is shown.
    if (game_over()) return;
    print_note("*sM");
    print_note("*sN");
    fade_view();
  } else {
    print_note("*sL");
  }
}

void apply_tool(int row) {
  movement_flags.ski_state = 0;
  // Only one tool of a stack is applied.
  if (player.inventory_counts[row] > 1) split_stack(row);
  // The tool is followed by its instance: a trap set or a sauna's water may
  // empty and close up the rows.
  const int32_t id = player.inventory_ids[row];
  AnyObj(id);
  // The object is refused only when its class is not a tool and its type is not 3.
  if (object_store.current_object.object_class != kClassTool && object_store.current_object.type != 3) {
    print_note("!That's not a tool!");
    reissue_object(row);
    return;
  }
  const uint8_t type = object_store.current_object.type;
  // Whatever the tool, using it gives him away.
  movement_flags.player_hidden = 0;
  draw_status();
  // Types 100 to 149 are keys; the type is passed on to pick the door.
  if (type >= 100 && type <= 149) {
    use_key_on_door(type);
  } else {
    switch (type) {
      case kNet: print_note("!Try FISHING skill to use your net."); break;
      case kSaunaScoop: take_sauna(); break;
      case kRope:
        // Only a rope of quality 3 or more opens the leash command.
        if (object_store.current_object.quality >= 3) leash_command(row);
        else print_note("+This item alone has no special usage. It's used to tie thing together.");
        break;
      case kHorn: print_note(":You produce a fancy sound."); break;
      case kTrap: set_trap(row); break;
      case kWatercraft: board_watercraft(); break;
      case kTorch:
      // A tool that is out (extra 0) is lit, and a lit one is put out.
      case kLamp: light_or_douse(row, object_store.current_object.extra == 0 ? 1 : 0); break;
      case kEmptyLamp: fill_lamp(row); break;
      case kShovel: dig_pit(); break;
      case kSkis: toggle_skis(row); break;
      case kSkiStick:
        print_note("!Try to wield a ski stick after you've put your skis on in order to ski!");
        break;
      default: break;
    }
  }
  // The turn counts as used even when the handler refused with a note.
  turn_flags.turn_used = 1;
  const int now = row_holding(id);
  if (now != kNoRow) reissue_object(now);
}

}  // namespace ndv
