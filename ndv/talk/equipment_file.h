// What the player and the partner carry for the partner's talk: the eight
// values of "EQU.DAT", the partner dressed from his pack, and one food or drink
// handed over once a conversation.
#pragma once

namespace ndv {

struct EquipmentCounts {
  double player_food = 0;    // weight of the player's food
  double player_drink = 0;   // 1 when he carries a filled container
  double partner_food = 0;   // weight of the partner's food
  double partner_drink = 0;  // weight of the partner's drink
  int partner_food_count = 0;
  int partner_drink_count = 0;
  int partner_weapons = 0;
  int partner_clothes = 0;  // carried and worn
};

// Kind 0 counts and dresses; 1 / 2 also hand one food / drink item to the
// player. Writes "EQU.DAT" and returns the counts.
EquipmentCounts write_equipment_file(int kind);

}  // namespace ndv
