// How the player moves (running, skiing, in a punt, hiding, dragging) and what
// the last step left behind. The movement itself is in player_movement.h; what
// only reads these includes this.
#pragma once
#include <cstdint>

namespace ndv {

// The results of check_move (move_check.h), the test of a step.
constexpr int kMoveAllowed = 1;
constexpr int kMoveOccupied = 101;
constexpr int kMoveBlocked = 103;
constexpr int kMoveTrapped = 104;
// check_move's mover for the player.
constexpr int kPlayerMover = 1000;

// How the player moves, for one game.
struct MovementFlags {
  // 1 while the player runs.
  uint8_t running = 0;
  // 0 not yet known, 1 known and not skiing, 7 skiing.
  uint8_t ski_state = 0;
  // The player travels in a punt, or on giant pikes.
  uint8_t in_punt = 0;
  uint8_t riding_pikes = 0;
  // 1 while the player hides.
  int32_t player_hidden = 0;
  // The water-travel flag of the last step; the map transitions read it.
  uint8_t dragging = 0;
};
extern MovementFlags movement_flags;

// What the last step left behind.
struct MovementState {
  // The cell before the last step.
  uint8_t previous_x = 0, previous_y = 0;
  // Movement speed after the last step, for the status panel.
  int32_t player_speed = 0;
  // Steps since the land last made a sound, and what it was (2 fire, 3 swamp).
  int32_t step_counter = 0;
  int32_t last_ambience = 0;
};
extern MovementState movement;

}  // namespace ndv
