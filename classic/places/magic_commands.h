// Potions, spells, scrolls, wands and staffs.
#pragma once
namespace classic {

void drink_potion();
void cast_spell();
void read_scroll();
void use_wand();
void use_staff();

}  // namespace classic
