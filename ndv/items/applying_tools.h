// Applying tools: what a tool of the pack does when it is used.
#pragma once

namespace ndv {

// The inventory command "a" on the object of the row.
void apply_tool(int row);
// A watercraft lying on the player's cell is boarded.
void board_watercraft();
// The skis of the row are put on or taken off.
void toggle_skis(int row);
// The torch or lamp of the row is lit (on 1) from a fire or put out.
void light_or_douse(int row, int on);
// The empty lamp of the row is filled from a bottle of oil.
void fill_lamp(int row);
// Water is thrown on the heated sauna stove.
void take_sauna();

}  // namespace ndv
