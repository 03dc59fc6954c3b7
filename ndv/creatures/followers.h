// Followers and leashes: tying and freeing animals, which creatures let
// themselves be tied or packed, loading a pack animal, a companion's walk to
// the player, and whether the conversation partner goes with him.
#pragma once

namespace ndv {

// The leash of the inventory row frees its animal when it holds one, else
// ties the creature of a chosen direction.
void leash_command(int row);
// The animal the leash of the row holds (wherever it is) goes free.
void free_from_leash(int row);
// 1 when the creature of the slot may be tied or packed.
int can_be_leashed(int slot);
// The extended command "Pack an animal".
void pack_command();
// Loads the items lying at (x, y) onto the creature, stack by stack, until one
// does not fit.
void pack_items_at(int slot, int x, int y);
// The creature (slot or 1000 + slot) walks up to the player, at most 30 walks.
void walk_to_player(int creature);
// 1 when the partner record is the spouse or a party member.
int partner_is_companion();

}  // namespace ndv
