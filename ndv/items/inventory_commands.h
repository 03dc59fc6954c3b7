// The inventory commands: the inventory screen's loop that hands each chosen
// object to the current command (information, drop, take off, wield, wear,
// eat, drink, apply), and exchanging the weapons of the two hands.
#pragma once
#include <cstdint>

namespace ndv {

// The inventory screen opened on the command letter (i, d, T, w, W, E, q, a);
// it stays open after each command but applying a tool, until Escape.
void inventory_command(int letter);
void drop_command(int row);
void wear_command(int row);
void wield_command(int row);
void take_off_command(int row);
void object_info(int row);
// The command "X": the primary weapon goes to the second hand and back.
void exchange_weapons();

}  // namespace ndv
