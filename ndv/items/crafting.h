// Crafting: the Make command's menus of wooden things, small gear, clothes of
// leather and fur and weapons, which choose the product and its need list, and
// lead on to the traps, the fence and the buildings.
#pragma once

namespace ndv {

// The Make command: the category menu, the product menu, then make_object.
void make_command();

// The product menus; each leaves the product, its minutes and its need list
// ready for make_object (Escape leaves the minutes at 0).
void make_wooden_item();
void make_misc_item();
void make_weapon();
// The clothes menus check the need list themselves: the piece of leather or
// fur must weigh at least what the garment does.
void make_leather_cloth();
void make_fur_cloth();

}  // namespace ndv
