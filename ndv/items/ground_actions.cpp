/*
 * Moves objects between the ground's thing list, the pack and pack animals, and changes the
 * terrain beside the player. pick_up_at walks thing_list for one cell, pick_from_thing decides how
 * many to take, and pick_up_thing checks room, shop rules and set nets before give_object puts a
 * copy in the pack. Filling and milking spend game time, so the chosen container is tracked by id
 * and its row is found again with row_after_time before make_liquid. Unpacking lays an animal's
 * load on the ground, runs pick_up_at there and then repacks the animal.
 */
#include "ndv/items/ground_actions.h"

#include <string>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/base/shell_calls.h"
#include "ndv/base/text_lines.h"
#include "ndv/base/turn_flags.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/creature_names.h"
#include "ndv/creatures/followers.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/player_log.h"
#include "ndv/interface/prompts.h"
#include "ndv/interface/sound_system.h"
#include "ndv/interface/status_panel.h"
#include "ndv/items/drinks.h"
#include "ndv/items/inventory.h"
#include "ndv/items/item_chooser.h"
#include "ndv/items/need_lists.h"
#include "ndv/items/object_database.h"
#include "ndv/items/status_drawing.h"
#include "ndv/items/water_skills.h"
#include "ndv/base/course_progress.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/move_check.h"
#include "ndv/world/scene_flags.h"
#include "ndv/world/terrain_around.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/view.h"
#include "ndv/world/weather_state.h"
#include "platform/pc.h"

namespace ndv {

PickUpState pick_up_state;
const pc::RunStateReset reset_pick_up_state("pick_up_state", pick_up_state);

namespace {

// Picking up stops once this row is taken, keeping the last rows for the
// other ways in; rows set aside take their share off the top.
constexpr int kFullPackRow = 44;
// A tool of this type with a nonzero extra is a set net.
constexpr int kNetType = 1;
constexpr int kRawFishType = 18;

// The mark of a milking on the day counter's day, as milked_day keeps it.
int32_t milking_mark(int32_t day) { return day == 0 ? kMilkedOnDayZero : day; }
constexpr int kFencesForEvent = 12;
// Only these terrain bytes count as open ground for choose_open_square.
constexpr int kOpenGround[] = {terrain_byte::kSettlement, terrain_byte::kGround};

// Also leaves the object loaded in object_store.current_object.
std::string object_name(int32_t id) {
  AnyObj(id);
  return field_text(object_store.current_object.name);
}

bool is_raw_fish(int32_t id) {
  AnyObj(id);
  return object_store.current_object.object_class == kClassFood && object_store.current_object.type == kRawFishType;
}

}  // namespace

void pick_up_at(int x, int y) {
  // Counted once before the loop. With a single thing at the cell, it is picked without a
  // question.
  const int n = count_things_at(x, y);
  for (int i = 0; i < kThingListSize; ++i) {
    notebox_state.notebox_lines = 0;
    const Thing t = thing_list[size_t(i)];
    if (t.x != x || t.y != y) continue;
    // A ripening thing's count is its ready day, so count minus the day counter gives the days
    // left.
    if (t.kind == kThingPreparing) {
      print_note("!The " + object_name(t.id) + " here will be finished after " +
                 std::to_string(t.count - player.day_counter) + " days. You may not pick it up yet.");
    } else if (t.kind == kThingCrop && t.count >= 2) {
      print_note("!The " + object_name(t.id) + " here is still growing and not yet ready to be harvested.");
    } else if (t.kind == kThingItem || t.kind == kThingCrop) {
      // After a fishing catch, only raw fish are offered.
      if (pick_up_state.fish_only_pickup == 1 && !is_raw_fish(t.id)) continue;
      if (n > 1) {
        const std::string name = object_name(t.id);
        if (t.count <= 1) print_note("?Pick up " + name + " [Y/N] ? ");
        else print_note("?Pick up some " + plural_name(t.count, name) + " (" + std::to_string(t.count) + ") [Y/N] ? ");
        if (ask_yes_no() != 1) continue;
      }
      pick_from_thing(i);
      count_weight();
      draw_status();
    }
  }
}

int pick_from_thing(int index) {
  Thing& t = thing_list[size_t(index)];
  // A lone object is taken whole and the thing is removed. A pack that refused it returns 1 and
  // leaves the thing in place.
  if (t.count < 2) {
    if (pick_up_thing(index, 1) == 0) return 1;
    remove_thing(index);
    return 0;
  }
  print_note("#Picking " + plural_name(t.count, object_name(t.id)) + ":");
  const int n = ask_amount(t.count);
  if (n <= 0 || pick_up_thing(index, n) == 0) return 1;
  // Taking all of them removes the thing; taking 3 of 5 leaves its count at 2.
  if (n >= t.count) {
    remove_thing(index);
    return 0;
  }
  t.count -= n;
  return 1;
}

int pick_up_thing(int index, int count) {
  // Each pack row set aside moves the stop row down by one: 4 rows set aside make it row 40.
  const int full_row = kFullPackRow - (kInventoryRows - pack_rows());
  if (full_row < 0 || player.inventory_ids[full_row] != 0) {
    print_note("*EE");
    return 0;
  }
  const int32_t id = thing_list[size_t(index)].id;
  // In a shop, a watched pick-up becomes a trade offer. An unwatched one is a theft: it must be
  // confirmed, and it costs a point of merit while any is left.
  if (player.in_shop == 1) {
    if (scene_flags.trader_watching) {
      if (shell_calls.trade_offer(count, id) != 1) return 0;
    } else {
      print_note("?You are about to steal [Y/N]? ");
      if (ask_yes_no() != 1) return 0;
      if (player.merit > 0) --player.merit;
    }
  }
  turn_flags.turn_used = 1;
  AnyObj(id);
  const std::string name = field_text(object_store.current_object.name);
  if (count <= 1) print_note(":Picked " + name);
  else print_note(":Picked " + std::to_string(count) + " " + plural_name(count, name) + ".");
  ObjectRecord taken = object_store.current_object;
  // Both the taken copy and the stored instance lose the net's extra, so the catch is given only
  // once.
  if (taken.object_class == kClassTool && taken.type == kNetType && taken.extra != 0) {
    // A set net gives its catch as it is taken up.
    check_net(taken.quality, taken.extra, player.day);
    taken.extra = 0;
    if (is_instance_id(id)) object_store.object_instances[id - kFirstInstanceId].extra = 0;
  }
  object_store.new_object = taken;
  // A pack with no room leaves the thing where it lies.
  return give_object(0, count) == kNoRow ? 0 : 1;
}

void discard_items() {
  print_note("#You are about discard some items for ever.");
  print_note("These items here can be discarded:");
  // lying counts the items offered and discarded counts those removed; together they choose the
  // closing message.
  int lying = 0, discarded = 0;
  for (int i = 0; i < kThingListSize; ++i) {
    const Thing& t = thing_list[size_t(i)];
    // Only items on the player's own cell with instance ids are offered.
    if (t.kind != kThingItem || t.x != player_position.player_x || t.y != player_position.player_y || !is_instance_id(t.id)) continue;
    ++lying;
    const std::string name = object_name(t.id);
    const std::string what = t.count >= 2 ? std::to_string(t.count) + " * " + name : name;
    print_note("!Discard " + what + " (Y/N)? ");
    if (ask_yes_no() != 1) continue;
    remove_thing(i);
    ++discarded;
  }
  if (lying == 0) {
    print_note("!There are no items to discard here!");
    print_note(":First drop the items you wish to discard and use this command as you are standing on them.");
    print_note(":Notice that you can only discard items that are considered to be yours.");
  } else if (discarded == 0) {
    print_note("No items were discarded.");
  } else {
    turn_flags.redraw_view = 1;
    print_note("+As you couldn't recycle these items they are now discarded for ever.");
    print_note("(If only things went away this easily outside the game.)");
  }
}

void fill_container() {
  const int row = choose_item("Select item to fill?", 0);
  if (row == kNoRow) return;
  // Filling from the rain or an animal takes time, while the rows may close
  // up: the container is followed by its id.
  const int32_t id = player.inventory_ids[row];
  AnyObj(id);
  if (object_store.current_object.object_class != kClassContainer) {
    print_note("!Nothing filled.");
    return;
  }
  const std::string container = field_text(object_store.current_object.name);
  // Water beside the player fills at once with no time spent, so the chosen row is still valid.
  if (count_terrain_flag_around(player_position.player_x, player_position.player_y, kTerrainWater) > 0) {
    print_note("?Fill with water (Y/N)? ");
    if (ask_yes_no() == 1) {
      play_sound("WATERTAK", 0);
      make_liquid(row, kWater);
      print_note("Ok.");
      return;
    }
  }
  // Rain fills only on an unroofed cell, and it takes 10 plus rnd(10) minutes.
  if (weather.raining && !terrain_has_flag(get_terrain(player_position.player_x, player_position.player_y), kTerrainRoofed)) {
    print_note("?Fill with rainwater (Y/N)? ");
    if (ask_yes_no() == 1) {
      if (shell_calls.spend_time(10 + rnd(10), "COLLECTING RAINWATER") == 1) {
        const int now = row_after_time(id, container);
        if (now == kNoRow) return;
        make_liquid(now, kWater);
        print_note("Ok.");
      }
      return;
    }
  }
  print_note("?Milk an animal (Y/N)? ");
  if (ask_yes_no() != 1) {
    print_note("*EP");
    return;
  }
  choose_direction("animal to milk");
  const int slot = creature_at(prompt_answers.target_x, prompt_answers.target_y);
  Creature* animal = creature_in_slot(slot);
  if (animal == nullptr) {
    print_note("!There isn't any creature!");
    return;
  }
  // Only creatures that can be leashed are milked. After that, a name holding "Ram" and any body
  // other than cattle, sheep or deer are refused.
  if (!can_be_leashed(slot)) {
    creature_note(slot, "doesn't want to yield milk.", 0, "");
    return;
  }
  const std::string name = field_text(animal->shown_name);
  if (name.find("Ram") != std::string::npos) {
    print_note("!Unbelievably you can't get any milk out of this ram!");
    return;
  }
  if (animal->body != kBodyCattle && animal->body != kBodySheep && animal->body != kBodyDeer) {
    print_note("!This animal cannot be milked!");
    return;
  }
  // milked_day holds the day's mark after a milking, so a second milking on the same day is
  // refused.
  if (animal->milked_day == milking_mark(player.day_counter)) {
    print_note("It seems like this " + name + " can't yield any more milk today.");
    return;
  }
  // The animal waits during the milking and gets its own mode back afterwards.
  const uint8_t mode = animal->mode;
  animal->mode = kModeWaiting;
  if (shell_calls.spend_time(5 + rnd(15), "MILKING") == 1) {
    if (const int now = row_after_time(id, container); now != kNoRow) {
      make_liquid(now, kMilk);
      print_note("Alright. Thank you for the milk, " + name + ".");
    }
  }
  // Milked or not, it yields no more today.
  animal = creature_in_slot(slot);
  // The creature is looked up again by slot after the time has passed.
  if (animal != nullptr) {
    animal->mode = mode;
    animal->milked_day = milking_mark(player.day_counter);
  }
}

void unpack_animal() {
  choose_direction("creature to be unpacked");
  const int x = prompt_answers.target_x, y = prompt_answers.target_y;
  const int slot = creature_at(x, y);
  Creature* animal = creature_in_slot(slot);
  if (animal == nullptr) {
    print_note("!You see no creature there!");
    return;
  }
  const std::string name = field_text(animal->shown_name);
  if (!can_be_leashed(slot)) {
    print_note("!" + name + " refuses from unpacking!");
    return;
  }
  // laid counts the load entries moved to the ground.
  int laid = 0;
  for (int i = 0; i < kCreatureItems; ++i) {
    if (animal->Item[i] == 0) continue;
    // A full list of things leaves the load on the animal's back.
    if (!add_thing(kThingItem, x, y, animal->Item[i], animal->item_count[i])) continue;
    animal->Item[i] = 0;
    animal->item_count[i] = 0;
    ++laid;
  }
  if (laid == 0) {
    print_note("!" + name + " carries nothing!");
    return;
  }
  // The load is offered back through pick_up_at, then pack_items_at runs for the animal at that
  // cell.
  pick_up_at(x, y);
  print_note("Required items picked. Re-packing " + name + ":");
  pack_items_at(slot, x, y);
}

int choose_open_square(std::string_view verb) {
  choose_direction("where to " + std::string(verb));
  const int terrain = get_terrain(prompt_answers.target_x, prompt_answers.target_y);
  for (int open : kOpenGround) {
    if (terrain != open) continue;
    // Open ground with a mover on it is refused with kSomeoneStandsThere.
    if (!mover_stands_at(prompt_answers.target_x, prompt_answers.target_y)) return 1;
    print_note(kSomeoneStandsThere);
    return 0;
  }
  print_note("!You can't " + std::string(verb) + " over there!");
  print_note("There should be open space over there in order to " + std::string(verb) + ".");
  return 0;
}

void build_fence() {
  // Fences cannot be built on the world map.
  if (loaded_map.map_level == kWorldMapKind) {
    print_note("!You can't build fence on the wilderness map! Use [ENTER] to zoom into terrain.");
    return;
  }
  if (choose_open_square("build a fence") == 0) return;
  const int x = prompt_answers.target_x, y = prompt_answers.target_y;
  // The need list asks for five wooden stakes.
  if (need_check("build a fence\n?FENCE\nWOODEN STAKE*5\n") == -1) return;
  if (shell_calls.spend_time(15, "BUILDING A FENCE") != 1) return;
  set_terrain(x, y, terrain_byte::kFence);
  print_note("Ok.");
  // The centre map only: its rows 13..35 and columns 21..68.
  int fences = 0;
  for (int fy = kMapOffsetY + 1; fy <= kMapOffsetY + kMapRows; ++fy)
    for (int fx = kMapOffsetX + 1; fx <= kMapOffsetX + kMapColumns; ++fx)
      fences += get_terrain(fx, fy) == terrain_byte::kFence;
  // Fences are recounted after each one is built; twelve or more in the centre map raise
  // kFenceEvent.
  if (fences >= kFencesForEvent) task_event(kFenceEvent);
}

}  // namespace ndv
