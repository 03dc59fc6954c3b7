/*
 * Notes, as the player leaves a map, what he left at his world cell: a shelter, a start on
 * building, and traps. These are applied later as marks on the world map. record_world_cell_marks
 * reads the map still loaded, its terrain and its thing list, and raises the course's task events.
 * apply_world_cell_marks runs once the world map is loaded and then clears the record, so each
 * record is applied once.
 */
#include "ndv/world/terrain_types.h"
#include "ndv/world/world_cell_marks.h"

#include "ndv/items/object_database.h"
#include "ndv/base/course_progress.h"
#include "ndv/world/map_grid.h"
#include "ndv/base/player_position.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/thing_record.h"
#include "platform/pc.h"

namespace ndv {

WorldCellMarksState world_cell_marks;
const pc::RunStateReset reset_world_cell_marks("world_cell_marks", world_cell_marks);

namespace {
// This block lies just inside the border that on_current_map_ring draws.
constexpr int kCentreWest = 21, kCentreEast = 68, kCentreNorth = 13, kCentreSouth = 35;
}  // namespace

void record_world_cell_marks(bool leaving_local) {
  World_cell_marks& marks = world_cell_marks.marks;
  marks.x = player_position.player_x;
  marks.y = player_position.player_y;
  // This event is raised on every call, whether or not a local map is being left.
  task_event(kLocalMapLeftEvent);
  if (leaving_local) {
    for (int y = kCentreNorth; y <= kCentreSouth; ++y) {
      for (int x = kCentreWest; x <= kCentreEast; ++x) {
        const int t = get_terrain(x, y);
        if (t == terrain_byte::kShelter) marks.shelter_left = 1;
        // Building counts only while marks.settlement_map is 0.
        if ((t == terrain_byte::kBuildingSite || t == terrain_byte::kSauna || t == terrain_byte::kGroundworkFloor ||
             t == terrain_byte::kSettlement) &&
            marks.settlement_map == 0)
          marks.building_started = 1;
      }
    }
  }
  // This flag starts true, so the covered-traps event also needs any_trap.
  bool every_trap_covered = true;
  bool any_trap = false;
  int last_covered = -1;
  for (int i = 0; i < kThingListSize; ++i) {
    const Thing& thing = thing_list[size_t(i)];
    if (ends_list(thing)) break;
    if (thing.kind != kThingTrap) continue;
    any_trap = true;
    marks.traps_left = 1;
    task_event(kTrapLeftEvent);
    // Count 10 marks a covered trap. Only the last covered trap in the list is checked for bait.
    if (thing.count == 10) {
      last_covered = i;
      if (thing.id == 2) task_event(kCoveredPitLeftEvent);
    } else {
      every_trap_covered = false;
    }
  }
  if (any_trap && every_trap_covered) task_event(kTrapsCoveredEvent);
  if (last_covered >= 0) {
    const Thing& trap = thing_list[size_t(last_covered)];
    for (const Thing& thing : thing_list) {
      if (ends_list(thing)) break;
      // Bait is an item of object class 7 on the trap's cell. The first such item raises the event
      // and ends the search.
      if (thing.kind == kThingItem && thing.x == trap.x && thing.y == trap.y && AnyObj(thing.id) >= 0 &&
          object_store.current_object.object_class == 7) {
        task_event(kBaitedTrapLeftEvent);
        break;
      }
    }
  }
}

void apply_world_cell_marks() {
  World_cell_marks& marks = world_cell_marks.marks;
  // An x of 0 means nothing has been recorded.
  if (loaded_map.map_level != kWorldMapKind || marks.x == 0) return;
  if (marks.traps_left) add_thing(kThingTrapsMark, marks.x, marks.y, 0, 1);
  if (marks.shelter_left) add_thing(kThingShelterMark, marks.x, marks.y, 0, 1);
  // A started building turns the cell into a settlement, unless the cell is a camp.
  if (marks.building_started && get_terrain(marks.x, marks.y) != terrain_byte::kCamp)
    set_terrain(marks.x, marks.y, terrain_byte::kSettlement);
  marks = World_cell_marks{};
}

}  // namespace ndv
