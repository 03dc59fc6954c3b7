/*
 * Counts the food, drink, weapons and clothes of the player's pack and the talk partner's items,
 * and may hand one food or drink item over. write_equipment_file walks the player's inventory
 * rows, then the partner's item slots, then fills the partner's empty worn places from his pack,
 * and writes the totals to "EQU.DAT" through write_counts. Each object is looked at through
 * AnyObj, which loads it into object_store.current_object before its class, type and weight are
 * read. The conversation_state flags food_given and water_given allow one gift of each kind per
 * conversation.
 */
#include "ndv/talk/equipment_file.h"

#include <cstdio>

#include "ndv/base/player.h"
#include "ndv/base/text_lines.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/creature_belongings.h"
#include "ndv/items/inventory.h"
#include "ndv/items/object_database.h"
#include "ndv/talk/conversation_state.h"
#include "ndv/talk/dialogue_screen.h"
#include "platform/pc.h"

namespace ndv {

namespace {

constexpr int kWeaponClass = 1;
constexpr int kClothingClass = 2;
constexpr int kDrinkClass = 3;
constexpr int kFoodClass = 7;
constexpr int kEmptyContainer = 100;

// An empty container has the drink class but is not a drink, so it never sets the drink flag or
// adds drink weight.
bool is_drink() { return object_store.current_object.object_class == kDrinkClass && object_store.current_object.type != kEmptyContainer; }

void hand_over(int slot, uint8_t* given) {
  // Takes one unit from the partner's slot. The slot is cleared only when its last unit goes, and
  // *given is set only when the pack took it.
  Creature& p = scene_creatures.partner_record;
  const std::string name = field_text(object_store.current_object.name);
  // A pack with no room takes nothing (its note says so): the partner keeps it.
  if (give_object(p.Item[slot], 1) == kNoRow) return;
  partner_act("gives you one " + name + ".");
  if (--p.item_count[slot] == 0) p.Item[slot] = 0;
  *given = 1;
}

void write_counts(const EquipmentCounts& c) {
  // Eight lines: the four reals, the food and drink counts, then weapons and clothes.
  // read_provisions reads back only the first six.
  pc::DosFile* file = pc::dos_fopen("EQU.DAT", "w");
  if (file == nullptr) return;
  pc::dos_fprintf(file, "%lf\n%lf\n%lf\n%lf\n%d\n%d\n", c.player_food, c.player_drink,
                  c.partner_food, c.partner_drink, c.partner_food_count, c.partner_drink_count);
  pc::dos_fprintf(file, "%d\n%d\n", c.partner_weapons, c.partner_clothes);
  pc::dos_fclose(file);
}

}  // namespace

EquipmentCounts write_equipment_file(int kind) {
  ConversationState& s = conversation_state;
  EquipmentCounts c;
  // A kind already given this conversation returns all-zero counts and does not rewrite EQU.DAT.
  if ((kind == 1 && s.food_given) || (kind == 2 && s.water_given)) {
    partner_say("I've helped you enough now...");
    return c;
  }
  for (int row = 0; row < kInventoryRows; ++row) {
    if (player.inventory_ids[row] == 0) continue;
    AnyObj(player.inventory_ids[row]);
    if (object_store.current_object.object_class == kFoodClass)
      c.player_food += double(player.inventory_counts[row]) * object_store.current_object.weight;
    // A flag, not a weight: any filled container sets it to 1.0.
    if (is_drink()) c.player_drink = 1.0;
  }
  Creature& p = scene_creatures.partner_record;
  bool handed = false;
  // Counting stops right after the slot that is handed over, so the totals leave out every slot
  // after it.
  for (int slot = 0; slot < kCreatureItems && !handed; ++slot) {
    if (creature_slot_empty(p, slot)) continue;
    AnyObj(p.Item[slot]);
    const int count = p.item_count[slot];
    if (object_store.current_object.object_class == kFoodClass) {
      c.partner_food += double(count) * object_store.current_object.weight;
      c.partner_food_count += count;
      if (kind == 1) {
        hand_over(slot, &s.food_given);
        handed = true;
      }
    } else if (is_drink()) {
      c.partner_drink += double(count) * object_store.current_object.weight;
      c.partner_drink_count += count;
      if (kind == 2) {
        hand_over(slot, &s.water_given);
        handed = true;
      }
    } else if (object_store.current_object.object_class == kWeaponClass) {
      c.partner_weapons += count;
    } else if (object_store.current_object.object_class == kClothingClass) {
      c.partner_clothes += count;
    }
  }
  // Each empty worn place takes the first carried clothing item. Each filled worn place, old or
  // new, adds one to partner_clothes.
  for (int32_t& worn : p.worn) {
    if (worn == 0) {
      for (int slot = 0; slot < kCreatureItems; ++slot) {
        if (creature_slot_empty(p, slot)) continue;
        AnyObj(p.Item[slot]);
        if (object_store.current_object.object_class != kClothingClass) continue;
        worn = p.Item[slot];
        if (--p.item_count[slot] == 0) p.Item[slot] = 0;
        --c.partner_clothes;  // counted as carried, now counted as worn
        break;
      }
    }
    if (worn != 0) ++c.partner_clothes;
  }
  write_counts(c);
  return c;
}

}  // namespace ndv
