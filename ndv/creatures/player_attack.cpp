#include "ndv/creatures/player_attack.h"

#include <cstring>
#include <string>

#include "ndv/base/course_progress.h"
#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/program_state.h"
#include "ndv/base/shell_calls.h"
#include "ndv/base/turn_flags.h"
#include "ndv/creatures/combat_state.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/creature_belongings.h"
#include "ndv/creatures/hit_location.h"
#include "ndv/creatures/narration.h"
#include "ndv/creatures/player_blow.h"
#include "ndv/creatures/protection.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/prompts.h"
#include "ndv/interface/status_panel.h"
#include "ndv/items/condition.h"
#include "ndv/items/inventory.h"
#include "ndv/items/object_database.h"
#include "ndv/items/traps.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/scene_flags.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/view.h"
#include "platform/pc.h"

namespace ndv {
namespace {

// Weapon types in the catalogue: 1 strikes in no melee, 5 a bow or crossbow,
// 6 an arrow.
constexpr uint8_t kNoMeleeType = 1, kBowType = 5, kArrowType = 6;
constexpr int kShootingPicture = 103;
constexpr float kHeaviestThrow = 20.0f;
// A creature carrying something in this item slot takes no missile.
constexpr int kMissileItemSlot = 4;

std::string text_of(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// What a hand holds: its row, or kNoRow, with the item's class, type and name.
struct Held {
  int row = kNoRow;
  int32_t id = 0;
  uint8_t object_class = 0, type = 0;
  std::string name;
  bool empty() const { return row == kNoRow; }
};

Held held_in(int hand) {
  Held h;
  h.row = Wielding(hand);
  if (h.empty()) return h;
  h.id = player.inventory_ids[h.row];
  AnyObj(h.id);
  h.object_class = object_store.current_object.object_class;
  h.type = object_store.current_object.type;
  h.name = text_of(object_store.current_object.name, sizeof object_store.current_object.name);
  return h;
}

// The hand's item as the Weapons question picks it: "1" or "2".
int ask_which_hand(const Held& first, const Held& second) {
  print_note("?Weapons:");
  print_note("#[1] " + first.name);
  print_note("#[2] " + second.name);
  print_note("?Select weapon? ");
  for (;;) {
    const int key = get_key();
    if (key == '1') return 1;
    if (key == '2') return 2;
  }
}

// One item of the row leaves the pack, its hand marks off; returns its id, 0
// when it could not be kept apart. The rest of a stack stays in hand.
int32_t take_flying_item(int row) {
  const int32_t id = player.inventory_ids[row];
  int32_t flying = id;
  if (player.inventory_counts[row] > 1 && is_instance_id(id)) {
    AnyObj(id);
    object_store.new_object = object_store.current_object;
    flying = create_object(0);
  }
  release_from_hands(flying);
  remove_object(row, 1);
  return flying;
}

}  // namespace

int launcher_hand() {
  const Held one = held_in(1), two = held_in(2);
  if (one.type == kArrowType && !one.empty() && two.type == kBowType && !two.empty()) return 1;
  if (one.type == kBowType && !one.empty() && two.type == kArrowType && !two.empty()) return 2;
  return 0;
}

void attack_menu(int key) {
  combat.repeat_attack = 0;
  if (key == '3') {
    if (combat.last_attack.empty()) return;  // nothing to repeat yet
    key = uint8_t(combat.last_attack[0]);
    combat.repeat_attack = 1;
  } else {
    prompt_answers.menu_choice_text.clear();
    combat.last_attack.clear();
  }
  const struct {
    char key;
    const char* name;
    int kind;
  } kMelee[] = {{'1', "Attack (1st weapon)", 1}, {'2', "Attack (2nd weapon)", 2}, {'0', "Kick", 3}, {'9', "Punch", 4}};
  bool known = false;
  for (const auto& m : kMelee) {
    if (m.key != key) continue;
    show_command_name(m.name);
    turn_flags.turn_used = uint8_t(melee_attack(m.kind));
    tire_player();
    known = true;
  }
  if (key == 't') {
    show_command_name("Throw/Shoot");
    tire_player();
    throw_or_shoot();
    known = true;
  }
  if (!known) return;
  if (combat.last_attack.empty()) {
    combat.last_attack = std::string(1, char(key)) + prompt_answers.menu_choice_text;
    pc::keyboard_flush();
  }
}

int melee_attack(int kind) {
  int row = kNoRow;
  if (kind == 1 || kind == 2) {
    row = Wielding(kind);
    if (row == kNoRow) {
      print_note(kind == 1 ? "*CH" : "*CI");
      return 0;
    }
    AnyObj(player.inventory_ids[row]);
    if (object_store.current_object.type == kNoMeleeType || object_store.current_object.type == kBowType || object_store.current_object.type == kArrowType) {
      print_note("*CJ");
      return 0;
    }
    if (object_store.current_object.object_class != kClassWeapon) {
      print_note("+" + text_of(object_store.current_object.name, sizeof object_store.current_object.name) + " is not a weapon.");
      return 0;
    }
  }
  if (kind == 4 && Wielding(1) != kNoRow && Wielding(2) != kNoRow) {
    print_note("*CK");
    return 0;
  }
  set_combat_pronouns(kPlayerOnCreature, "it");
  choose_direction("where is your enemy");
  if (prompt_answers.target_x == 0 && prompt_answers.target_y == 0) {
    print_note("!Aborted!");
    return 0;
  }
  const int x = prompt_answers.target_x, y = prompt_answers.target_y;
  const int slot = creature_at(x, y);
  if (slot == kNone) {
    if (find_thing(kThingTrap, x, y) != kNone) {
      print_note("*CL");
      spring_trap(2000, x, y);
      return 1;
    }
    if (get_terrain(x, y) == terrain_byte::kFence) {
      if (scene_flags.trader_watching) {
        print_note("!Ouch! You hurt your leg.");
      } else {
        set_terrain(x, y, terrain_byte::kGround);
        print_note(":You kick the fence down.");
        update_view();
      }
      return 1;
    }
    print_note("*CM");
    return 0;
  }
  locate_creature(slot);
  if (!cell_in_view(prompt_answers.target_x, prompt_answers.target_y)) {
    print_note("!You see no creature there.");
    return 0;
  }
  const uint8_t posture = scene_creatures.creature_table[slot].posture;
  if (posture == kPostureFlying || posture == kPostureUpATree) {
    print_note("!It's high above out of your reach!");
    return 0;
  }
  player_attack(slot, kind <= 2 ? row : 1000 + kind, 0);
  return 1;
}

void throw_or_shoot() {
  scene_flags.trader_watching = 0;
  const Held one = held_in(1), two = held_in(2);
  if (one.empty() && two.empty()) {
    print_note("*CN");
    return;
  }
  Held first, second;
  if (one.empty() || two.empty()) {
    first = one.empty() ? two : one;
    if (first.type == kArrowType) {
      print_note("*CO");
      return;
    }
    if (first.type == kBowType) {
      print_note("*CP");
      return;
    }
  } else if (const int arrow_hand = launcher_hand(); arrow_hand != 0) {
    first = arrow_hand == 1 ? one : two;
    second = arrow_hand == 1 ? two : one;
  } else {
    const int hand = ask_which_hand(one, two);
    first = hand == 1 ? one : two;
    second = hand == 1 ? two : one;
  }
  // An arrow flies only from a bow, and a bow shoots only an arrow.
  const bool shooting = first.type == kArrowType && !second.empty() && second.type == kBowType;
  if (first.type == kArrowType && !shooting) {
    print_note("*CO");
    return;
  }
  if (first.type == kBowType) {
    print_note(second.empty() ? "*CP" : "*CQ");
    return;
  }

  // Shooting: the bow gives the range, the blow and the verb; the arrow flies.
  // The shot is told once it flies, at the target chosen.
  const Held& striking = shooting ? second : first;
  std::string shot_note;
  if (shooting) {
    show_status_picture(kShootingPicture);
    if (second.name.find("rossbow") != std::string::npos) {
      shot_note = "+You shoot your " + second.name + ".";
    } else if (shell_calls.spend_time(1, "ARCHING THE BOW") == 0) {
      if (!game_over()) print_note("*CX");
      return;
    } else {
      shot_note = "*CW";
      // The rows close up when a light burns out meanwhile: bow and arrow are
      // found again by their ids.
      first.row = row_holding(first.id);
      second.row = row_holding(second.id);
      if (first.empty() || second.empty()) return;
    }
  } else {
    print_note("#Throwing: " + first.name + ".");
  }
  update_view();
  choose_map_cell();
  if (prompt_answers.target_x == 0 && prompt_answers.target_y == 0) {
    print_note("!Aborted!");
    return;
  }
  const int x = prompt_answers.target_x, y = prompt_answers.target_y;
  AnyObj(player.inventory_ids[first.row]);
  if (object_store.current_object.weight > kHeaviestThrow) {
    print_note("!" + first.name + " is too heavy to be thrown succesfully!");
    return;
  }
  AnyObj(player.inventory_ids[striking.row]);
  combat.range_modifier = missile_range_modifier(player_position.player_x, player_position.player_y, x, y, loaded_map.map_level == kLocalMapKind ? 300 : 100,
                                                 object_store.current_object.cover[2]);
  if (combat.range_modifier == kOutOfRange) {
    print_note("!Out of range!");
    return;
  }
  const int slot = creature_at(x, y);
  if (first.object_class != kClassWeapon && slot != kNone) {
    print_note("!There's no use to throw this item at the creature!");
    return;
  }
  // What flies lands on the map: on a map whose list of things is full it
  // stays in his hand.
  if (!thing_list_has_room()) {
    print_note("!There is no room left on this map for it to land.");
    return;
  }
  if (!shot_note.empty()) print_note(shot_note);
  const int32_t flying_id = player.inventory_ids[first.row];
  report_task_event(kThrowEvent);
  turn_flags.turn_used = 1;
  set_combat_pronouns(kPlayerOnCreature, "it");
  player_attack(slot, striking.row, 1);

  // A broken bow leaves the pack and the rows close up: the flying item's row
  // is found again; a thrown weapon that broke in the blow flies no further.
  const int row = row_holding(flying_id);
  if (row == kNoRow) return;
  const int32_t item = take_flying_item(row);
  if (item == 0) return;
  // A creature the missile killed is a carcass now, which carries nothing:
  // the missile lies where it fell.
  if (combat.missile_reached && slot != kNone && creature_thing_index(slot) != kNone) {
    // A creature that cannot carry it more leaves it lying where it stood.
    if (scene_creatures.creature_table[slot].Item[kMissileItemSlot] != 0) scene_flags.trader_watching = 0;
    else if (give_to_creature(slot, item, 1)) return;
  }
  add_thing(kThingItem, x, y, item, 1);
}

}  // namespace ndv
