/*
 * Carries out the inventory commands on a pack row picked through choose_item. inventory_command
 * runs the chooser in a loop and dispatches on inventory_screen.command_key, which the player can
 * change inside the chooser, to drop, wear, wield, take off, inspect, eat, drink or apply. Each
 * command works on the row's object instance in object_store.object_instances and changes it
 * through its flag bits for worn and for primary or secondary wielding. Timed actions go through
 * shell_calls.spend_time and then find the row again by id with row_after_time, because the pack
 * may change while time passes. Before an object is marked, stand_alone splits it off its stack so
 * that the mark touches that one object only.
 */
#include "ndv/items/inventory_commands.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/shell_calls.h"
#include "ndv/base/text_lines.h"
#include "ndv/base/turn_flags.h"
#include "ndv/creatures/behaviour.h"
#include "ndv/creatures/creature_names.h"
#include "ndv/creatures/protection.h"
#include "ndv/interface/info_browser.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/player_log.h"
#include "ndv/interface/prompts.h"
#include "ndv/interface/screen_buffers.h"
#include "ndv/interface/status_panel.h"
#include "ndv/items/applying_tools.h"
#include "ndv/items/drinks.h"
#include "ndv/items/eating_cooking.h"
#include "ndv/items/inventory.h"
#include "ndv/items/item_chooser.h"
#include "ndv/items/object_database.h"
#include "ndv/items/status_drawing.h"
#include "ndv/items/water_skills.h"
#include "ndv/world/scene_flags.h"

namespace ndv {

// Both hooks start null. wield_command calls launcher_hand after every wield and object_info calls
// show_armour_coverage, so both must be set before those commands run.
InventoryCalls inventory_calls;

namespace {

// Upper bound, in minutes, for putting on or taking off one garment.
constexpr int kLongestDressing = 15;

// Valid only for a row that holds an instance (holds_instance), because the pack stores instance
// ids offset by kFirstInstanceId.
ObjectRecord& object_in_row(int row) { return object_store.object_instances[player.inventory_ids[row] - kFirstInstanceId]; }
bool holds_instance(int row) { return pack_entry(row) == PackEntry::kInstance; }
std::string name_of(const ObjectRecord& o) { return field_text(o.name); }

// Minutes to put on or take off a garment of that weight.
int dressing_minutes(float weight) {
  // A NaN or infinite weight counts as 0; any other weight is clamped to 0..15, truncated and
  // raised to at least one minute, so 0.4 gives 1, 7.9 gives 7 and 40 gives 15.
  const float w = std::isfinite(weight) ? std::clamp(weight, 0.0f, float(kLongestDressing)) : 0.0f;
  return std::clamp(int(w), 1, kLongestDressing);
}

// One call clears bits and then sets others, so it can move a wielded object from the primary bit
// to the secondary bit.
void mark_row(int row, uint8_t clear, uint8_t set) {
  ObjectRecord& o = object_in_row(row);
  o.flags = uint8_t((o.flags & ~clear) | set);
}

// One object of the row stands alone, so that a mark touches it only; false
// when the pack has no room for the rest of the stack.
bool stand_alone(int row) {
  // After the split the row should hold a count of one; a larger count means the rest of the stack
  // found no row of its own.
  split_stack(row);
  if (player.inventory_counts[row] <= 1) return true;
  print_note("*EE");
  return false;
}

}  // namespace

// command_key is read again for each pick because the chooser's left and right keys change it. The
// screen reopens after every command except apply, and closes when the chooser returns no row or
// the key is unknown.
void inventory_command(int letter) {
  inventory_screen.command_key = char(letter);
  for (;;) {
    const int row = choose_item("INVCOM", 0);
    if (row == kNoRow) return;
    switch (inventory_screen.command_key) {
      case 'a': apply_tool(row); return;
      case 'T': take_off_command(row); break;
      case 'w': wield_command(row); break;
      case 'E': eat_object(row); break;
      case 'W': wear_command(row); break;
      case 'd': drop_command(row); break;
      case 'i': object_info(row); break;
      case 'q': drink_object(row); break;
      default: return;
    }
  }
}

void quaff_command() {
  // A result of 1 means drink_water has already handled a drink from the surroundings, so the
  // inventory is not opened.
  if (drink_water() == 1) return;
  inventory_command('q');
}

bool kept_in_use(int32_t id) {
  // Loads the object into object_store.current_object; a tool with a nonzero extra counts as in
  // use.
  AnyObj(id);
  if (object_store.current_object.object_class == kClassTool && object_store.current_object.extra != 0) {
    print_note("*EM");
    return true;
  }
  if (object_store.current_object.flags & kWorn) {
    print_note("*EN");
    return true;
  }
  return false;
}

void drop_command(int row) {
  // Set before any check, so the view is redrawn even when nothing is dropped.
  turn_flags.redraw_view = 1;
  if (!holds_instance(row)) return;
  const int32_t id = player.inventory_ids[row];
  const int count = player.inventory_counts[row];
  if (kept_in_use(id)) return;
  AnyObj(id);
  const std::string name = name_of(object_store.current_object);
  // In a shop with the trader watching, the trader refuses with a spoken line and nothing is
  // dropped.
  if (player.in_shop == 1 && scene_flags.trader_watching) {
    creature_note(find_trader(), "says: \"Please don't drop your things around here.\"", 0, "");
    return;
  }
  // A single object is dropped whole: its row is cleared and pack_inventory closes the gap.
  if (count < 2) {
    if (!drop_object_at(1, id, player_position.player_x, player_position.player_y)) {
      print_note("!There is no room left here to put it down.");
      return;
    }
    print_note(":Dropped " + plural_name(1, name) + ".");
    player.inventory_ids[row] = 0;
    player.inventory_counts[row] = 0;
    pack_inventory();
  } else {
    // For a stack the player is asked how many; 0 or less cancels without using the turn.
    const int n = ask_amount(count);
    if (n <= 0) return;
    // The turn is used before the drop is attempted, so a drop that fails for lack of room still
    // costs it.
    turn_flags.turn_used = 1;
    if (!drop_object_at(n, id, player_position.player_x, player_position.player_y)) {
      print_note("!There is no room left here to put it down.");
      return;
    }
    if (n > 1) print_note(":Dropped " + std::to_string(n) + " " + plural_name(n, name) + ".");
    else print_note(":Dropped " + plural_name(n, name) + ".");
    // remove_object takes n from the stack instead of clearing the row.
    remove_object(row, n);
  }
  // Both branches end by recounting the carried weight and redrawing the status panel.
  count_weight();
  draw_status();
}

void wear_command(int row) {
  if (!holds_instance(row)) return;
  const ObjectRecord& o = object_in_row(row);
  if (o.flags & kWorn) {
    print_note("*EG");
    return;
  }
  const std::string name = name_of(o);
  // The layer is the part of the name after its first blank, e.g. "boots" of "Leather boots". Any
  // worn clothing whose name contains that part blocks wearing. The chosen object is not worn yet,
  // so it never blocks itself.
  const size_t blank = name.find(' ');
  const std::string layer = blank == std::string::npos ? name : name.substr(blank + 1);
  for (int other = 0; other < kInventoryRows; ++other) {
    if (!holds_instance(other)) continue;
    const ObjectRecord& worn = object_in_row(other);
    if (worn.object_class == kClassClothing && (worn.flags & kWorn) &&
        name_of(worn).find(layer) != std::string::npos) {
      print_note("!Take off your " + name_of(worn) + " first!");
      return;
    }
  }
  const int32_t id = player.inventory_ids[row];
  // Any result other than 1 means dressing was interrupted, and nothing is marked.
  if (shell_calls.spend_time(dressing_minutes(o.weight), "dressing") != 1) return;
  // The row is looked up again by id because the pack can change while time passes.
  row = row_after_time(id, name);
  if (row == kNoRow || !stand_alone(row)) return;
  mark_row(row, 0, kWorn);
  print_note("+You finished dressing your " + name + ".");
}

void wield_command(int row) {
  if (!holds_instance(row)) return;
  // Each result is compared with kNoRow to tell whether that hand is empty.
  const int primary = Wielding(1), secondary = Wielding(2);
  const std::string name = name_of(object_in_row(row));
  // With both hands full nothing changes, not even a swap of an object that is already wielded.
  if (primary != kNoRow && secondary != kNoRow) {
    print_note("*EH");
    return;
  }
  // Wielding an object that is already held moves it to the other hand's bit.
  if (row == primary) {
    mark_row(row, kWieldedPrimary, kWieldedSecondary);
    turn_flags.turn_used = 1;
    print_note("*EI");
  } else if (row == secondary) {
    mark_row(row, kWieldedSecondary, kWieldedPrimary);
    turn_flags.turn_used = 1;
    print_note("*EJ");
  } else {
    // Only weapons, tools, food and timber can be held.
    const int object_class = object_in_row(row).object_class;
    if (object_class != kClassWeapon && object_class != kClassTool && object_class != kClassFood &&
        object_class != kClassTimber) {
      print_note("*EK");
      return;
    }
    // The turn is used even when the stack cannot be split.
    turn_flags.turn_used = 1;
    if (!stand_alone(row)) return;
    if (primary == kNoRow) {
      mark_row(row, 0, kWieldedPrimary);
      print_note("+" + name + " wielded as a primary weapon.");
    } else {
      mark_row(row, 0, kWieldedSecondary);
      print_note("+" + name + " wielded as a secondary weapon.");
    }
  }
  // A crossbow in one hand and its bolt in the other: it is loaded now.
  const int missile_hand = inventory_calls.launcher_hand();
  if (missile_hand == 0) return;
  // The launcher is in the other hand: 3 - 1 is 2 and 3 - 2 is 1. The name test matches both
  // "Crossbow" and "crossbow".
  const int launcher_row = Wielding(3 - missile_hand);
  if (name_of(object_in_row(launcher_row)).find("rossbow") == std::string::npos) return;
  print_note("*eA");
  // Loading takes 4 minutes. If it is interrupted, the missile is taken out of its hand, so the
  // pair no longer counts as loaded.
  if (shell_calls.spend_time(4, "LOADING THE CROSSBOW") == 1) return;
  print_note("!You didn't manage to load your crossbow!");
  const int missile_row = Wielding(missile_hand);
  // Clears whichever hand bit the missile carries.
  if (object_in_row(missile_row).flags & kWieldedPrimary) mark_row(missile_row, kWieldedPrimary, 0);
  else mark_row(missile_row, kWieldedSecondary, 0);
}

void take_off_command(int row) {
  if (!holds_instance(row)) return;
  const ObjectRecord& o = object_in_row(row);
  const std::string name = name_of(o);
  // Worn clothing takes dressing time and is then found again by id; a wielded object comes off at
  // once and uses the turn.
  if (o.flags & kWorn) {
    const int32_t id = player.inventory_ids[row];
    if (shell_calls.spend_time(dressing_minutes(o.weight), "undressing") != 1) return;
    row = row_after_time(id, name);
    if (row == kNoRow) return;
    print_note("+You take off your " + name + ".");
    mark_row(row, kWorn, 0);
    reissue_object(row);
  } else if (o.flags & (kWieldedPrimary | kWieldedSecondary)) {
    turn_flags.turn_used = 1;
    print_note("+You unwielded your " + name + ".");
    // Only the bit the object holds is cleared, and the primary bit is tested first.
    mark_row(row, (o.flags & kWieldedPrimary) ? kWieldedPrimary : kWieldedSecondary, 0);
    reissue_object(row);
  } else {
    print_note("Can't take off something you haven't even equipped (worn, wielded etc.) yet.");
  }
}

void object_info(int row) {
  if (!holds_instance(row)) return;
  const ObjectRecord& o = object_in_row(row);
  const std::string name = name_of(o);
  if (o.object_class == kClassWeapon) {
    // The result is compared with the first letter of each option.
    const int choice = choice_menu(2, "Item information", "Group", "Description");
    if (choice == 'G') {
      // The weapon's second text field holds its group, which is lowercased and given an "s".
      const std::string group = ascii_lower(field_text(o.second_text));
      print_note("+This weapon belongs to group of " + group + "s.");
      note_more();
    } else if (choice == 'D') {
      show_info_topic(name);
    }
  } else if (o.object_class == kClassClothing) {
    const int choice = choice_menu(2, "Item information", "Coverage", "Description");
    if (choice == 'C') {
      // The screen is saved before the coverage screen is shown and restored after it.
      std::vector<uint8_t> kept(kBufferBytes);
      grab_screen_to(kept.data());
      // The screen shows the loaded object: the chosen one, not the one the
      // chooser's cursor last loaded.
      AnyObj(player.inventory_ids[row]);
      inventory_calls.show_armour_coverage(1);
      blit_buffer(kept.data());
    } else if (choice == 'D') {
      // Clothing is described under the last word of its name, e.g. "boots".
      const size_t blank = name.rfind(' ');
      show_info_topic(blank == std::string::npos ? name : name.substr(blank + 1));
    }
  }
}

void exchange_weapons() {
  const int primary = Wielding(1), secondary = Wielding(2);
  if (primary == kNoRow && secondary == kNoRow) {
    print_note("*EL");
    return;
  }
  // The hand bits of each wielded object are swapped, and an empty hand stays empty, so a lone
  // primary becomes a secondary.
  if (primary != kNoRow) mark_row(primary, kWieldedPrimary, kWieldedSecondary);
  if (secondary != kNoRow) mark_row(secondary, kWieldedSecondary, kWieldedPrimary);
  print_note("#Weapons exchanged:");
  // The report is made after the swap: the old secondary is now the first weapon and the old
  // primary is the second.
  if (secondary == kNoRow) print_note("!No primary weapon.");
  else print_note("#1st weapon: " + name_of(object_in_row(secondary)));
  if (primary == kNoRow) print_note("!No secondary weapon.");
  else print_note("#2nd weapon: " + name_of(object_in_row(primary)));
}

}  // namespace ndv
