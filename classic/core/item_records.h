// The adventure's item, weapon and armour files while the game runs: one
// current-record buffer per file, names, and the charges of wands and staffs.
#pragma once
#include <array>
#include <string>

#include "classic/core/item_record_layouts.h"

namespace classic {

extern ThdRecord current_item;
extern WpdRecord current_weapon;
extern ArdRecord current_armour;

// The eleven places an armour is worn (index 1..11).
inline constexpr std::array<const char*, 12> kArmourPlaces = {
    "", "Head", "Hands", "Feet (Pants)", "Arms", "Chest", "Whole Body", "Feet (Boots)", "Hip", "Neck", "Back", "Face"};

void load_thd_record(int n);
void load_wpd_record(int n);
void load_ard_record(int n);
// Write the current record of each file back as record n.
void save_thd_record(int n);
void save_wpd_record(int n);
void save_ard_record(int n);
std::string item_name_of(int n);
std::string weapon_name_of(int n);
std::string armour_name_of(int n);
// Uses one charge of the item in the hero's item slot; the count belongs to the
// item record, so every carried item of that number shares it. The new count.
int use_item_charge(int slot);

}  // namespace classic
