// The developer's hidden commands, on keys the configuration names: the cell
// visibility check, the inventory slot editor and wizard mode.
#pragma once

namespace classic {

// Asks for a target cell and tells whether it is in view and whether it was seen.
void cell_visibility_check();
// After the first key of its sequence: reads the other three (a wrong one ends
// it quietly), then stores an item number into a carried-item slot.
void inventory_slot_editor();
// Asks for the wizard password; then casts an effect and teleports on request.
void wizard_mode();

}  // namespace classic
