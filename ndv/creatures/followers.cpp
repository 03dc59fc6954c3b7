/*
 * Handles leashes and pack animals. A leash is an inventory object whose extra field holds the
 * slot number (from slot_numbers) of the animal it ties, and 0 when empty. The code reads and
 * writes that field by loading the object with AnyObj into object_store.current_object and writing
 * it back with store_object. can_be_leashed gates both tying and packing. walk_to_player steps a
 * creature with creature_move_toward until it stands next to the player.
 */
#include "ndv/creatures/followers.h"

#include <cstring>
#include <string>

#include "ndv/base/course_progress.h"
#include "ndv/base/map_descriptions.h"
#include "ndv/base/player.h"
#include "ndv/base/shell_calls.h"
#include "ndv/base/player_position.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/creature_belongings.h"
#include "ndv/creatures/creature_movement.h"
#include "ndv/creatures/creature_names.h"
#include "ndv/creatures/creature_senses.h"
#include "ndv/creatures/reactions.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/prompts.h"
#include "ndv/items/inventory.h"
#include "ndv/items/object_database.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/thing_record.h"
#include "ndv/world/view.h"

namespace ndv {

namespace {

// Caps the steps of walk_to_player, so a creature that cannot get closer stops.
constexpr int kWalksToPlayer = 30;

// Tying also makes the creature tame, owned and idle. Owned animals are then exempt from the
// village and settlement refusal in can_be_leashed.
void tie(int slot) {
  Creature& c = scene_creatures.creature_table[slot];
  c.relation = kRelationLeashed;
  c.temperament = kTemperamentTame;
  c.attitude = kAttitudeOwned;
  c.mode = kModeIdle;
}

}  // namespace

void leash_command(int row) {
  // The object is loaded only to read extra: nonzero means the leash already holds an animal.
  AnyObj(player.inventory_ids[row]);
  if (object_store.current_object.extra != 0) {
    free_from_leash(row);
    return;
  }
  choose_direction("creature to be tied");
  const int slot = creature_at(prompt_answers.target_x, prompt_answers.target_y);
  if (slot == kNone) {
    print_note("!There isn't any creature!");
    return;
  }
  if (can_be_leashed(slot) == 0) {
    // A refusal also wakes the creature.
    creature_wake(slot);
    creature_note(slot, "refuses to get put on the leash.", 0, "");
    return;
  }
  creature_note(slot, "is now put on the leash.", 0, "");
  // The leash is loaded again so that current_object holds it when extra is set and store_object
  // writes it back to the row.
  AnyObj(player.inventory_ids[row]);
  object_store.current_object.extra = int16_t(scene_creatures.slot_numbers[slot]);
  store_object(row);
  tie(slot);
}

void free_from_leash(int row) {
  AnyObj(player.inventory_ids[row]);
  const int owner = object_store.current_object.extra;
  // An owner of 0 means an empty leash, and the loop is skipped. Only the first matching slot is
  // freed, and the leash is cleared even when no slot matches.
  for (int slot = 0; owner != 0 && slot < kCreatureSlots; ++slot) {
    if (scene_creatures.slot_numbers[slot] != owner) continue;
    scene_creatures.creature_table[slot].relation = kRelationNone;
    creature_note(slot, "is freed from your leash.", 1, "somebody getting free from your leash.");
    break;
  }
  AnyObj(player.inventory_ids[row]);
  object_store.current_object.extra = 0;
  store_object(row);
}

int can_be_leashed(int slot) {
  const Creature* found = creature_in_slot(slot);
  if (found == nullptr) return 0;
  const Creature& c = *found;
  if (c.relation == kRelationLeashed) return 1;
  // A creature that is not standing (lying, unconscious and so on) starts as a yes.
  int yes = c.posture != kPostureStanding ? 1 : 0;
  if (c.relation == kRelationNone && c.mode == kModeIdle && c.temperament == kTemperamentTame && c.body != kBodyHuman) yes = 1;
  // Any mode other than idle overrides the earlier answers, and only sleep keeps a yes. So the
  // creatures that qualify are idle ones that are down or tame and unleashed, and sleeping ones.
  if (c.mode != kModeIdle) yes = c.mode == kModeAsleep ? 1 : 0;
  if (c.body == kBodyHuman) return 0;
  if (yes == 1 && c.attitude != kAttitudeOwned) {
    const std::string region = current_region_name();
    // Unowned animals cannot be taken where the region name contains VILLAGE or SETTLEMENT.
    if (region.find("VILLAGE") != std::string::npos || region.find("SETTLEMENT") != std::string::npos) return 0;
  }
  return yes;
}

void pack_command() {
  print_note("*EQ");
  print_note("*ER");
  if (ask_yes_no() == 0) {
    print_note("*ES");
    return;
  }
  choose_direction("creature to be packed");
  const int slot = creature_at(prompt_answers.target_x, prompt_answers.target_y);
  if (slot == kNone) {
    print_note("*XW");
    return;
  }
  if (can_be_leashed(slot) == 0) {
    creature_note(slot, "!refuses from packing!", 0, "");
    return;
  }
  // Items are taken from the player's own cell, not the animal's.
  pack_items_at(slot, player_position.player_x, player_position.player_y);
}

void pack_items_at(int slot, int x, int y) {
  int packed = 0;
  for (int i = 0; i < kThingListSize; ++i) {
    const Thing& t = thing_list[size_t(i)];
    // The end marker stops the scan; later entries are not read.
    if (ends_list(t)) break;
    if (t.kind != kThingItem || t.x != x || t.y != y) continue;
    // The id and count are copied before the entry is removed further down.
    const int32_t id = t.id;
    const int count = t.count;
    // The first stack that does not fit stops the packing. Stacks packed before it stay packed and
    // gone from the ground.
    if (give_to_creature(slot, id, count) == 0) {
      creature_note(slot, "!can't carry that heavy load!", 0, "");
      return;
    }
    AnyObj(id);
    const std::string name(object_store.current_object.name, strnlen(object_store.current_object.name, sizeof object_store.current_object.name));
    // A stack of 3 arrows prints as "+Packed: 3 * Arrow…", with the object name after the count; a
    // single item prints without a count.
    print_note("+Packed: " + (count >= 2 ? std::to_string(count) + " * " : std::string()) + name);
    report_task_event(kPackedEvent);
    remove_thing(i);
    ++packed;
  }
  if (packed == 0) print_note("!Nothing packed!");
}

void walk_to_player(int creature) {
  const int slot = creature >= kCreatureIdOffset ? creature - kCreatureIdOffset : creature;
  for (int walk = 0; walk < kWalksToPlayer; ++walk) {
    const int index = creature_thing_index(slot);
    // The walk ends once the creature is next to the player or has no thing entry.
    if (index == kNone || next_to_player(thing_list[size_t(index)].x, thing_list[size_t(index)].y)) return;
    creature_move_toward(player_position.player_x, player_position.player_y, slot);
    // The view is redrawn after each step, so the player sees every move.
    update_view();
  }
}

int partner_is_companion() {
  return scene_creatures.partner_record.relation == kRelationSpouse || scene_creatures.partner_record.mode == kModePartyMember ? 1 : 0;
}

}  // namespace ndv
