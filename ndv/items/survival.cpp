#include "ndv/items/survival.h"

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ndv/base/course_progress.h"
#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/program_state.h"
#include "ndv/base/random.h"
#include "ndv/base/shell_calls.h"
#include "ndv/base/turn_flags.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/creature_names.h"
#include "ndv/creatures/skill_roll.h"
#include "ndv/creatures/wounds.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/prompts.h"
#include "ndv/interface/status_panel.h"
#include "ndv/items/condition.h"
#include "ndv/items/ground_actions.h"
#include "ndv/items/guardians.h"
#include "ndv/items/need_lists.h"
#include "ndv/items/object_database.h"
#include "ndv/items/skills.h"
#include "ndv/items/timbercraft.h"
#include "ndv/items/world_map_refusal.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/map_transitions.h"
#include "ndv/world/move_check.h"
#include "ndv/world/player_movement.h"
#include "ndv/world/scene_upkeep.h"
#include "ndv/world/terrain_around.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/view.h"

namespace ndv {

namespace {

// The fire the origin-of-fire ritual promises is kept under its number.
constexpr int kOriginOfFireRitual = 30;

// Each minute of climbing is one check; three units make a metre.
constexpr int kUnitsPerMetre = 3;

// Pieces of the object (a template whose name holds the word) laid on the
// player's cell and picked up; none gathered, nothing is laid.
void gather(std::string_view word, int pieces) {
  if (pieces <= 0) return;
  const int id = find_object(word, 0);
  if (id == 0) return;
  if (!add_thing(kThingItem, player_position.player_x, player_position.player_y, id, pieces)) {
    print_note("!There is no room left here to put it down.");
    return;
  }
  pick_up_at(player_position.player_x, player_position.player_y);
}

// A gathering from the trees about the player: the trees it needs, the note
// when there are none, the work's label, the note of the find and the object
// found.
struct TreeGathering {
  int trees;
  const char* no_trees;
  const char* label;
  const char* found;
  const char* object;
};
constexpr TreeGathering kBranches = {kTerrainTrees, "*SV", "GOLLECTING BRANCHES",
                                     "You found some good branches lying around.", "BRANCH"};
constexpr TreeGathering kSpruceTwigs = {
    kTerrainConifers, "!To get spruce twigs you should stand nearby a spruce or a conifereous tree.",
    "GETTING SPRUCE TWIGS", "You got some spruce twigs.", "SPRUCE TWIG"};

void gather_from_trees(const TreeGathering& g) {
  if (count_terrain_flag_around(player_position.player_x, player_position.player_y, g.trees) == 0) {
    print_note(g.no_trees);
    return;
  }
  const int r = skill_check(0, "SURVIVAL", 0);
  if (spend(10 + rnd(10), g.label) != 1) return;
  print_note(g.found);
  gather(g.object, roll_d6(r));
}

void build_fire() {
  const int terrain = choose_direction("where to build a fire");
  if (prompt_answers.target_x == 0 && prompt_answers.target_y == 0) return;
  const int x = prompt_answers.target_x, y = prompt_answers.target_y;
  if (terrain != terrain_byte::kFireplace && terrain != terrain_byte::kGround) {
    print_note("!You can't build a fire over there!");
    print_note("There should be an open space or a fireplace.");
    return;
  }
  const int fuel = fire_fuel_at(x, y, 0);
  if (fuel == 0) {
    print_note("!Drop or throw some firewood over there first!");
    return;
  }
  if (terrain == terrain_byte::kFireplace && fuel < 16) {
    print_note("!The fireplace needs to be filled with more firewood in order to get it heated up properly.");
    return;
  }
  if (terrain == terrain_byte::kGround && fuel < 6) {
    print_note("*SY");
    return;
  }
  int r = skill_check(0, "SURVIVAL", 0);
  if (take_fire_token(kOriginOfFireRitual) == 1) r = 3;
  int minutes = 10 - roll_d6(r);
  if (minutes < 2) minutes = 2;
  show_status_picture(105);
  if (spend(minutes, "building a fire") != 1) return;
  if (r < 2) {
    print_note("*SZ");
    return;
  }
  print_note("*sA");
  add_thing(kThingFire, x, y, 0, 10);
  report_task_event(kFireEvent);
  show_status_picture(107);
  update_view();
}

// The height of what stands on the cell, in metres; 0 when there is nothing to
// climb, -1 for a tree too small to look around from.
int climbing_height(int terrain) {
  if (terrain == terrain_byte::kFence || terrain == terrain_byte::kBigRock) return 1;
  if (terrain == terrain_byte::kMountains) return loaded_map.map_level == kWorldMapKind ? 10 + rnd(50) : 10;
  if (terrain_has_flag(terrain, kTerrainTrees)) {
    if (terrain == terrain_byte::kSpruce || terrain == terrain_byte::kRuggedHeath ||
        terrain == terrain_byte::kBackwoods || terrain == terrain_byte::kHeath)
      return 10 + rnd(5);
    return -1;
  }
  return 0;
}

// From a tree top the player looks around, one direction at a time, until
// Escape; then he climbs down to where he started.
void look_from_tree(int start_x, int start_y) {
  terrain_state.see_through = 1;
  update_view();
  for (;;) {
    print_note("#Now observe the terrain and press [ESC] to climb down.");
    report_task_event(kClimbedEvent);
    choose_direction("where to look");
    if (prompt_answers.target_x == 0 && prompt_answers.target_y == 0) break;
    face_towards(prompt_answers.target_x, prompt_answers.target_y);
    update_view();
  }
  spend(3, "CLIMBING DOWN");
  print_note(":You climb down from the tree.");
  turn_flags.turn_used = 1;
  player_position.player_x = start_x;
  player_position.player_y = start_y;
  terrain_state.see_through = 0;
  update_view();
}

// A cell of a walk.
struct Step {
  int x, y;
};

bool next_to_player(int x, int y) {
  return std::abs(player_position.player_x - x) <= 1 && std::abs(player_position.player_y - y) <= 1;
}

// A cell of the map itself (not of its neighbours' edges) that nothing stands
// on and whose ground lets the player through.
bool open_for_walk(int x, int y) {
  if (x <= kMapOffsetX || x > kMapOffsetX + kMapColumns || y <= kMapOffsetY || y > kMapOffsetY + kMapRows) return false;
  if (terrain_has_flag(get_terrain(x, y), kTerrainBlocksMove)) return false;
  for (int i = 0; i < kThingListSize && thing_list[i].kind != 0; ++i) {
    const Thing& t = thing_list[i];
    // A way never leads over a trap: walking it springs none.
    if (t.x == x && t.y == y && (t.kind == kThingCreature || t.kind == kThingFire || t.kind == kThingTrap)) return false;
  }
  return true;
}

// The shortest way of steps (diagonals too) from the player to a cell next to
// (x, y), without the player's own cell; empty when there is none or he
// already stands there.
std::vector<Step> way_to(int x, int y) {
  constexpr int kUnseen = -1, kStart = -2;
  std::array<std::array<int, kGridColumns + 2>, kGridRows + 2> came_from;
  for (auto& row : came_from) row.fill(kUnseen);
  const int start_x = player_position.player_x, start_y = player_position.player_y;
  if (!on_grid(start_x, start_y) || next_to_player(x, y)) return {};
  came_from[size_t(start_y)][size_t(start_x)] = kStart;
  std::vector<Step> frontier = {{start_x, start_y}};
  for (size_t next = 0; next < frontier.size(); ++next) {
    const Step at = frontier[next];
    if (std::abs(at.x - x) <= 1 && std::abs(at.y - y) <= 1) {
      std::vector<Step> way;
      for (Step s = at; came_from[size_t(s.y)][size_t(s.x)] != kStart;) {
        way.push_back(s);
        const int from = came_from[size_t(s.y)][size_t(s.x)];
        s = {from % (kGridColumns + 2), from / (kGridColumns + 2)};
      }
      return {way.rbegin(), way.rend()};
    }
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = at.x + dx, ny = at.y + dy;
        if ((dx == 0 && dy == 0) || !on_grid(nx, ny) || came_from[size_t(ny)][size_t(nx)] != kUnseen) continue;
        if (!open_for_walk(nx, ny)) continue;
        came_from[size_t(ny)][size_t(nx)] = at.y * (kGridColumns + 2) + at.x;
        frontier.push_back({nx, ny});
      }
  }
  return {};
}

// Whether the player stands next to (x, y) or has a way there.
bool reachable(int x, int y) { return next_to_player(x, y) || !way_to(x, y).empty(); }

// Walks the way step by step, each step tried as a step of the player's own;
// true when he stands next to (x, y) at the end. A walk stopped short says
// why: the being in the way, the one that attacks, or a way barred.
bool walk_along(const std::vector<Step>& way, int x, int y) {
  for (const Step& step : way) {
    if (check_move(kPlayerMover, player_position.player_x, player_position.player_y, step.x, step.y) != kMoveAllowed) {
      const int being = find_thing(kThingCreature, step.x, step.y);
      if (being != kNone && creature_in_slot(thing_list[size_t(being)].id) != nullptr)
        creature_note(thing_list[size_t(being)].id, "!stands in your way.", 0, "");
      else
        print_note("!Something bars your way there.");
      return false;
    }
    player_position.player_x = step.x;
    player_position.player_y = step.y;
    face_towards(x, y);
    update_view();
    local_objects_turn();
    if (game_over()) return false;
    if (const int attacker = adjacent_attacker(); attacker != 0) {
      if (next_to_player(x, y)) return true;
      creature_note(attacker, "!attacks you!", 0, "");
      return false;
    }
  }
  face_towards(x, y);
  update_view();
  return next_to_player(x, y);
}

}  // namespace

void survival_menu() {
  const bool ice_season = player.month > 10 || player.month < 4;
  const int choice = ice_season ? choice_menu(5, "Survival Option", "Collect branches", "Get some spruce twigs",
                                              "Build a fire", "Shelter construction", "Make a hole in the ice")
                                : choice_menu(4, "Survival Option", "Collect branches", "Get some spruce twigs",
                                              "Build a fire", "Shelter construction");
  if (choice == 'M' && ice_season) {
    cut_ice_hole();
    return;
  }
  if (choice != 'C' && choice != 'G' && choice != 'B' && choice != 'S') {
    print_note("Nevermind.");
    return;
  }
  if (refuse_on_world_map()) return;
  switch (choice) {
    case 'S': make_shelter(); break;
    case 'C': gather_from_trees(kBranches); break;
    case 'G': gather_from_trees(kSpruceTwigs); break;
    default: build_fire(); break;
  }
}

void make_shelter() {
  if (!choose_open_square("make a shelter")) return;
  const int x = prompt_answers.target_x, y = prompt_answers.target_y;
  const int place = need_check("make a shelter\nCUTTING WEAPON\nSLENDER TRUNK*3\nSPRUCE TWIG*20\n");
  if (place == -1) return;
  if (spend(70 - 15 * place, "Making a shelter") != 1) return;
  set_terrain(x, y, terrain_byte::kShelter);
  report_task_event(kShelterEvent);
  update_view();
}

void forage() {
  const int r = skill_check(0, "FORAGING", 0);
  // The last plant of the scene the player can get to; one behind water or a
  // wall is not found at all.
  int plant = kNone;
  for (int i = 0; i < kThingListSize && thing_list[i].kind != 0; ++i)
    if (thing_list[i].kind == kThingCrop && reachable(thing_list[i].x, thing_list[i].y)) plant = i;
  if (plant == kNone || r == 0) {
    print_note("*sG");
    return;
  }
  if (r == 1) {
    print_note("*sH");
    return;
  }
  if (walk_to(thing_list[plant].x, thing_list[plant].y)) print_note("*sI");
}

bool walk_to(int x, int y) {
  const std::vector<Step> way = way_to(x, y);
  return (!way.empty() || next_to_player(x, y)) && walk_along(way, x, y);
}

void climb_command() {
  print_note("#You can climb:");
  print_note("Over mountains, fences or big stones");
  print_note("Trees (for observing) or");
  print_note("Chasms above (in dungeons).");
  const int terrain = choose_direction("where to climb");
  if (prompt_answers.target_x == 0 && prompt_answers.target_y == 0) return;
  const int x = prompt_answers.target_x, y = prompt_answers.target_y;
  const int height = climbing_height(terrain);
  if (height < 0) {
    print_note("!That tree isn't big enough for observing.");
    return;
  }
  if (height == 0) {
    print_note("*ST");
    return;
  }
  print_note("*SU");
  const int start_x = player_position.player_x, start_y = player_position.player_y;
  const int goal = height * 100 / 33;
  int units = 0, minutes = 0;
  for (;;) {
    ++minutes;
    const int r = skill_check(encumbrance(), "CLIMBING", 0);
    // Near the ground the grip always holds.
    int gain = units < kUnitsPerMetre ? 5 : r == kFailure ? 0 : r == kSuccess ? 15 : r == kCritical ? 30 : -1;
    if (gain < 0) {
      if (spend(minutes, "climbing") != 1) return;
      print_note(":Your grip slips at " + std::to_string(units / kUnitsPerMetre) + " meters from the start!");
      note_more();
      fall_damage(rnd(units) + 1);
      // A fall may kill him: then nothing is asked of him any more.
      if (game_over()) return;
      if (player.posture > kPostureLying) {
        print_note("*sE");
        update_view();
        return;
      }
      print_note("Continue climbing (y/n)? ");
      if (ask_yes_no() != 1) {
        print_note("*sF");
        update_view();
        return;
      }
      minutes = 0;
      continue;
    }
    units += gain;
    if (units > goal) {
      if (spend(minutes, "climbing") != 1) return;
      print_note(":You climbed succesfully.");
      player_position.player_x = x;
      player_position.player_y = y;
      break;
    }
  }
  update_view();
  if (loaded_map.map_level != kWorldMapKind && loaded_map.map_level != kLocalMapKind &&
      terrain == terrain_byte::kChasmAbove) {
    set_terrain(x, y, terrain_byte::kClimbedChasm);
    enter_place();
  }
  if (terrain_has_flag(get_terrain(player_position.player_x, player_position.player_y), kTerrainTrees)) look_from_tree(start_x, start_y);
}

}  // namespace ndv
