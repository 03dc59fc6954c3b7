// Followers and leashes.
#pragma once

namespace ndv {

// The creature (slot or 1000 + slot) walks up to the player.
void walk_to_player(int creature);


// The extended command "Pack an animal".
void pack_command();
// 1 when the creature (a scene slot) may be tied, and so milked or unpacked.
int can_be_leashed(int slot);
// The creature of the slot takes up the objects lying at (x, y) until it can
// carry no more.
void pack_items_at(int slot, int x, int y);
}  // namespace ndv
