// Making a thing once its menu has chosen it: the need list checked, the
// working time spent, the piece it is cut from made smaller, the product put
// into the pack. The menus of the Make command, the trap menu and the building
// menu all set what is made here.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace ndv {

// What the Make menus chose for make_object, and the keys that choose it again.
struct MakeState {
  // Working minutes of the chosen product; 0 makes nothing.
  int32_t minutes = 0;
  // The product's catalogue name.
  std::string product;
  // The letter last chosen in the category menu.
  char category = 0;
  // The keys the command "4" types to make the same again; the only part that
  // lasts from one Make to the next.
  std::string repeat_keys;
  // The status panel's work picture while making (108 wood work, 109 big
  // wood; 0 none) and the work's sound ("" none).
  int32_t status_picture = 0;
  std::string sound;
  // Clothes: the product takes the protections and the second text of the
  // piece it is cut from.
  uint8_t keep_properties = 0;
  // The menu has already checked the need list.
  uint8_t skip_check = 0;
};
extern MakeState make_state;

// Makes the product: the need list "NEED.NDV" checked (unless the menu did),
// the minutes spent, the piece cut, the product given.
void make_object(int minutes, std::string_view product);

}  // namespace ndv
