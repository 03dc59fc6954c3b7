// The player's steps across the map and the ways of moving: on foot, crawling,
// running, on skis, afloat in a punt or on giant pikes; the cell test that the
// creatures' steps share; turning; doors and keys; hiding.
#pragma once
#include <cstdint>
#include <string_view>

#include "ndv/world/movement_state.h"

namespace ndv {

// One step: direction +1 forward along the heading, -1 backward. With the
// water-travel flag terrain does not stop the step (a boat, a swimmer, a pike
// rider) and the things on the cell travel along. The message, when not
// empty, is printed after the step.
void move_player(int direction, int water_travel, std::string_view message);
// The minutes of a step onto the terrain byte on the current map kind.
int step_minutes(int terrain);
// Settles ski_state from the pack when it is 0.
void ski_check();
// 0 about-turn, 1 one step clockwise, 2 one counter-clockwise, 3 two
// counter-clockwise, 4 two clockwise; any other kind keeps the heading.
int turn_heading(int turn_kind, int heading);
// Turns the player towards the cell and redraws the heading box.
void face_towards(int x, int y);

// The door commands; 1 when a door was opened or closed.
int cmd_open_door();
int cmd_close_door();
// The terrain byte of the cell ahead when it is one of the bytes (that cell
// becomes the target), else 0.
int door_ahead(std::string_view door_bytes);
void force_door_lock(int strength);
// A fit of 100: the key fits.
void use_key_on_door(int fit);

// The hide command (the hiding tests are hiding_action, creature_senses.h).
void cmd_hide();

}  // namespace ndv
