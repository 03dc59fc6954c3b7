// What the world generator keeps while it works and what a run leaves behind;
// the world screens read it too.
#pragma once
#include <cstdint>
#include <string>

#include "ndv/world/sheet_heights.h"

namespace ndv {

// What the generator keeps while it works and what a run leaves behind.
struct WorldGeneration {
  std::string directory;  // the generator directory (the character's)
  int origin_column = 0;  // OC: block column 0 is this country column
  int origin_row = 0;     // OR
  int village_count = 0;
  int cave_count = 0;
  char start_column = 'K', start_row = 'K';
  std::string last_cave_sheet;  // not reset between runs
  char sheet_column = 'A', sheet_row = 'A';
  std::string sheet_path, sheet_key;
  std::string error;  // why the last run made nothing, or empty
  SheetGrids grids{};  // the sheet being made
  uint8_t group_area[2 * kSheetRows][2 * kSheetColumns] = {};  // four sheets, [y][x]
};
extern WorldGeneration world_generation;

// The world menu's state, kept for the whole run of the program.
struct WorldMenu {
  // 0 while the menu is shown and after a save; 1 after a world was generated
  // (it can be saved); -1 after a saved world was chosen (it can be deleted,
  // and is copied in when entered).
  int world_state = 0;
};
extern WorldMenu world_menu;

}  // namespace ndv
