// The hero's carried things: the slot selectors every command picks with, the
// inventory and equipment windows, wielding, wearing and taking off, the
// weapon's description and the fire that burns carried items.
#pragma once
#include <string>

namespace classic {

// Slot letters: slot 1 is 'a'.
inline constexpr const char* kSlotLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";
// The item type that lets choose_item_slot take any named item.
constexpr int kAnyItemType = -1;
// Food, the item type that eating and refining ask for.
constexpr int kFoodItemType = 1;

// Each draws its window over the map area and answers the chosen slot, or 0
// for Escape or Space. The slots are compacted first (filled ones to the front).
int choose_item_slot(const std::string& title, int type);  // items 1..40 of that type
int choose_spell_slot(const std::string& title);            // memorised spells 1..20
int choose_weapon_slot(const std::string& title);           // weapons 1..40
int choose_armour_slot(const std::string& title);           // carried armours 1..10
int choose_worn_armour_slot(const std::string& title);      // worn armours 11..20

// The two actions of the wear/wield menu and the armour action of the take-off menu.
void wield_weapon();
void wear_armour();
void take_off_armour();
// The three lists of the inventory window.
void list_items();
void list_weapons();
void list_armours();

// Three messages on weapon record n: its kind, damage and bonuses.
void describe_weapon(int n);
// Fire among the hero's things: potions, scrolls and staffs burn.
void items_catch_fire();

}  // namespace classic
