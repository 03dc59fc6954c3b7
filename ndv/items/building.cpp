/*
 * Building on local maps. Each kind lists its walls and inside cells as offsets from a site
 * marker, with the terrain byte each gets. lay_groundwork checks the area, spends time, turns it
 * into groundwork floor and adds a groundwork thing whose id holds the kind letter. Each
 * continue_building job uses seven logs lying beside the player and raises the first wall cell
 * still on groundwork floor. When none is left, it finishes the building and removes the marker. A
 * gate or a cellar is a single job that converts a fence cell or a dug pit.
 */
#include "ndv/items/building.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "ndv/base/course_progress.h"
#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/base/shell_calls.h"
#include "ndv/base/sleep_state.h"
#include "ndv/base/text_lines.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/prompts.h"
#include "ndv/interface/status_panel.h"
#include "ndv/items/making.h"
#include "ndv/items/need_lists.h"
#include "ndv/items/object_database.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/move_check.h"
#include "ndv/world/player_movement.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/view.h"

namespace ndv {

namespace {

// kLocalArea is the map level that allows building, kLogsAJob is the logs used per job, and
// kBigWood is the picture shown while building.
constexpr int kLocalArea = 2;
constexpr int kLogsAJob = 7;
constexpr int kBigWood = 109;

// A cell of a building, relative to the site marker, and the terrain it gets.
struct Cell {
  // Offsets are from the marker, which lies on the middle of the bottom row. A depth of 4 gives dy
  // from -3 to 0, and a half width of 3 gives dx from -3 to 2.
  int dx, dy, terrain;
};

// A kind of building: its menu letter and name, the groundwork's reach left of
// the player and its depth, its walls in the order they are raised, its inside
// and the note that tells it is ready.
struct BuildingKind {
  char letter;
  const char* name;
  int half_width, depth;
  std::array<Cell, 15> walls;
  int wall_count;
  std::array<Cell, 5> inside;
  int inside_count;
  bool sauna_scoop;
  const char* ready;
};

// Each outline is the building's whole perimeter less the door cell at (0, 0): the cottage has 6
// by 4 with 15 walls, the sauna 4 by 4 with 11, the storehouse 4 by 3 with 9. The cottage's
// shutter at (1, 0) later replaces a wall.
constexpr std::array<BuildingKind, 3> kBuildings = {{
    {'1', "cottage", 3, 4,
     {{{-1, 0, 208}, {-2, 0, 208}, {-3, 0, 192}, {-3, -1, 179}, {-3, -2, 179}, {-3, -3, 218}, {-2, -3, 196},
       {-1, -3, 196}, {0, -3, 196}, {1, -3, 196}, {2, -3, 191}, {2, -2, 188}, {2, -1, 188}, {2, 0, 217},
       {1, 0, 208}}},
     15,
     {{{-2, -1, terrain_byte::kFireplace},
       {-2, -2, terrain_byte::kBunk},
       {0, -2, terrain_byte::kBench},
       {1, -2, terrain_byte::kTable},
       {1, 0, terrain_byte::kShutter}}},
     5, false,
     "#@Phew! Your cottage is finally ready -- and how cosy it looks like!"},
    {'2', "sauna", 2, 4,
     {{{-1, 0, 208}, {-2, 0, 192}, {-2, -1, 179}, {-2, -2, 179}, {-2, -3, 218}, {-1, -3, 196}, {0, -3, 196},
       {1, -3, 191}, {1, -2, 188}, {1, -1, 188}, {1, 0, 217}}},
     11,
     {{{-1, -2, terrain_byte::kFireplace}, {0, -2, terrain_byte::kBench}}},
     2, true,
     "#@Phew! Your sauna is finally ready -- and you indeed could use a sauna bath!"},
    {'3', "storehouse", 2, 3,
     {{{-1, 0, 208}, {-2, 0, 192}, {-2, -1, 179}, {-2, -2, 218}, {-1, -2, 196}, {0, -2, 196}, {1, -2, 191},
       {1, -1, 188}, {1, 0, 217}}},
     9, {}, 0, false, "#@Phew! Your storehouse is ready now!"},
}};

// Returns nullptr for a letter not in the table.
const BuildingKind* building_of(int letter) {
  for (const BuildingKind& b : kBuildings)
    if (b.letter == letter) return &b;
  return nullptr;
}

// Loads the item into the current object as a side effect. A log is a timber-class object whose
// name contains "Log".
bool is_log(const Thing& t) {
  if (t.kind != kThingItem) return false;
  AnyObj(t.id);
  return object_store.current_object.object_class == kClassTimber && field_text(object_store.current_object.name).find("Log") != std::string::npos;
}

// The 3 by 3 square around the player, the player's own cell included.
bool beside_player(const Thing& t) {
  return t.x >= player_position.player_x - 1 && t.x <= player_position.player_x + 1 && t.y >= player_position.player_y - 1 && t.y <= player_position.player_y + 1;
}

// The site marker near the player, kNone when there is none.
int building_site() {
  // The scan stops at the first empty entry, so the list is taken as packed. The marker may be up
  // to 3 columns left, 4 right and 4 rows above or below the player, and the first match wins.
  for (int i = 0; i < kThingListSize && thing_list[size_t(i)].kind != 0; ++i) {
    const Thing& t = thing_list[size_t(i)];
    if (t.kind == kThingGroundwork && t.x >= player_position.player_x - 3 && t.x <= player_position.player_x + 4 && t.y >= player_position.player_y - 4 &&
        t.y <= player_position.player_y + 4)
      return i;
  }
  return kNone;
}

// The cells the next job raises that no one may stand on: the next wall, or,
// when the walls stand, the door and what of the inside one cannot walk over.
std::vector<std::pair<int, int>> cells_of_next_job(const BuildingKind& b, int site_x, int site_y) {
  // The first wall cell still on groundwork floor is the next job; for a fresh cottage that is
  // (-1, 0). If all walls stand, the job is the finish: the door cell plus the inside cells whose
  // terrain blocks movement.
  for (int i = 0; i < b.wall_count; ++i) {
    const Cell& c = b.walls[size_t(i)];
    if (get_terrain(site_x + c.dx, site_y + c.dy) == terrain_byte::kGroundworkFloor) return {{site_x + c.dx, site_y + c.dy}};
  }
  std::vector<std::pair<int, int>> cells = {{site_x, site_y}};
  for (int i = 0; i < b.inside_count; ++i)
    if (terrain_has_flag(b.inside[i].terrain, kTerrainBlocksMove)) cells.emplace_back(site_x + b.inside[i].dx, site_y + b.inside[i].dy);
  return cells;
}

// Refuses the job, with a note, while someone stands where it builds.
bool someone_in_the_way(const BuildingKind& b, int site_x, int site_y) {
  // The note tells the player apart from any other mover.
  for (const auto& [x, y] : cells_of_next_job(b, site_x, site_y))
    if (mover_stands_at(x, y)) {
      print_note(x == player_position.player_x && y == player_position.player_y
                     ? "!You are standing where the building goes up next. Step aside first."
                     : "!Someone is standing where the building goes up next.");
      return true;
    }
  return false;
}

void finish_building(const BuildingKind& b, int x, int y) {
  // The door takes the marker's cell and the inside terrain goes on last, so it may replace a
  // wall.
  set_terrain(x, y, terrain_byte::kClosedDoor);
  for (int i = 0; i < b.inside_count; ++i) set_terrain(x + b.inside[i].dx, y + b.inside[i].dy, b.inside[i].terrain);
  if (b.sauna_scoop) {
    const int scoop = find_object(std::string_view("SAUNA SCOOP"), 0);
    // find_object gives 0 when there is no such object, and then no scoop is made.
    const int32_t id = scoop != 0 ? create_object(scoop) : 0;
    // A scoop the map's list of things has no room for is made nothing again.
    if (id != 0 && !add_thing(kThingItem, x - 1, y - 1, id, 1))
      object_store.object_instances[id - kFirstInstanceId].object_class = kClassFree;
  }
  print_note(b.ready);
}

}  // namespace

void buildings_menu() {
  const int key = choice_menu(6, "What to build", "1.Do the groundwork for cottage", "2.Do the groundwork for sauna",
                              "3.Do the groundwork for storehouse", "4.Continue building", "5.Build a gate (for fence)",
                              "6.Build a cellar");
  // 0 is a cancelled menu; otherwise the key is a digit character.
  if (key == 0) return;
  // The category and key are kept so the command can be repeated.
  make_state.repeat_keys = std::string{make_state.category, char(key)};
  switch (key) {
    case '1':
    case '2':
    case '3': lay_groundwork(char(key)); break;
    case '4': continue_building(); break;
    case '5': build_gate(); break;
    case '6': build_cellar(); break;
    default: break;
  }
}

void lay_groundwork(char kind) {
  // The world map refuses with a hint, and any level other than kLocalArea is refused.
  if (loaded_map.map_level == kWorldMapKind) {
    print_note("!Can't build on the wilderness map! Press [ENTER] to zoom into terrain!");
    return;
  }
  if (loaded_map.map_level != kLocalArea) {
    print_note("!Can't build here!");
    return;
  }
  const BuildingKind* b = building_of(kind);
  if (b == nullptr) return;
  face_towards(player_position.player_x, player_position.player_y - 1);
  print_note3("?The ", b->name, " will be built to the north of you. Ok (Y/N)? ");
  update_view();
  // Only an answer of 0 stops here.
  if (ask_yes_no() == 0) return;
  // The area lies north of the player. For a cottage with the player at (50, 40): columns 47 to
  // 52, rows 36 to 39, and the marker at (50, 39).
  const int left = player_position.player_x - b->half_width, right = player_position.player_x + b->half_width - 1;
  const int top = player_position.player_y - b->depth, bottom = player_position.player_y - 1;
  // The rows and columns round the map are the neighbours' edges, which are
  // never saved with it: a building there would be lost.
  if (left <= kMapOffsetX || right > kMapOffsetX + kMapColumns || top <= kMapOffsetY ||
      bottom > kMapOffsetY + kMapRows) {
    print_note("!There is no room for the " + std::string(b->name) + " here: it would reach over the edge of the map.");
    return;
  }
  bool clear = true;
  // Any groundwork floor already in the area refuses, even when other cells are also blocked.
  // Every cell must be ground that does not block movement.
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      const int terrain = get_terrain(x, y);
      if (terrain == terrain_byte::kGroundworkFloor) {
        print_note("!There is already an existing groundwork! You should rather continue building.");
        return;
      }
      if (!terrain_has_flag(terrain, kTerrainGround) || terrain_has_flag(terrain, kTerrainBlocksMove)) clear = false;
    }
  if (!clear) {
    print_note("!The area you are about to build on must be cleared from trees and other obstacles.");
    return;
  }
  // spend returns 0 when the work did not complete, and the ground then stays unchanged.
  if (spend(80 + rnd(80), "DOING GROUNDWORK") == 0) return;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) set_terrain(x, y, terrain_byte::kGroundworkFloor);
  // The marker's id is the kind letter, which building_of reads back later.
  add_thing(kThingGroundwork, player_position.player_x, player_position.player_y - 1, kind, 1);
  update_view();
  const std::string name = b->name;
  print_note("+@The groundwork of your " + name + " has been done.");
  print_note("+You can 'continue building' on this site anytime you wish until your " + name + " is finished.");
}

void continue_building() {
  const int site = building_site();
  if (site == kNone) {
    print_note("!You should stand beside your building site - there's no building site around here!");
    print_note("#(If you haven't done any groundwork yet you should do that first.)");
    return;
  }
  // Logs are counted over the things within one step of the player, stack counts included.
  int logs = 0;
  for (int i = 0; i < kThingListSize && thing_list[size_t(i)].kind != 0; ++i) {
    const Thing& t = thing_list[size_t(i)];
    if (beside_player(t) && is_log(t)) logs += t.count;
  }
  if (logs < kLogsAJob) {
    print_note("!You need seven (7) logs (use TIMBERCRAFT to make them) to continue building!");
    print_note("+Logs must be lying on the ground beside you (one step away at the most).");
    print_note("+Cut down some trees, make logs, bring them by your building site and then try again.");
    return;
  }
  const int site_x = thing_list[size_t(site)].x, site_y = thing_list[size_t(site)].y;
  const int32_t site_kind = thing_list[size_t(site)].id;
  const BuildingKind* b = building_of(site_kind);
  // The check runs before the time is spent so that no time is wasted on a blocked job.
  if (b != nullptr && someone_in_the_way(*b, site_x, site_y)) return;
  print_note("You start working on your building site.");
  timed_action.activity_sound = "TREECHOP";
  show_status_picture(kBigWood);
  if (spend(300 + rnd(60), "Building") == 0) return;
  // A creature may have come onto the place while he worked: the logs stay.
  if (b != nullptr && someone_in_the_way(*b, site_x, site_y)) return;
  print_note("You finish the current building job.");
  int wanted = kLogsAJob;
  // Whole stacks are removed while they fit within the seven, and the last one is reduced. With
  // stacks of 4 and 5, the first goes and the second keeps 2.
  for (int i = 0; i < kThingListSize && thing_list[size_t(i)].kind != 0 && wanted > 0; ++i) {
    Thing& t = thing_list[size_t(i)];
    if (!beside_player(t) || !is_log(t)) continue;
    if (t.count <= wanted) {
      wanted -= t.count;
      remove_thing(i);
    } else {
      t.count -= wanted;
      wanted = 0;
    }
  }
  // A site whose kind has no table entry still uses up its logs, and nothing is raised.
  if (b == nullptr) return;
  // One wall cell is raised per job, so a cottage takes 15 wall jobs and a finishing job, 16 jobs
  // and 112 logs in all. A sauna takes 12 jobs and a storehouse 10.
  for (int i = 0; i < b->wall_count; ++i) {
    const Cell& c = b->walls[size_t(i)];
    if (get_terrain(site_x + c.dx, site_y + c.dy) != terrain_byte::kGroundworkFloor) continue;
    set_terrain(site_x + c.dx, site_y + c.dy, c.terrain);
    update_view();
    print_note("+You can continue building anytime you wish.");
    return;
  }
  finish_building(*b, site_x, site_y);
  update_view();
  // The site may have moved in the list while the time passed.
  for (int i = 0; i < kThingListSize && thing_list[size_t(i)].kind != 0; ++i) {
    const Thing& t = thing_list[size_t(i)];
    if (t.kind == kThingGroundwork && t.x == site_x && t.y == site_y) {
      remove_thing(i);
      break;
    }
  }
  // The event is reported only when a building is finished.
  report_task_event(kBuildingEvent);
}

void build_gate() {
  const int terrain = choose_direction("a place for the gate");
  const int x = prompt_answers.target_x, y = prompt_answers.target_y;
  // A target of 0, 0 counts as no choice made. The cell must be a fence.
  if ((x == 0 && y == 0) || terrain != terrain_byte::kFence) {
    print_note("!There must be a fence before you can build a gate into it!");
    return;
  }
  if (need_check("build the gate\nCUTTING WEAPON\nTYING EQUIPMENT*3\nSLENDER TREE TRUNK*4\n") == -1) return;
  if (spend(30 + rnd(30), "BUILD THE GATE") == 0) return;
  set_terrain(x, y, terrain_byte::kClosedDoor);
  update_view();
  print_note("Ok. You've built the gate.");
}

void build_cellar() {
  choose_direction("a place for the cellar");
  const int x = prompt_answers.target_x, y = prompt_answers.target_y;
  if (x == 0 && y == 0) return;
  // A plain pit is a trap thing with id 1 on the target cell.
  const auto plain_pit = [&] {
    for (int i = 0; i < kThingListSize && thing_list[size_t(i)].kind != 0; ++i) {
      const Thing& t = thing_list[size_t(i)];
      if (t.kind == kThingTrap && t.x == x && t.y == y && t.id == 1) return i;
    }
    return int(kNone);
  };
  if (plain_pit() == kNone) {
    print_note("!You must build the cellar to a location where you have dug a pit!");
    print_note("!First dig a pit, then try to build a cellar.");
    return;
  }
  if (need_check("build the cellar\nSLENDER TREE TRUNK*6\nROCK*20\n") == -1) return;
  if (spend(240 + rnd(60), "BUILD THE CELLAR") == 0) return;
  set_terrain(x, y, terrain_byte::kCellar);
  print_note("#@You have now built the cellar.");
  // The pit is looked up again because the list may have changed while time was spent.
  const int pit = plain_pit();
  if (pit != kNone) remove_thing(pit);
  update_view();
}

}  // namespace ndv
