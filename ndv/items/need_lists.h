// Need lists: what an action needs, written to "NEED.NDV", and the requirement
// dialog that checks it against the pack and the surroundings.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace ndv {

constexpr const char* kNeedFile = "NEED.NDV";

// What the last check left for its caller, and its one input.
struct NeedResults {
  float min_weight = 0;      // input: the least weight of a "^" piece
  float piece_weight = 0;
  std::string piece_name;
  std::string tool_name;
  float food_weight = 0;     // raw meat, mushroom or fish accepted
  int16_t food_poison = 0;   // that food's poison code
  int32_t amount = 0;        // taken from the stack of the last material
  int32_t special_row = -1;  // the special object's place, -1 none
};
extern NeedResults need;

// Checks the list (empty: the "NEED.NDV" already written); -1 when the player
// gave up, else the special object's place, 1 when the list has none.
int need_check(std::string_view list);

}  // namespace ndv
