// Picking up, discarding and what the player does with the ground around him:
// things lying on a cell come into the pack (bought or stolen on other
// people's ground), own things are thrown away for good, containers are filled
// with water, rain or milk, a pack animal is unloaded, and a fence is built on
// an open neighbouring cell.
#pragma once
#include <cstdint>
#include <string_view>

namespace ndv {

// What picking up keeps for one game.
struct PickUpState {
  // While 1 picking up takes raw fish only (the fishing catch sets it).
  uint8_t fish_only_pickup = 0;
};
extern PickUpState pick_up_state;

// Picks up what lies at the cell, asking about each object when several
// things lie there.
void pick_up_at(int x, int y);
// 0 when the thing is gone afterwards, 1 otherwise.
int pick_from_thing(int index);
// 1 when count objects of the thing came into the pack, 0 when refused.
int pick_up_thing(int index, int count);
// The command "D".
void discard_items();
// The extended command "F".
void fill_container();
// The extended command "U".
void unpack_animal();
// 1 when the player chose a neighbouring cell of open ground (left in
// prompt_answers.target_x, prompt_answers.target_y) to do the verb on.
int choose_open_square(std::string_view verb);
// The fence of the making menu.
void build_fence();

}  // namespace ndv
