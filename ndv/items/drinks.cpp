/*
 * Fills, drinks from and empties the containers carried in the pack. A container's liquid is held
 * in its record's type byte and shown in its name, "<word> of <liquid>", and kLiquids maps each
 * code to that name, a note and an effect kind. make_liquid and use_up_liquid rebuild the
 * container by copying current_object into new_object, removing the row and giving the copy back.
 * Stacks are split first, because a whole stack shares one record. drink_object spends one minute,
 * finds the row again, quenches thirst, applies the liquid's effect and then uses up one pound.
 */
#include "ndv/items/drinks.h"

#include <cctype>

#include "ndv/base/player.h"
#include "ndv/base/random.h"
#include "ndv/base/record_bytes.h"
#include "ndv/base/text_lines.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/sound_system.h"
#include "ndv/items/inventory.h"
#include "ndv/items/item_chooser.h"
#include "ndv/items/object_database.h"
#include "ndv/items/status_drawing.h"
#include "ndv/base/shell_calls.h"

namespace ndv {

namespace {

constexpr float kDrinkPounds = 1.0f;
// For example, a container with full_weight 4 weighs 0.2 once empty.
constexpr float kEmptyShare = 20.0f;  // an empty container weighs its full weight / 20

struct Liquid {
  int code;
  const char* name;
  const char* note;
  // Kind 0 halves tiredness; kinds 1, 2 and 3 lower hunger by 375, 500 and 1000.
  int effect;  // drink_effect kind, -1 none
};
// Each note is passed as is to print_note, including the "*" notes of Tea and Water.
constexpr Liquid kLiquids[] = {
    {kPeaSoup, "Pea soup", "You chew and slurp the pea soup.", 3},
    {kFishSoup, "Fish soup", "You chew and slurp the fish soup.", 3},
    {kMilk, "Milk", "Mmm...Milk!", 1},
    {kVegetableSoup, "Vegetable soup", "You slurp the soup and chew the tasty veggies.", 2},
    {kBerrySoup, "Berry soup", "You take a gulp of berry soup.", 1},
    {kTea, "Tea", "*FL", 0},
    {kWater, "Water", "*FM", -1},
};

const Liquid* find_liquid(int code) {
  for (const Liquid& l : kLiquids)
    if (l.code == code) return &l;
  return nullptr;
}

// Never goes below 0: a counter of 300 lowered by 375 becomes 0.
void lower_counter(int32_t& counter, int amount) {
  counter = counter < amount ? 0 : counter - amount;
}

void set_name(ObjectRecord& o, const std::string& name) { record_bytes::set_text(o.name, sizeof o.name, name.c_str()); }

// A container of a stack is taken apart before its liquid changes, since the
// whole stack shares one record; false, after a note, when it cannot be.
bool one_taken_apart(int row) {
  split_stack(row);
  // split_stack leaves a count of 2 or more when it could not split off one container.
  if (player.inventory_counts[row] < 2) return true;
  print_note("!There is no room to take one of them apart.");
  return false;
}

}  // namespace

std::string liquid_name(int code) {
  const Liquid* l = find_liquid(code);
  return l == nullptr ? "" : l->name;
}

void make_liquid(int row, int code) {
  // Only instance rows carry their own record, so any other kind of entry is left alone.
  if (pack_entry(row) != PackEntry::kInstance) return;
  AnyObj(player.inventory_ids[row]);
  const std::string word = container_name();
  // The copy is taken before remove_object drops the row.
  object_store.new_object = object_store.current_object;
  remove_object(row, 1);
  const std::string name = liquid_name(code);
  set_name(object_store.new_object, word + " of " + (name.empty() ? "Unidentified" : name));
  // Milk gets a random value of 1..4 instead of the container's value.
  if (code == kMilk) object_store.new_object.value = float(1 + rnd(4));
  object_store.new_object.weight = object_store.new_object.full_weight;
  object_store.new_object.type = uint8_t(code);
  give_or_lay_down(1);
  // Filling takes no turn of its own: the panel carries the liquid now.
  draw_status();
}

// Stops early for an empty container; otherwise it stores the lowered weight, and at 0 it replaces
// the row with an "Empty" container.
void use_up_liquid(int row, float amount) {
  if (pack_entry(row) != PackEntry::kInstance) return;
  if (!one_taken_apart(row)) return;
  AnyObj(player.inventory_ids[row]);
  if (object_store.current_object.type == kEmptyContainer) return;
  object_store.current_object.weight -= amount;
  // The negated test also sets a NaN weight to 0.
  if (!(object_store.current_object.weight > 0)) object_store.current_object.weight = 0;
  store_object(row);
  if (object_store.current_object.weight != 0) return;
  const std::string word = container_name();
  print_note("+" + word + " is empty now.");
  object_store.new_object = object_store.current_object;
  set_name(object_store.new_object, "Empty " + word);
  // The empty weight is full_weight / kEmptyShare, not 0.
  object_store.new_object.weight = object_store.new_object.full_weight / kEmptyShare;
  object_store.new_object.type = kEmptyContainer;
  remove_object(row, 1);
  give_or_lay_down(1);
}

void drink_object(int row) {
  if (pack_entry(row) != PackEntry::kInstance) return;
  AnyObj(player.inventory_ids[row]);
  if (object_store.current_object.type == kEmptyContainer) {
    print_note("*FN");
    return;
  }
  if (!one_taken_apart(row)) return;
  const int32_t id = player.inventory_ids[row];
  AnyObj(id);
  const std::string drunk_from = field_text(object_store.current_object.name);
  // A result other than 1 means the minute did not pass, so nothing is drunk.
  if (shell_calls.spend_time(1, "drinking") != 1) return;
  // Rows can shift while time passes, so the row is found again from the id and the name read
  // before.
  row = row_after_time(id, drunk_from);
  if (row == kNoRow) return;
  quench_thirst();
  AnyObj(id);
  const std::string word = container_name();
  // liquid_effect prints the note and applies the effect; the returned name rewrites the container
  // name with its first letter upper-cased.
  const std::string name = liquid_effect(object_store.current_object.type);
  if (!name.empty()) {
    std::string full = word + " of " + name;
    full[0] = char(std::toupper(static_cast<unsigned char>(full[0])));
    // The name is written straight into the instance record, indexed by id - kFirstInstanceId.
    set_name(object_store.object_instances[player.inventory_ids[row] - kFirstInstanceId], full);
  }
  use_up_liquid(row, kDrinkPounds);
}

void quench_thirst() {
  // For example, thirst 1500 drops to 500 and gives note "*FK", while 800 would fall below 1, so
  // it is set to 0 and gives "*FJ".
  player.thirst -= 1000;
  if (player.thirst < 1) {
    player.thirst = 0;
    print_note("*FJ");
  } else {
    print_note("*FK");
  }
  play_sound("AHHM", 0);
}

void drink_effect(int kind) {
  switch (kind) {
    case 0:
      if (player.tiredness > 0) player.tiredness /= 2;
      print_note("*FI");
      break;
    case 1: lower_counter(player.hunger, 375); break;
    case 2: lower_counter(player.hunger, 500); break;
    case 3: lower_counter(player.hunger, 1000); break;
    default: break;
  }
}

// An unknown code prints nothing and returns "", so drink_object keeps the old name.
std::string liquid_effect(int code) {
  const Liquid* l = find_liquid(code);
  if (l == nullptr) return "";
  print_note(l->note);
  if (l->effect >= 0) drink_effect(l->effect);
  return l->name;
}

}  // namespace ndv
