/*
 * Applies the effects of one blow to weapons: a posture bonus table, a strength penalty, and the
 * charge and wear of the player's weapon. The charge and wear functions work through
 * object_store.current_object: each loads the row's object with AnyObj, changes the record and
 * writes it back with store_object.
 */
#include "ndv/creatures/weapon_use.h"

#include <cstring>

#include "ndv/base/player.h"
#include "ndv/base/random.h"
#include "ndv/interface/notebox.h"
#include "ndv/items/inventory.h"
#include "ndv/items/object_database.h"

namespace ndv {

namespace {
constexpr int kPostureModifier[8] = {0, 20, 20, 20, 0, 0, 0, 0};

std::string current_name() {
  return std::string(object_store.current_object.name, strnlen(object_store.current_object.name, sizeof object_store.current_object.name));
}
}  // namespace

int posture_modifier(int posture) { return posture >= 0 && posture < 8 ? kPostureModifier[posture] : 0; }

int strength_adjust(int strength, int value) { return strength < 8 ? int(value * 0.75) : value; }

void spend_weapon_charge(int row) {
  if (row < 0 || row >= kInventoryRows) return;
  AnyObj(player.inventory_ids[row]);
  // A charge already at 0 stays at 0. The note about the weapon growing heavier appears only on
  // the step from 1 to 0.
  if (object_store.current_object.days == 0) return;
  --object_store.current_object.days;
  if (object_store.current_object.days == 0)
    print_note("+Your well-served " + current_name() + " feels heavier and exhausted.");
  store_object(row);
}

void wear_player_weapon(int row) {
  if (row < 0 || row >= kInventoryRows) return;
  spend_weapon_charge(row);
  // Loads the row's object again after spend_weapon_charge has stored its changed charge, so the
  // wear is applied to that updated record.
  AnyObj(player.inventory_ids[row]);
  // Each of the rnd(4) steps removes 0.12% of the full weight. For example, a full weight of 1000
  // loses 1.2 per step.
  for (int n = rnd(4); n > 0; --n) object_store.current_object.weight -= object_store.current_object.full_weight * 0.0012f;
  store_object(row);
  if (object_store.current_object.full_weight / 5.0 > object_store.current_object.weight) {
    print_note("+Your " + current_name() + " breaks aparts!");
    player.inventory_ids[row] = 0;
    pack_inventory();
  }
}

}  // namespace ndv
