// What a local map leaves on its world cell: traps, a shelter, a building
// begun. Recorded when the local map is left, put on the world map when that
// is entered next.
#pragma once
#include <cstdint>

namespace ndv {

struct World_cell_marks {
  int32_t x = 0, y = 0;  // the world cell; x 0: nothing recorded
  int32_t traps_left = 0;
  int32_t building_started = 0;
  int32_t settlement_map = 0;
  int32_t shelter_left = 0;
};

// The marks and the arrival flag of the map transitions, for one game.
struct WorldCellMarksState {
  World_cell_marks marks;
  // 1 after a zoom or an exit: the next entry places the player by his arrival.
  int32_t arrival_pending = 0;
};
extern WorldCellMarksState world_cell_marks;

// Records the marks of the map being left (leaving_local: it is a local map),
// on the world cell the player has returned to.
void record_world_cell_marks(bool leaving_local);
// On the world map: the recorded marks go onto their cell, and are cleared.
void apply_world_cell_marks();

}  // namespace ndv
