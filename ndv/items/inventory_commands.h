// The inventory commands: the inventory screen's loop that hands each chosen
// object to the current command (information, drop, take off, wield, wear,
// eat, drink, apply), and exchanging the weapons of the two hands.
#pragma once
#include <cstdint>

namespace ndv {

// What the commands reach in the fight and the shell: the program hands it in
// at its start (hand_in_call_tables); tests put their own.
struct InventoryCalls {
  // The hand (1 or 2) holding the missile while the other holds its launcher,
  // 0 when the hands hold no such pair.
  int (*launcher_hand)() = nullptr;
  // The armour coverage screen in its mode.
  void (*show_armour_coverage)(int mode) = nullptr;
};
extern InventoryCalls inventory_calls;

// The inventory screen opened on the command letter (i, d, T, w, W, E, q, a);
// it stays open after each command but applying a tool, until Escape.
void inventory_command(int letter);
void drop_command(int row);
// Whether the object of the id must stay in the pack when he would give it
// up (a tool in use, a thing worn): told with its note.
bool kept_in_use(int32_t id);
void wear_command(int row);
void wield_command(int row);
void take_off_command(int row);
void object_info(int row);
// The command "q": the water, rain or snow around the player, else the
// inventory screen on the drink command.
void quaff_command();
// The command "X": the primary weapon goes to the second hand and back.
void exchange_weapons();

}  // namespace ndv
